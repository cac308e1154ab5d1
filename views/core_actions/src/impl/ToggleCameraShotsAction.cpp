/*
 * Mirrors one flag of the profile's presence status section in the check mark. A trigger flips the
 * flag in the configuration and then takes the mark from what is stored, while changes made
 * elsewhere arrive through profileUpdated.
 */
#include "impl/ToggleCameraShotsAction.h"

#include "impl/Msg.h"

#include "application_config/Profile.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

ToggleCameraShotsAction::ToggleCameraShotsAction(Profile *profile, QObject *parent)
    : MAction(Glyphs::photoCamera(), Msg::cameraShots(), parent)
    , m_profile(profile)
{
    setCheckable(true);
    setChecked(MyPresenceStatusConfig::getFrom(profile).isUsePeriodicCameraShotsForMyUserPicture());
    // QAction emits triggered() on activation but not on setChecked(), so setting the mark in the
    // handlers below cannot flip the flag again.
    connect(this, &QAction::triggered, this, &ToggleCameraShotsAction::onTriggered);
    connect(profile, &Profile::profileUpdated, this, &ToggleCameraShotsAction::onProfileUpdated);
}

void ToggleCameraShotsAction::onTriggered()
{
    MyPresenceStatusConfig config = MyPresenceStatusConfig::getFrom(m_profile);
    // Negates the stored flag, not isChecked(): Qt has already toggled the mark when triggered()
    // arrives.
    config.setUsePeriodicCameraShotsForMyUserPicture(!config.isUsePeriodicCameraShotsForMyUserPicture());
    config.saveTo(m_profile);
    // A save that did not reach the settings file leaves the mark on the stored value.
    setChecked(MyPresenceStatusConfig::getFrom(m_profile).isUsePeriodicCameraShotsForMyUserPicture());
}

void ToggleCameraShotsAction::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    const bool oldValue
        = MyPresenceStatusConfig::getFrom(event.oldConfigSections()).isUsePeriodicCameraShotsForMyUserPicture();
    const bool newValue
        = MyPresenceStatusConfig::getFrom(event.newConfigSections()).isUsePeriodicCameraShotsForMyUserPicture();
    if (oldValue != newValue)
        setChecked(newValue);
}

} // namespace core_actions_impl
