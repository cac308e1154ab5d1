/*
 * Looks the menu maker up in the context at each trigger and asks it to pop the menu up, so the
 * action keeps no menu of its own.
 */
#include "impl/OpenMainMenuAction.h"

#include "MenuMaker.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

OpenMainMenuAction::OpenMainMenuAction(ViewContext *viewContext, QObject *parent)
    : MAction(Glyphs::threeBarMenu(), parent)
    , m_viewContext(viewContext)
{
    connect(this, &QAction::triggered, this, &OpenMainMenuAction::onTriggered);
}

void OpenMainMenuAction::onTriggered()
{
    if (MenuMaker *menuMaker = m_viewContext->menuMaker())
        menuMaker->popupMainContextMenu();
}

} // namespace core_actions_impl
