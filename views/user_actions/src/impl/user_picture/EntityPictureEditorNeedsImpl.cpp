#include "impl/user_picture/EntityPictureEditorNeedsImpl.h"

#include "impl/UserActionsUtil.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"
#include "UserPictureProperties.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "image/ImageUtil.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "user_picture/SetUserPictureRequest.h"

#include <QBuffer>
#include <QDebug>

namespace user_actions_impl {

EntityPictureEditorNeedsImpl::EntityPictureEditorNeedsImpl(qint64 userId, ViewContext *viewContext, QObject *parent)
    : EntityPictureEditorNeeds(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
    , m_permissionWatcher(new UpdateUserProfilePermissionWatcher(userId, myUserId(viewContext),
                                                                 viewContext->model()->engine(), this))
{
    refreshUserPictureImage();
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &EntityPictureEditorNeedsImpl::onEngineEvent);
    connect(m_permissionWatcher, &PermissionWatcher::changed, this,
            &EntityPictureEditorNeeds::canUpdateEntityPictureChanged);
    connect(viewContext->network(), &Network::loginStatusChanged, this,
            &EntityPictureEditorNeeds::canUpdateEntityPictureChanged);
}

QImage EntityPictureEditorNeedsImpl::entityPicture() const
{
    return m_userPictureImage;
}

QByteArray EntityPictureEditorNeedsImpl::encodedUserPicture(const QImage &image)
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
        client_server_protocol::SetUserPictureRequest(client_server_protocol::Request::nextRequestId(), m_userId,
                                                      encodedUserPicture(image), UserPictureProperties()),
        this);
}

bool EntityPictureEditorNeedsImpl::canUpdateEntityPicture() const
{
    return m_viewContext->network()->isLoggedIn() && m_permissionWatcher->permission().isGranted();
}

void EntityPictureEditorNeedsImpl::refreshUserPictureImage()
{
    const UserPicture picture =
        m_viewContext->model()->engine()->userPictureEngine()->findUserPictureByUserId(m_userId);
    m_userPictureImage = QImage();
    if (picture.isNull())
        return;
    m_userPictureImage = QImage::fromData(picture.imageData());
    if (m_userPictureImage.isNull())
        qCritical() << "Cannot create image from userPictureData";
}

void EntityPictureEditorNeedsImpl::onEngineEvent(const EngineEvent &event)
{
    qint64 userId = -1;
    switch (event.type()) {
    case EngineEventType::UserPictureChanged:
        userId = static_cast<const UserPictureChangedEngineEvent &>(event).userId();
        break;
    case EngineEventType::UserPictureDeleted:
        userId = static_cast<const UserPictureDeletedEngineEvent &>(event).userId();
        break;
    default:
        return;
    }
    if (userId != m_userId)
        return;
    refreshUserPictureImage();
    emit entityPictureUpdated();
}

} // namespace user_actions_impl
