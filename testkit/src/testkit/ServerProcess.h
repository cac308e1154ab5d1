#pragma once

#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testkit {

// The ombrix-server executable as a subprocess on 127.0.0.1 with a port the system
// picks, in a temporary data folder with the demo organisation. Its CA certificate goes
// to a trust folder of its own (not the test's XDG folders). Stopped with SIGTERM.
class ServerProcess
{
public:
    // Extra arguments go after the fixture's own (--data-dir, --port 0, --trust-dir).
    explicit ServerProcess(const QStringList &extraArguments = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // Starts and waits for the reported port; false with the output kept on failure.
    bool start(int timeoutMs = 60000);
    // The signal (SIGTERM unless told), then waits; the exit code, or -1 when it had to
    // be killed.
    int stop(int signal = 0, int timeoutMs = 30000);

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Waits for the process to end by itself; false when it still runs.
    bool waitForExit(int timeoutMs = 30000) { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs); }
    // Whether the ended process died of a signal.
    bool crashed() const { return m_process.exitStatus() == QProcess::CrashExit; }
    qint64 processId() const { return m_process.processId(); }
    QString host() const { return QStringLiteral("localhost"); }
    quint16 port() const { return m_port; }
    QString dataFolder() const;
    QSslCertificate caCertificate() const;
    // Adds its CA certificate to this process's default TLS configuration, so that the
    // clients of the test trust the server as those of ServerFixture do.
    void trustInThisProcess() const;
    // The demo accounts' password the first start printed; empty after a later start.
    QString printedPassword() const { return m_password; }
    QByteArray standardOutput() const { return m_output; }
    QByteArray standardError();

    static QString executablePath();

private:
    QTemporaryDir m_folder;
    QStringList m_extraArguments;
    QProcess m_process;
    QByteArray m_output;
    QByteArray m_error;
    quint16 m_port = 0;
    QString m_password;
};

} // namespace testkit
