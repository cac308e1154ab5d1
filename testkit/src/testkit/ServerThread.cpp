/*
 * Hosts a server on a thread of its own by sending blocking calls to a context object that lives
 * there, so the server is created, used and deleted on that one thread.
 */
#include "testkit/ServerThread.h"

#include <openssl/crypto.h>

namespace testkit {

void endOpenSslOfThisThread()
{
    OPENSSL_thread_stop();
}

ServerThread::ServerThread(const ombrix_server::ServerOptions &options)
{
    m_thread.setObjectName(QStringLiteral("ombrix-server"));
    m_thread.start();
    m_context.moveToThread(&m_thread);
    // Blocking makes the captures by reference valid and the results readable afterwards. Calling
    // this way from the server's own thread would deadlock.
    QMetaObject::invokeMethod(
        &m_context,
        [&] {
            m_server = new ombrix_server::Server(options);
            m_running = m_server->start(&m_errorText);
            m_port = m_server->port();
        },
        Qt::BlockingQueuedConnection);
}

ServerThread::~ServerThread()
{
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            delete m_server;
            m_server = nullptr;
            endOpenSslOfThisThread();
        },
        Qt::BlockingQueuedConnection);
    // The event loop may end only now, since it had to run the deletion above.
    m_thread.quit();
    m_thread.wait();
}

void ServerThread::onServerThread(const std::function<void(ombrix_server::Server &)> &function)
{
    QMetaObject::invokeMethod(
        &m_context,
        [&] {
            if (m_server)
                function(*m_server);
        },
        Qt::BlockingQueuedConnection);
}

} // namespace testkit
