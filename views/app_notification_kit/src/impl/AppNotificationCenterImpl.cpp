/*
 * Hands each request to one of two owned backends, picked by currentBackend() at the moment of the
 * call, so a change of the force flag affects the next request and leaves earlier ones where they
 * went. Nothing here asks isNativeSupported(): a native backend that exists gets the request even
 * when no service answers, and has to cope with that itself. The popup backend must not be null,
 * because the picked pointer is used unchecked.
 */
#include "impl/AppNotificationCenterImpl.h"

#include "impl/AppNotificationBackend.h"

#include <QDebug>

namespace app_notification_kit_impl {

AppNotificationCenterImpl::AppNotificationCenterImpl()
    : AppNotificationCenterImpl(std::unique_ptr<AppNotificationBackend>(AppNotificationBackend::createNativeBackend()),
                                std::unique_ptr<AppNotificationBackend>(AppNotificationBackend::createQtBackend()))
{
}

AppNotificationCenterImpl::AppNotificationCenterImpl(std::unique_ptr<AppNotificationBackend> nativeBackend,
                                                     std::unique_ptr<AppNotificationBackend> qtBackend)
    : m_nativeBackend(std::move(nativeBackend))
    , m_qtBackend(std::move(qtBackend))
{
}

AppNotificationCenterImpl::~AppNotificationCenterImpl()
{
    // The popups go first, then the native backend.
    m_qtBackend.reset();
    m_nativeBackend.reset();
}

AppNotificationBackend *AppNotificationCenterImpl::currentBackend() const
{
    // With the flag off and no native backend the popups are still chosen, so clearing the flag
    // does not guarantee native delivery.
    if (m_isForceQtBackendOnly || !m_nativeBackend)
        return m_qtBackend.get();
    return m_nativeBackend.get();
}

bool AppNotificationCenterImpl::registerApplication(const QString &applicationId, const QUuid &applicationUuid)
{
    return currentBackend()->registerApplication(applicationId, applicationUuid);
}

void AppNotificationCenterImpl::show(const AppNotification &notification)
{
    currentBackend()->show(notification);
}

void AppNotificationCenterImpl::querySystemNotificationStatus(std::function<void(SystemNotificationStatus)> callback)
{
    currentBackend()->querySystemNotificationStatus(std::move(callback));
}

bool AppNotificationCenterImpl::isSystemNotificationSettingsAvailable() const
{
    return currentBackend()->isSystemNotificationSettingsAvailable();
}

bool AppNotificationCenterImpl::openSystemNotificationSettings()
{
    return currentBackend()->openSystemNotificationSettings();
}

void AppNotificationCenterImpl::setForceQtBackendOnly(bool forceQtBackendOnly)
{
    // Repeating the current value ends here, so the log holds real changes only.
    if (m_isForceQtBackendOnly == forceQtBackendOnly)
        return;
    qInfo().noquote() << "Force Qt notification backend:"
                      << (forceQtBackendOnly ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    m_isForceQtBackendOnly = forceQtBackendOnly;
}

} // namespace app_notification_kit_impl
