/*
 * Runs a dbus-daemon child on a generated configuration and learns from its standard output the
 * address that clients connect to. Both constructors lead to start(), which writes bus.conf,
 * launches the daemon and waits for its address line. m_address is set as the very last step, so
 * it stays empty after a failed start and m_errorString holds the reason. exportAsSessionBus()
 * puts the address into this process's environment, and the destructor undoes that before it stops
 * the daemon.
 */
#include "testkit/PrivateSessionBus.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace testkit {

namespace {

constexpr int StartTimeoutMs = 20000;

QByteArray configuration(const QString &socketPath)
{
    return QByteArrayLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:path=")
        + socketPath.toUtf8()
        + QByteArrayLiteral("</listen>\n"
                            "  <auth>EXTERNAL</auth>\n"
                            "  <policy context=\"default\">\n"
                            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                            "    <allow eavesdrop=\"true\"/>\n"
                            "    <allow own=\"*\"/>\n"
                            "  </policy>\n"
                            "</busconfig>\n");
}

} // namespace

PrivateSessionBus::PrivateSessionBus()
{
    if (!m_dir.isValid()) {
        m_errorString = QStringLiteral("No temporary folder for the bus");
        return;
    }
    start(m_dir.path());
}

PrivateSessionBus::PrivateSessionBus(const QString &folder)
{
    start(folder);
}

void PrivateSessionBus::start(const QString &folder)
{
    const QDir dir(folder);
    const QString configPath = dir.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) || config.write(configuration(dir.filePath(QStringLiteral("bus")))) < 0) {
        m_errorString = QStringLiteral("Cannot write %1").arg(configPath);
        return;
    }
    // Closing flushes QFile's buffer, so the daemon started below finds the whole configuration on
    // disk.
    config.close();

    m_daemon = std::make_unique<QProcess>();
    m_daemon->setProgram(QStringLiteral("dbus-daemon"));
    // --nofork keeps the daemon itself as the QProcess child, so that its state and terminate()
    // apply to it; descriptor 1 is the standard output read below.
    m_daemon->setArguments({QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                            QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    m_daemon->start();
    if (!m_daemon->waitForStarted(StartTimeoutMs)) {
        m_errorString = QStringLiteral("dbus-daemon did not start: ") + m_daemon->errorString();
        return;
    }
    QDeadlineTimer deadline(StartTimeoutMs);
    // Waits in slices of 100 ms for a complete line, so a daemon that exits at once ends the wait
    // early instead of using up the 20 seconds.
    while (!m_daemon->canReadLine() && !deadline.hasExpired() && m_daemon->state() == QProcess::Running)
        m_daemon->waitForReadyRead(100);
    const QString address = QString::fromUtf8(m_daemon->readLine()).trimmed();
    if (address.isEmpty()) {
        m_errorString = QStringLiteral("dbus-daemon printed no address: ")
            + QString::fromUtf8(m_daemon->readAllStandardError());
        return;
    }
    m_address = address;
}

PrivateSessionBus::~PrivateSessionBus()
{
    if (m_isExported) {
        // A variable that was not set before is removed again, as an empty value is not the same
        // as none.
        if (m_hadAddress)
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_savedAddress);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    if (m_daemon && m_daemon->state() != QProcess::NotRunning) {
        m_daemon->terminate();
        if (!m_daemon->waitForFinished(5000)) {
            m_daemon->kill();
            m_daemon->waitForFinished(5000);
        }
    }
}

void PrivateSessionBus::exportAsSessionBus()
{
    // Only the first call saves the old value: a second one would save this bus's own address, and
    // the destructor would then restore that.
    if (!m_isExported) {
        m_hadAddress = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
        m_savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        m_isExported = true;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

} // namespace testkit
