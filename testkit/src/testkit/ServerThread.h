#pragma once

#include "Server.h"
#include "ServerOptions.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

namespace testkit {

// The local server inside another program, as a benchmark embeds it: on a thread of
// its own, made, started and deleted there through blocking queued calls, with the
// options as given (the system's clock unless they name one). Deleting it deletes the
// server on its thread and then ends the thread, whenever that happens: also from a
// static destructor at the end of the program, while clients of the program still
// have connections to it.
class ServerThread
{
public:
    explicit ServerThread(const ombrix_server::ServerOptions &options);
    ~ServerThread();
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    bool isRunning() const { return m_running; }
    QString errorText() const { return m_errorText; }
    quint16 port() const { return m_port; }

    // Runs the function with the server on the server's thread and waits for it.
    void onServerThread(const std::function<void(ombrix_server::Server &)> &function);

private:
    QThread m_thread;
    // Lives on the server's thread; a plain object ends with its thread's last events.
    QObject m_context;
    ombrix_server::Server *m_server = nullptr;
    bool m_running = false;
    QString m_errorText;
    quint16 m_port = 0;
};

// Frees the calling thread's own OpenSSL state (its random generators, its error queue)
// while the thread still runs; for a server's thread once its server is gone. The system
// frees it only as the thread ends, after QThread::wait() has returned, which at the end
// of a test program may come after the leak check.
void endOpenSslOfThisThread();

} // namespace testkit
