#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace testkit {

class PrivateSessionBus;

// A private PipeWire daemon for one test: a fresh mode-0700 XDG_RUNTIME_DIR, a private
// D-Bus session bus there, and `pipewire` and `wireplumber` on it, headless, each stopped
// by its PID. From construction on, this process's XDG_RUNTIME_DIR is that folder, so
// PipeWire clients made here reach only that daemon; the environment is restored on
// destruction, after the daemons have been stopped. The bus is not made this process's
// session bus: clients connect to busAddress() themselves.
class PipeWireDaemon
{
public:
    PipeWireDaemon();
    ~PipeWireDaemon();
    PipeWireDaemon(const PipeWireDaemon &) = delete;
    PipeWireDaemon &operator=(const PipeWireDaemon &) = delete;

    // Starts the bus, then pipewire (waiting for its socket), then the session manager
    // unless told otherwise. False, with errorString(), when something does not come up.
    bool start(bool withSessionManager = true);
    void stop();

    QString errorString() const { return m_errorString; }
    QString runtimeDir() const { return m_dir.path(); }
    QString busAddress() const;
    QString socketPath() const;
    // A new connection to the daemon's socket, owned by the caller; -1 on failure.
    int connectSocket() const;
    // What the daemons wrote.
    QString log() const;

private:
    bool startProcess(QProcess &process, const QString &program);
    static void stopProcess(QProcess &process);

    QTemporaryDir m_dir;
    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<QProcess> m_pipewire;
    std::unique_ptr<QProcess> m_sessionManager;
    QString m_errorString;
    bool m_hadRuntimeDir = false;
    QByteArray m_savedRuntimeDir;
    bool m_hadRemote = false;
    QByteArray m_savedRemote;
};

} // namespace testkit
