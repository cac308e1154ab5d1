#pragma once

#include <QMetaType>
#include <QString>

// The state of a profile's connection to its server.
class NetworkState
{
public:
    enum Value : int {
        Offline = 0,
        ServerUnreachable = 1,
        Connecting = 2,
        Authenticating = 3,
        LoggedIn = 4,
        LoggingOut = 5,
    };

    NetworkState(Value value = Offline) : m_value(value) {}

    Value value() const { return m_value; }

    // The enumerator's name, for logs.
    QString name() const;
    // The text for the user in the display language; the waiting states end with "…".
    QString displayName() const;
    bool isOfflineOrServerUnreachable() const { return m_value < Connecting; }

    friend bool operator==(NetworkState a, NetworkState b) { return a.m_value == b.m_value; }
    friend bool operator!=(NetworkState a, NetworkState b) { return a.m_value != b.m_value; }

private:
    Value m_value;
};

Q_DECLARE_METATYPE(NetworkState)
