/*
 * Runs a PipeWire daemon in a temporary runtime folder and points this process's environment at
 * it. The constructor saves and replaces the variables, start() brings up the bus, the daemon and
 * optionally the session manager in that order, and the destructor takes them down in reverse
 * before restoring the variables. The child processes get their own environment, with home and
 * configuration folders inside the temporary folder, and write logs there that log() reads back.
 */
#include "testkit/PipeWireDaemon.h"

#include "testkit/PrivateSessionBus.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testkit {

namespace {

// Bounds each wait on its own: the launch of a process, and then the polling for the socket.
constexpr int StartTimeoutMs = 20000;

} // namespace

PipeWireDaemon::PipeWireDaemon()
{
    // Whether a variable was set is kept beside its value, because qgetenv() returns an empty
    // array both for an unset variable and for an empty one.
    m_hadRuntimeDir = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    m_savedRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
    m_hadRemote = qEnvironmentVariableIsSet("PIPEWIRE_REMOTE");
    m_savedRemote = qgetenv("PIPEWIRE_REMOTE");
    if (!m_dir.isValid())
        return;
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    // A remote name inherited from the user's session would otherwise steer clients away from the
    // socket in the new folder.
    qunsetenv("PIPEWIRE_REMOTE");
}

PipeWireDaemon::~PipeWireDaemon()
{
    // The daemons use the bus, so they end before it does.
    stop();
    m_bus.reset();
    if (m_hadRuntimeDir)
        qputenv("XDG_RUNTIME_DIR", m_savedRuntimeDir);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    // Needs no else branch: a variable that was not set at construction is still unset.
    if (m_hadRemote)
        qputenv("PIPEWIRE_REMOTE", m_savedRemote);
}

QString PipeWireDaemon::busAddress() const
{
    return m_bus ? m_bus->address() : QString();
}

QString PipeWireDaemon::socketPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("pipewire-0"));
}

// Expects the bus to exist already, since its address goes into the child's environment.
// Redirecting the home and XDG folders keeps the user's own PipeWire configuration and state out
// of the test, and removing the display variables keeps the children headless.
bool PipeWireDaemon::startProcess(QProcess &process, const QString &program)
{
    const QDir dir(m_dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress());
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("home/state")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home/data")));
    env.remove(QStringLiteral("PIPEWIRE_REMOTE"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.setProgram(program);
    // Both channels share one file, so each is opened for appending; truncating opens would let
    // them overwrite each other. A restart adds to the same log.
    process.setStandardOutputFile(dir.filePath(program + QStringLiteral(".log")), QIODevice::Append);
    process.setStandardErrorFile(dir.filePath(program + QStringLiteral(".log")), QIODevice::Append);
    process.start();
    if (!process.waitForStarted(StartTimeoutMs)) {
        m_errorString = program + QStringLiteral(" did not start: ") + process.errorString();
        return false;
    }
    return true;
}

bool PipeWireDaemon::start(bool withSessionManager)
{
    if (!m_dir.isValid()) {
        m_errorString = QStringLiteral("No runtime folder");
        return false;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("home/config"));
    // stop() leaves the bus alone, so a later start() uses it again.
    if (!m_bus) {
        m_bus = std::make_unique<PrivateSessionBus>(m_dir.path());
        if (!m_bus->isRunning()) {
            m_errorString = m_bus->errorString();
            return false;
        }
    }
    m_pipewire = std::make_unique<QProcess>();
    if (!startProcess(*m_pipewire, QStringLiteral("pipewire")))
        return false;
    // A started process is not yet listening, so the socket is tried every 20 ms until a
    // connection succeeds. That connection is only a probe and is closed straight away.
    QDeadlineTimer deadline(StartTimeoutMs);
    int fd = -1;
    while ((fd = connectSocket()) < 0 && !deadline.hasExpired() && m_pipewire->state() == QProcess::Running)
        QThread::msleep(20);
    if (fd < 0) {
        m_errorString = QStringLiteral("pipewire did not open its socket: ") + log();
        return false;
    }
    ::close(fd);
    // The session manager is a client of the daemon, hence its place after the socket check. Only
    // its launch is awaited, not the end of its own initialisation.
    if (withSessionManager) {
        m_sessionManager = std::make_unique<QProcess>();
        if (!startProcess(*m_sessionManager, QStringLiteral("wireplumber")))
            return false;
    }
    return true;
}

// Asks politely first and kills after five seconds, so one process can hold up the caller for
// about ten seconds at worst.
void PipeWireDaemon::stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// The client goes before the daemon it is connected to. The pointers are reset, so calling this
// again, as the destructor does after an explicit stop, does nothing.
void PipeWireDaemon::stop()
{
    if (m_sessionManager)
        stopProcess(*m_sessionManager);
    if (m_pipewire)
        stopProcess(*m_pipewire);
    m_sessionManager.reset();
    m_pipewire.reset();
}

int PipeWireDaemon::connectSocket() const
{
    const QByteArray path = QFile::encodeName(socketPath());
    sockaddr_un address{};
    // The path must be shorter than sun_path to leave room for the terminating zero, which comes
    // from the zeroed structure. With Linux's 108 bytes, a path of 107 fits and one of 108 is
    // refused.
    if (path.size() >= int(sizeof(address.sun_path)))
        return -1;
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A log that cannot be opened, such as that of a session manager never started, is left out. The
// files live as long as this object, so they can be read after stop() too.
QString PipeWireDaemon::log() const
{
    QString text;
    for (const char *name : {"pipewire", "wireplumber"}) {
        QFile file(QDir(m_dir.path()).filePath(QString::fromLatin1(name) + QStringLiteral(".log")));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromLatin1(name) + QStringLiteral(":\n") + QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace testkit
