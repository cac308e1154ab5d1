/*
 * Runs Xvfb as a child process that ends with the object. Starting blocks while the executable is
 * looked up, launched and asked for its display number; a stage that fails puts its reason in
 * m_errorString and returns false. Success changes DISPLAY for the whole process, so start() has
 * to come before the application object that connects to the display.
 */
#include "testkit/XvfbServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

namespace testkit {

namespace {

constexpr int StartTimeoutMs = 30000;
constexpr int StopTimeoutMs = 5000;

} // namespace

XvfbServer::XvfbServer() = default;

XvfbServer::~XvfbServer()
{
    // m_process is null when no start got as far as launching the executable.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(StopTimeoutMs)) {
            m_process->kill();
            m_process->waitForFinished(StopTimeoutMs);
        }
    }
}

bool XvfbServer::start(const QString &screen)
{
    return start(screen, {});
}

bool XvfbServer::start(const QString &screen, const QStringList &extraArguments)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        m_errorString = QStringLiteral("Xvfb is not installed");
        return false;
    }
    m_process = std::make_unique<QProcess>();
    // -displayfd 1: the server chooses a free display and writes its number to stdout
    // once it accepts connections.
    m_process->start(QStringLiteral("Xvfb"),
                     QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                 QStringLiteral("+extension"), QStringLiteral("GLX")}
                         + extraArguments);
    if (!m_process->waitForStarted(StartTimeoutMs)) {
        m_errorString = QStringLiteral("Xvfb did not start: ") + m_process->errorString();
        return false;
    }
    QByteArray output;
    QDeadlineTimer deadline(StartTimeoutMs);
    // The number may arrive in pieces: "1" and then "2\n" must give 12, not 1, so only the newline
    // ends a good read. The short wait inside lets the loop notice an ended process or the
    // deadline.
    while (!output.contains('\n') && !deadline.hasExpired() && m_process->state() == QProcess::Running) {
        m_process->waitForReadyRead(100);
        output += m_process->readAllStandardOutput();
    }
    bool ok = false;
    const int number = output.trimmed().toInt(&ok);
    // Empty output, after a timeout or an early exit, fails the conversion too.
    if (!ok) {
        m_errorString = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_process->readAllStandardError());
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    qputenv("DISPLAY", m_display.toLocal8Bit());
    return true;
}

} // namespace testkit
