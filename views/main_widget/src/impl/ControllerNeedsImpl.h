#pragma once

#include "ControllerNeeds.h"

class ConfigUpdatedEvent;
class DiagnosticsConfig;
class Profile;
class ProfileUpdatedEvent;

namespace main_widget_impl {

// The controller's per-session settings from the common diagnostics section and the
// profile's push notification options, announced when they change.
class ControllerNeedsImpl : public ControllerNeeds
{
    Q_OBJECT

public:
    ControllerNeedsImpl(Model *model, Network *network, Profile *profile, QObject *parent);

    Model *model() const override { return m_model; }
    Network *network() const override { return m_network; }
    UserSessionDiagnosticSettings userSessionSettings() const override;
    UserPushNotificationOptions userPushNotificationOptions() const override;

    static UserSessionDiagnosticSettings toUserSessionSettings(const DiagnosticsConfig &config);

private slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    Model *m_model;
    Network *m_network;
    Profile *m_profile;
};

} // namespace main_widget_impl
