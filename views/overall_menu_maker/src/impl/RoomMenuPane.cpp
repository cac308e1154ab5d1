/*
 * Shows one room in a popup: its picture, its name and a grid of its actions. popup() wraps the
 * pane in a menu and ties that menu to the room's existence, while the constructor stacks the
 * parts and registers the pane as an accenter for the room. createToolBar() gets its entries from
 * RoomContextMenu::determineActions() and adds one that opens the context menu itself.
 */
#include "impl/RoomMenuPane.h"

#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "Model.h"
#include "ModelUtil.h"
#include "PublicRoomPictureWidget.h"
#include "RoomDisplayNameLabel.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserPictureWidget.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "glyphs/Glyphs.h"
#include "impl/MenuPaneToolBar.h"
#include "impl/RoomContextMenu.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/MMenu.h"

#include <QBoxLayout>

namespace overall_menu_maker_impl {

MMenu *RoomMenuPane::popup(qint64 roomId, ViewContext *viewContext)
{
    auto *menu = new MMenu(viewContext->parentForPopupBox());
    menu->addWidget(new RoomMenuPane(roomId, viewContext, menu));
    menu->setCenterAligned(true);
    menu->PopupBox::popup();
    // The pane does not watch the room itself, so this watcher closes the popup. As a child of the
    // menu it ends with it, and deleting the menu takes the pane along.
    auto *watcher = new RoomWatcher(roomId, viewContext->model()->engine(), menu);
    QObject::connect(watcher, &RoomWatcher::roomDeleted, menu, &QObject::deleteLater);
    return menu;
}

RoomMenuPane::RoomMenuPane(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : AbstractMenuPane(parent)
{
    Model *model = viewContext->model();
    const Room room = model->engine()->roomEngine()->findRoomByRoomId(roomId);
    // An unknown room leaves the pane without layout or children, and toolBar() then returns null.
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(8, 8, 8, 8)));
    layout->setSpacing(dpi.dipToLogicalY(8));
    if (room.roomType() == RoomType::Public) {
        layout->addWidget(new PublicRoomPictureWidget(roomId, viewContext, this), 1);
    } else {
        const User peer = ModelUtil::privateRoomPeer(roomId, model);
        // A peer may be impossible to determine, for instance with three members in the private
        // room. A plain widget then fills the picture's place, so the name still comes second.
        if (peer.isNull()) {
            layout->addWidget(new QWidget(this), 0);
        } else {
            auto *picture = new UserPictureWidget(peer.userId(), roomId, viewContext, this);
            picture->setRoundAvatar(true);
            layout->addWidget(picture, 1);
        }
    }
    layout->addWidget(new RoomDisplayNameLabel(roomId, viewContext, this), 0, Qt::AlignHCenter | Qt::AlignVCenter);
    m_toolBar = createToolBar(roomId, viewContext);
    layout->addWidget(m_toolBar, 0);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Room, roomId, this);
}

MenuPaneToolBar *RoomMenuPane::createToolBar(qint64 roomId, ViewContext *viewContext)
{
    auto *toolBar = new MenuPaneToolBar(this);
    // The groups run together here: two groups of 12 and 2 actions become 14 consecutive buttons.
    for (const QList<QAction *> &group : RoomContextMenu::determineActions(roomId, viewContext, toolBar))
        toolBar->addActions(group);
    auto *more = new MAction(Glyphs::threeDotMenu(), QStringLiteral("More..."), toolBar);
    QObject::connect(more, &QAction::triggered, toolBar,
                     [roomId, viewContext] { RoomContextMenu::popup(roomId, viewContext); });
    toolBar->addAction(more);
    return toolBar;
}

} // namespace overall_menu_maker_impl
