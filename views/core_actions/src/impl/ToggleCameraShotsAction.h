#pragma once

#include "widgets/button/MAction.h"

class Profile;
class ProfileUpdatedEvent;

namespace core_actions_impl {

// "Camera Shots": checked while the profile takes periodic camera shots for my user
// picture; a trigger flips the stored flag.
class ToggleCameraShotsAction : public MAction
{
    Q_OBJECT

public:
    ToggleCameraShotsAction(Profile *profile, QObject *parent);

    void onTriggered();

private:
    void onProfileUpdated(const ProfileUpdatedEvent &event);

    Profile *m_profile;
};

} // namespace core_actions_impl
