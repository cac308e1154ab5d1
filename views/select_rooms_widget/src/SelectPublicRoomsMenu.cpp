/*
 * Provides the constructor and the factory, which returns the implementation as the abstract menu,
 * owned by `parent`.
 */
#include "SelectPublicRoomsMenu.h"

#include "impl/SelectPublicRoomsMenuImpl.h"

SelectPublicRoomsMenu::SelectPublicRoomsMenu(QWidget *parent)
    : MMenu(parent)
{
}

SelectPublicRoomsMenu *SelectPublicRoomsMenu::createImpl(ViewContext *viewContext, QWidget *parent)
{
    return new select_rooms_widget_impl::SelectPublicRoomsMenuImpl(viewContext, parent);
}
