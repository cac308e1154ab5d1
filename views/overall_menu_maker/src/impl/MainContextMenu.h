#pragma once

#include "widgets/mmenu/MMenu.h"

class ViewContext;

namespace overall_menu_maker_impl {

// The profile's main menu: creation, profile, sessions, options, administration, help
// and language.
class MainContextMenu : public MMenu
{
    Q_OBJECT

public:
    static MainContextMenu *popup(ViewContext *viewContext);

    MainContextMenu(ViewContext *viewContext, QWidget *parent);

    MMenu *administrationMenu() const { return m_administrationMenu; }
    MMenu *helpMenu() const { return m_helpMenu; }

private:
    MMenu *m_administrationMenu = nullptr;
    MMenu *m_helpMenu = nullptr;
};

} // namespace overall_menu_maker_impl
