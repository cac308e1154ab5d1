#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace testkit {

// A private D-Bus message bus (dbus-daemon) for one test, its socket in a temporary
// folder, so tests may run in parallel and never reach the user's desktop. Clients
// connect with QDBusConnection::connectToBus(address(), name); exportAsSessionBus() also
// makes it this process's session bus for QDBusConnection::sessionBus() made afterwards
// (Qt reads the address once per process: keep such a bus for the whole run).
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    // The bus socket in `folder` (which must exist and outlive the bus).
    explicit PrivateSessionBus(const QString &folder);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    QString errorString() const { return m_errorString; }
    QString address() const { return m_address; }
    // Sets DBUS_SESSION_BUS_ADDRESS (restored on destruction).
    void exportAsSessionBus();

private:
    void start(const QString &folder);

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_daemon;
    QString m_address;
    QString m_errorString;
    bool m_isExported = false;
    bool m_hadAddress = false;
    QByteArray m_savedAddress;
};

} // namespace testkit
