/*
 * Shows a room member's live tile above a grid of actions in a popup. The constructor adapts the
 * tile, adds the tool bar and watches the membership; createToolBar() shares its entries with
 * UserInRoomContextMenu. Closing runs in two steps: the end of the membership deletes the pane,
 * and popup() has linked the pane's destruction to the menu's.
 */
#include "impl/UserInRoomMenuPane.h"

#include "EntityAccents.h"
#include "InRoomUserWidget.h"
#include "Model.h"
#include "UserPictureOptions.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "glyphs/Glyphs.h"
#include "impl/MenuPaneToolBar.h"
#include "impl/UserInRoomContextMenu.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/MMenu.h"

#include <QBoxLayout>

namespace overall_menu_maker_impl {

MMenu *UserInRoomMenuPane::popup(qint64 userId, qint64 roomId, ViewContext *viewContext)
{
    auto *menu = new MMenu(viewContext->parentForPopupBox());
    auto *pane = new UserInRoomMenuPane(userId, roomId, viewContext);
    menu->addWidget(pane);
    // Without this link the menu would stay open and empty after the pane has deleted itself.
    QObject::connect(pane, &QObject::destroyed, menu, &QObject::deleteLater);
    menu->setCenterAligned(true);
    menu->PopupBox::popup();
    return menu;
}

UserInRoomMenuPane::UserInRoomMenuPane(qint64 userId, qint64 roomId, ViewContext *viewContext)
    : AbstractMenuPane(nullptr)
{
    // The user's tile in the room: the live picture with the typing and talking
    // indicators and the call badge.
    InRoomUserWidget *tile = InRoomUserWidget::createImpl(userId, roomId, viewContext, this);
    // With the attribute off, Qt paints the background before the tile, so areas the tile leaves
    // unpainted do not keep stale pixels.
    tile->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The options are changed in a local copy, so they have to be handed back to the tile to take
    // effect.
    UserPictureOptions options = tile->userPictureOptions();
    options.m_cornerRadiusInDip = 0;
    options.m_isUserDisplayNameVisible = true;
    tile->setUserPictureOptions(options);
    m_toolBar = createToolBar(userId, roomId, viewContext);
    m_toolBar->setContentsMargins(DpiInfo(this).dipToLogical(QMargins(8, 8, 8, 8)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tile, 1);
    layout->addWidget(m_toolBar, 0);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::User, userId, this);

    // The watcher is a child of the pane and therefore cannot outlive it. deleteLater() lets the
    // notification finish before the pane and its children go.
    auto *watcher = new UserToRoomRelationWatcher(userId, roomId, viewContext->model()->engine(), this);
    connect(watcher, &UserToRoomRelationWatcher::userToRoomRelationDeleted, this, &QObject::deleteLater);
}

MenuPaneToolBar *UserInRoomMenuPane::createToolBar(qint64 userId, qint64 roomId, ViewContext *viewContext)
{
    auto *toolBar = new MenuPaneToolBar(this);
    toolBar->addActions(UserInRoomContextMenu::determineActions(userId, roomId, viewContext, toolBar));
    auto *more = new MAction(Glyphs::threeDotMenu(), QStringLiteral("More..."), toolBar);
    QObject::connect(more, &QAction::triggered, toolBar,
                     [userId, roomId, viewContext] { UserInRoomContextMenu::popup(userId, roomId, viewContext); });
    toolBar->addAction(more);
    return toolBar;
}

} // namespace overall_menu_maker_impl
