#include "impl/NativeCallServiceNeedsImpl.h"

#include "impl/CentralTabWidgetImpl.h"

#include "Engine.h"
#include "EngineError.h"
#include "MainWidget.h"
#include "Model.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"
#include "UserPicturePlaceholderDrawer.h"
#include "ViewContext.h"

#include <QDebug>

namespace central_tab_widget_impl {

namespace {
constexpr int kPlaceholderSize = 200;
}

NativeCallServiceNeedsImpl::NativeCallServiceNeedsImpl(CentralTabWidgetImpl *tabWidget)
    : NativeCallServiceNeeds(tabWidget)
    , m_tabWidget(tabWidget)
{
}

Engine *NativeCallServiceNeedsImpl::findEngineByServerId(const QByteArray &serverId) const
{
    for (MainWidget *mainWidget : m_tabWidget->mainWidgets()) {
        Engine *engine = mainWidget->viewContext()->model()->engine();
        if (engine->serverPropertyEngine()->serverId() == serverId)
            return engine;
    }
    qCritical().noquote() << "Engine not found by serverId:" << serverId.toHex();
    return nullptr;
}

QString NativeCallServiceNeedsImpl::userDisplayName(const QByteArray &serverId, qint64 userId) const
{
    Engine *engine = findEngineByServerId(serverId);
    if (!engine)
        return QString();
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
        return QString();
    }
    return user.displayName();
}

QImage NativeCallServiceNeedsImpl::userPicture(const QByteArray &serverId, qint64 userId) const
{
    Engine *engine = findEngineByServerId(serverId);
    if (!engine)
        return QImage();
    const User user = engine->userEngine()->findUserByUserId(userId);
    const QByteArray data = engine->userPictureEngine()->findUserPictureByUserId(userId).imageData();
    if (!data.isEmpty()) {
        const QImage image = QImage::fromData(data);
        if (!image.isNull())
            return image;
    }
    const QString text = user.isNull() ? QStringLiteral("User") : user.displayName();
    return UserPicturePlaceholderDrawer::draw(text, QSize(kPlaceholderSize, kPlaceholderSize));
}

} // namespace central_tab_widget_impl
