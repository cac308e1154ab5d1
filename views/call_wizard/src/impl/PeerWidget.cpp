/*
 * Builds the column that stands for the other party of a call: a round picture above the display
 * name, with the room's name added below in a public room. The private-room constructor only looks
 * up the peer's user id through the model and delegates to the other one. The pulse is a separate
 * object working on the picture, created and deleted on demand.
 */
#include "impl/PeerWidget.h"

#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "ModelUtil.h"
#include "Room.h"
#include "RoomDisplayNameLabel.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserDisplayNameLabel.h"
#include "UserPictureWidget.h"
#include "ViewContext.h"
#include "impl/UserPicturePulseEffect.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"

#include <QVBoxLayout>
#include <QtDebug>

namespace call_wizard_impl {

PeerWidget::PeerWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_picture(new UserPictureWidget(userId, roomId, viewContext, this))
{
    m_picture->setFixedSize(DpiInfo(this).dipToLogicalSize(180));
    m_picture->setRoundAvatar(true);
    auto *name = new UserDisplayNameLabel(userId, viewContext, this);
    FontUtil::stepFontSize(3, name);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 0, Qt::AlignCenter);
    layout->addWidget(name, 0, Qt::AlignCenter);

    // The room is needed only for its type. An unknown room is logged, and the widget still works
    // with the picture and the name alone.
    const Room room = viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
    } else if (room.roomType() == RoomType::Public) {
        auto *roomName = new RoomDisplayNameLabel(roomId, viewContext, this);
        roomName->setWordWrapEnabled(true);
        roomName->setTextColor(MPalette::instance(this)->text(1));
        layout->addWidget(roomName, 0, Qt::AlignCenter);
    }
}

PeerWidget::PeerWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : PeerWidget(ModelUtil::privateRoomPeer(roomId, viewContext->model()).userId(), roomId, viewContext, parent)
{
}

void PeerWidget::setDialingAnimationEnabled(bool enabled)
{
    if (enabled) {
        // The pointer doubles as the on/off state: enabling twice keeps the running effect instead
        // of putting a second one on the same picture.
        if (!m_pulseEffect)
            m_pulseEffect = new UserPicturePulseEffect(m_picture, this);
    } else {
        // Deleting null does nothing, so disabling twice is fine. The QPointer clears itself,
        // which lets a later enable create a new effect.
        delete m_pulseEffect;
    }
}

} // namespace call_wizard_impl
