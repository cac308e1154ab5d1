/*
 * Serves scripted HTTP or HTTPS answers on loopback and records what was asked. A new connection
 * gets its handlers, its bytes gather in a buffer of its own until the blank line that ends the
 * head, and the path then selects the response. Paths and headers are recorded before the answer,
 * so unknown and stalled requests show up as well. It works through signals on its thread's event
 * loop, so a client that blocks that thread gets no answer.
 */
#include "testkit/HttpServer.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace testkit {

namespace {

// Requests larger than this are dropped; the server only ever reads GET heads.
constexpr qsizetype kMaxRequestHead = 64 * 1024;

} // namespace

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free one, which port() reports afterwards.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

HttpServer::HttpServer(const QSslCertificate &certificate, const QSslKey &privateKey, QObject *parent)
    : QObject(parent)
    , m_isTls(true)
{
    auto *server = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(privateKey);
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    m_server = server;
    m_server->listen(QHostAddress::LocalHost, 0);
    // Reported once the handshake is over.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &HttpServer::onNewConnection);
}

HttpServer::~HttpServer() = default;

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

QUrl HttpServer::url(const QByteArray &path) const
{
    if (m_isTls)
        return QUrl(QStringLiteral("https://localhost:%1%2").arg(port()).arg(QString::fromLatin1(path)));
    // The path goes in last because arg() would take an escape such as %20 in it for a place
    // marker. It has to begin with a slash, as it directly follows the port.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QString::fromLatin1(path)));
}

void HttpServer::route(const QByteArray &path, const Response &response)
{
    // Paths are compared byte for byte with the request line, query included: a route for "/a"
    // does not answer "/a?x=1". A second route for a path replaces the first.
    m_routes.insert(path, response);
}

void HttpServer::redirect(const QByteArray &path, const QByteArray &location)
{
    Response response;
    response.status = 302;
    response.reason = "Found";
    response.headers.append(std::pair<QByteArray, QByteArray>("Location", location));
    m_routes.insert(path, response);
}

int HttpServer::requestCount(const QByteArray &path) const
{
    return int(m_paths.count(path));
}

QHash<QByteArray, QByteArray> HttpServer::lastRequestHeaders(const QByteArray &path) const
{
    return m_headers.value(path);
}

void HttpServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the loop takes them until none is
    // left.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffer goes with its socket, so a later socket at the same address cannot
            // inherit old bytes.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // A TLS socket may hold the request already when it is handed over.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void HttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // The head may arrive in pieces, and until its end is there the bytes just wait for the next
    // readyRead.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // The limit of 65536 bytes applies to a head with no end yet. abort() emits disconnected
        // at once, which removes the entry that buffer refers to, so buffer must not be used after
        // it.
        if (buffer.size() > kMaxRequestHead)
            socket->abort();
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // Bytes after the head, such as a request body, are dropped here.
    buffer.clear();
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // The second word of "GET /a HTTP/1.1" is "/a". value() gives an empty path instead of failing
    // when the line is too short.
    const QByteArray path = requestLine.value(1);
    m_paths.append(path);
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    m_headers.insert(path, headers);

    Response response;
    if (m_routes.contains(path)) {
        response = m_routes.value(path);
    } else {
        response.status = 404;
        response.reason = "Not Found";
        response.body = "not found";
    }
    if (response.stall)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    for (const auto &[name, value] : std::as_const(response.headers))
        head += name + ": " + value + "\r\n";
    // States the length of the whole body even when it is sent in two parts.
    if (response.sendContentLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // A split at or past the end leaves no second part, so the body goes out in one.
    // disconnectFromHost() still sends what is waiting before it closes.
    if (response.splitBodyAt < 0 || response.splitBodyAt >= response.body.size()) {
        socket->write(response.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(response.body.left(response.splitBodyAt));
    // Hands the first part to the system now, apart from the rest: "abcdef" split at 3 goes out as
    // "abc" and later "def". A split at 0 sends just the head first.
    socket->flush();
    // With the socket as context, the timer's call is dropped if the client leaves and the socket
    // is deleted first.
    QTimer::singleShot(100, socket, [socket, rest = response.body.mid(response.splitBodyAt)] {
        socket->write(rest);
        socket->disconnectFromHost();
    });
}

} // namespace testkit
