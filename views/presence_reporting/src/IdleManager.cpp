/*
 * Connects an idle detector to the server: profile settings flow into the detector, and its state
 * changes flow out as requests. Settings are applied once at construction and again when the
 * presence section of the profile changes.
 */
#include "IdleManager.h"

#include "Network.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "core/Request.h"
#include "misc/IdleDetector.h"
#include "presence_status/SetIdleStateRequest.h"

namespace main_widget_impl {

IdleManager::IdleManager(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_idleDetector(new IdleDetector(this))
{
    // Connected before the settings are applied, so a state change they bring about is not missed.
    connect(m_idleDetector, &IdleDetector::idleStateChanged, this, &IdleManager::onIdleStateChanged);
    connect(m_viewContext->profile(), &Profile::profileUpdated, this, &IdleManager::onProfileUpdated);
    configureFromProfile();
}

void IdleManager::configureFromProfile()
{
    const MyPresenceStatusConfig &config = MyPresenceStatusConfig::getFrom(m_viewContext->profile());
    m_idleDetector->setIdleWhenInactive(config.isUserIdleDetectorEnabled());
    // The profile holds minutes and the detector takes seconds, so 15 becomes 900.
    m_idleDetector->setInactiveIntervalSec(config.userIdleDetectorTimeoutInMinutes() * 60);
    m_idleDetector->setIdleWhenScreensaverIsActive(config.isUserIdleWhenScreensaverIsActiveEnabled());
    m_idleDetector->setIdleWhenSystemIsLocked(config.isUserIdleWhenSystemIsLockedEnabled());
}

void IdleManager::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Other profile changes leave the detector untouched.
    if (MyPresenceStatusConfig::getFrom(event.oldConfigSections()) !=
        MyPresenceStatusConfig::getFrom(event.newConfigSections()))
        configureFromProfile();
}

void IdleManager::onIdleStateChanged(bool isIdle)
{
    using namespace client_server_protocol;
    // Sent as system-triggered, because no user action stands behind it.
    m_viewContext->network()->sendSystemTriggeredRequest(SetIdleStateRequest(Request::nextRequestId(), isIdle));
}

} // namespace main_widget_impl
