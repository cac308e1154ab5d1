#include "impl/edit_room_picture/EntityPictureEditorNeedsImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "RoomPicture.h"
#include "RoomPictureEngine.h"
#include "RoomPictureProperties.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "image/ImageUtil.h"
#include "room_picture/SetRoomPictureRequest.h"

#include <QBuffer>
#include <QDebug>

namespace room_actions_impl {

namespace {

constexpr int PictureSize = 400;

} // namespace

EntityPictureEditorNeedsImpl::EntityPictureEditorNeedsImpl(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : EntityPictureEditorNeeds(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    refreshRoomPictureImage();
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &EntityPictureEditorNeedsImpl::onEngineEvent);
    connect(viewContext->network(), &Network::loginStatusChanged, this,
            &EntityPictureEditorNeeds::canUpdateEntityPictureChanged);
}

QImage EntityPictureEditorNeedsImpl::entityPicture() const
{
    return m_roomPictureImage;
}

QByteArray EntityPictureEditorNeedsImpl::encodedRoomPicture(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QImage square = ImageUtil::centerCrop(image, 1.0)
                        .scaled(PictureSize, PictureSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    square.setDevicePixelRatio(1.0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "JPEG");
    return bytes;
}

void EntityPictureEditorNeedsImpl::updateEntityPicture(const QImage &image)
{
    m_viewContext->network()->sendUserTriggeredRequest(
        client_server_protocol::SetRoomPictureRequest(client_server_protocol::Request::nextRequestId(), m_roomId,
                                                      encodedRoomPicture(image), RoomPictureProperties()),
        this);
}

bool EntityPictureEditorNeedsImpl::canUpdateEntityPicture() const
{
    return m_viewContext->network()->isLoggedIn();
}

void EntityPictureEditorNeedsImpl::refreshRoomPictureImage()
{
    const RoomPicture picture = m_viewContext->model()->engine()->roomPictureEngine()->findRoomPictureByRoomId(m_roomId);
    m_roomPictureImage = QImage();
    if (picture.isNull())
        return;
    m_roomPictureImage = QImage::fromData(picture.imageData());
    if (m_roomPictureImage.isNull())
        qCritical() << "Cannot create image from roomPictureData";
}

void EntityPictureEditorNeedsImpl::onEngineEvent(const EngineEvent &event)
{
    // The engine reports a first picture as updated as well.
    qint64 roomId = -1;
    switch (event.type()) {
    case EngineEventType::RoomPictureUpdated:
        roomId = static_cast<const RoomPictureUpdatedEngineEvent &>(event).roomId();
        break;
    case EngineEventType::RoomPictureDeleted:
        roomId = static_cast<const RoomPictureDeletedEngineEvent &>(event).roomId();
        break;
    default:
        return;
    }
    if (roomId != m_roomId)
        return;
    refreshRoomPictureImage();
    emit entityPictureUpdated();
}

} // namespace room_actions_impl
