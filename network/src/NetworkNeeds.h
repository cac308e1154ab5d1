#pragma once

#include "UserLoginSettings.h"
#include "misc/ProxySettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// What a Network asks of the layer above it. It asks anew at each use, so a change takes
// effect at the next connection, handshake or login.
class NetworkNeeds : public QObject
{
    Q_OBJECT

public:
    explicit NetworkNeeds(QObject *parent = nullptr);
    ~NetworkNeeds() override;

    virtual UserLoginSettings userLoginSettings() const = 0;
    // Null settings mean a direct connection.
    virtual ProxySettings proxySettings() const = 0;
    // The push-notification device token for the server with that id.
    virtual QString clientDeviceToken(const QByteArray &serverId) const = 0;

signals:
    void proxySettingsChanged();
};
