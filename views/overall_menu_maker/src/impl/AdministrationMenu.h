#pragma once

#include <QMenu>

class ViewContext;

namespace overall_menu_maker_impl {

// The menu bar's "Administration", shown while my user is an active administrator.
class AdministrationMenu : public QMenu
{
    Q_OBJECT

public:
    AdministrationMenu(ViewContext *viewContext, QWidget *parent);

private:
    ViewContext *m_viewContext;
};

} // namespace overall_menu_maker_impl
