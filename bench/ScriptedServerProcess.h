#pragma once

// The scripted sync server of the controller's tests in a child process: the benchmark's
// own program run again with ServeOption. Its work then does not stall the client's event
// loop, and its copy of the data does not count in the client's memory.

#include "sync/ScriptedSyncServer.h"

#include "CaCertificateLoader.h"
#include "misc/HostPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

namespace bench {

inline constexpr char ServeOption[] = "--serve-scripted-sync";

inline bool isServeRun(int argc, char **argv)
{
    return argc > 1 && std::strcmp(argv[1], ServeOption) == 0;
}

// The child's main: fills the server, prints its port, then serves until it is stopped;
// it also ends with its parent.
inline int serveScriptedSync(int argc, char **argv,
                             const std::function<void(controller_test::ScriptedSyncServer &)> &fill)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication application(argc, argv);
    controller_test::ScriptedSyncServer server;
    if (!server.isListening())
        return 1;
    fill(server);
    std::printf("port %d\n", int(server.peer().port()));
    std::fflush(stdout);
    return application.exec();
}

// The parent's handle: starts the child and stops it when destroyed.
class ScriptedServerProcess
{
public:
    ScriptedServerProcess()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ServeOption)});
        QByteArray output;
        QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning && !output.contains('\n')) {
            m_process.waitForReadyRead(100);
            output += m_process.readAllStandardOutput();
        }
        if (output.startsWith("port "))
            m_port = quint16(output.mid(5).trimmed().toUInt());
        // The child wrote its CA certificate into the user's folder, which this process trusts.
        CaCertificateLoader::loadExtraCaCertificates();
    }

    ~ScriptedServerProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    ScriptedServerProcess(const ScriptedServerProcess &) = delete;
    ScriptedServerProcess &operator=(const ScriptedServerProcess &) = delete;

    bool isListening() const { return m_port != 0; }
    HostPort hostPort() const { return HostPort(QStringLiteral("localhost"), m_port); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace bench
