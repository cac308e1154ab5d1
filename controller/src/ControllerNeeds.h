#pragma once

#include "UserPushNotificationOptions.h"
#include "UserSessionDiagnosticSettings.h"

#include <QObject>

class Model;
class Network;

// What the controller asks of the profile that hosts it: the model (with the engine),
// the network and two per-session settings. The host implements it.
class ControllerNeeds : public QObject
{
    Q_OBJECT

public:
    explicit ControllerNeeds(QObject *parent = nullptr);
    ~ControllerNeeds() override;

    virtual Model *model() const = 0;
    virtual Network *network() const = 0;
    virtual UserSessionDiagnosticSettings userSessionSettings() const = 0;
    virtual UserPushNotificationOptions userPushNotificationOptions() const = 0;

signals:
    void userSessionSettingsChanged();
    void userPushNotificationOptionsChanged();
};
