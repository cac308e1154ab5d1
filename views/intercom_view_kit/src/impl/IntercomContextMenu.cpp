/*
 * Builds a menu with a single entry that opens the developer options.
 */
#include "impl/IntercomContextMenu.h"

#include "impl/DeveloperOptionsDialog.h"

#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MAction.h"

namespace intercom_view_kit_impl {

IntercomContextMenu::IntercomContextMenu(ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
{
    MAction *action = addAction(Glyphs::developerOptions(), DeveloperOptionsDialog::title());
    // The lambda captures the context and not the menu, so it does not depend on the menu's
    // lifetime. With the context as receiver, the connection ends if the context is destroyed.
    connect(action, &QAction::triggered, viewContext, [viewContext] { DeveloperOptionsDialog::popup(viewContext); });
}

IntercomContextMenu *IntercomContextMenu::popup(ViewContext *viewContext)
{
    auto *menu = new IntercomContextMenu(viewContext, viewContext->parentForPopupBox());
    // The qualified call is needed because the static popup(ViewContext *) hides the inherited
    // one.
    menu->PopupBox::popup();
    return menu;
}

} // namespace intercom_view_kit_impl
