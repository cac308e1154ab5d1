/*
 * Runs the server executable as a child process and learns its port and demo password from its
 * standard output. Starting it launches the child and polls that output until a port is reported,
 * the child ends or time runs out; stopping it sends a signal, waits and collects the remaining
 * error output. The CA certificate is read from the child's data folder, so it can be trusted only
 * once the server has written it there.
 */
#include "testkit/ServerProcess.h"

#include "testkit/EventLoopWait.h"

#include <QFile>
#include <QSslConfiguration>

#include <csignal>

namespace testkit {

ServerProcess::ServerProcess(const QStringList &extraArguments) : m_extraArguments(extraArguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A value set for the test run itself must not reach the child.
    environment.remove(QStringLiteral("OMBRIX_SERVER_INITIAL_PASSWORD"));
    // OpenSSL keeps its loaded providers until exit, which a sanitized build reports as a
    // leak and an exit code of 1; the exit code is what the tests look at.
    if (!environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    m_process.setProcessEnvironment(environment);
}

ServerProcess::~ServerProcess()
{
    // The members go only after this body, so the child has ended before its temporary folder is
    // removed.
    if (isRunning())
        stop();
}

QString ServerProcess::executablePath()
{
    return QStringLiteral(OMBRIX_SERVER_EXECUTABLE);
}

QString ServerProcess::dataFolder() const
{
    return m_folder.filePath(QStringLiteral("data"));
}

QSslCertificate ServerProcess::caCertificate() const
{
    // A file that cannot be opened gives a null certificate, which trustInThisProcess() leaves
    // out.
    QFile file(dataFolder() + QStringLiteral("/tls/ca.crt"));
    return file.open(QIODevice::ReadOnly) ? QSslCertificate(file.readAll()) : QSslCertificate();
}

void ServerProcess::trustInThisProcess() const
{
    const QSslCertificate ca = caCertificate();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (!ca.isNull() && !configuration.caCertificates().contains(ca)) {
        configuration.addCaCertificate(ca);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
}

QByteArray ServerProcess::standardError()
{
    m_error += m_process.readAllStandardError();
    return m_error;
}

bool ServerProcess::start(int timeoutMs)
{
    // Results of an earlier run are dropped, so that a second start cannot report the old port;
    // m_error keeps growing across runs.
    m_output.clear();
    m_port = 0;
    m_password.clear();
    m_process.start(executablePath(), QStringList{QStringLiteral("--data-dir"), dataFolder(), QStringLiteral("--port"),
                                                  QStringLiteral("0"), QStringLiteral("--trust-dir"),
                                                  m_folder.filePath(QStringLiteral("trust"))}
                                          + m_extraArguments);
    if (!m_process.waitForStarted())
        return false;
    return waitUntil(
               [&] {
                   m_output += m_process.readAllStandardOutput();
                   for (const QByteArray &line : m_output.split('\n')) {
                       if (line.startsWith("Initial password of the demo accounts"))
                           m_password = QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
                       if (line.startsWith("Listening on ") && m_output.contains(line + '\n'))
                           m_port = line.mid(line.lastIndexOf(':') + 1).toUShort();
                   }
                   // An early exit ends the wait too; the port check after it then makes the
                   // result false.
                   return m_port != 0 || m_process.state() == QProcess::NotRunning;
               },
               timeoutMs)
        && m_port != 0;
}

int ServerProcess::stop(int signal, int timeoutMs)
{
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitCode();
    ::kill(pid_t(m_process.processId()), signal ? signal : SIGTERM);
    if (!m_process.waitForFinished(timeoutMs)) {
        m_process.kill();
        m_process.waitForFinished();
        return -1;
    }
    standardError();
    // Death by a signal gives -1 as well, even when no kill was needed.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

} // namespace testkit
