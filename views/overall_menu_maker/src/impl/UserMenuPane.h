#pragma once

#include "impl/AbstractMenuPane.h"

class MMenu;
class ViewContext;

namespace overall_menu_maker_impl {

class MenuPaneToolBar;

// A user's picture with the name over a grid of the user's entries and More; closes when
// the user goes or is being deleted.
class UserMenuPane : public AbstractMenuPane
{
    Q_OBJECT

public:
    static MMenu *popup(qint64 userId, ViewContext *viewContext);

    UserMenuPane(qint64 userId, ViewContext *viewContext);

    MenuPaneToolBar *toolBar() const { return m_toolBar; }

private:
    MenuPaneToolBar *createToolBar(qint64 userId, ViewContext *viewContext);

    MenuPaneToolBar *m_toolBar;
};

} // namespace overall_menu_maker_impl
