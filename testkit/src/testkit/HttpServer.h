#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>

#include <utility>

class QTcpServer;
class QTcpSocket;

namespace testkit {

// A loopback HTTP/1.1 server on 127.0.0.1 and a port the system picks, answering GET
// requests from a table of scripted responses by path (404 for paths not in it). Every
// answer closes its connection. Lives on the thread that creates it. Given a certificate
// and its key it speaks HTTPS instead (clients must trust the certificate's issuer).
class HttpServer : public QObject
{
    Q_OBJECT

public:
    struct Response
    {
        int status = 200;
        QByteArray reason = "OK";
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Off: no Content-Length; the body ends when the connection closes.
        bool sendContentLength = true;
        // Keeps the connection open without answering.
        bool stall = false;
        // At or above 0: the first that many body bytes go out, the rest 100 ms later, so
        // the client reads the body in two parts.
        qsizetype splitBodyAt = -1;
    };

    explicit HttpServer(QObject *parent = nullptr);
    HttpServer(const QSslCertificate &certificate, const QSslKey &privateKey, QObject *parent = nullptr);
    ~HttpServer() override;

    quint16 port() const;
    // http://127.0.0.1, or https://localhost (the name the test certificates carry).
    QUrl url(const QByteArray &path) const;

    void route(const QByteArray &path, const Response &response);
    // A 302 to the given location.
    void redirect(const QByteArray &path, const QByteArray &location);

    // Requests received for a path (query included), and all request paths in order.
    int requestCount(const QByteArray &path) const;
    QList<QByteArray> requestPaths() const { return m_paths; }
    // The header lines of the last request for a path, lower-case names.
    QHash<QByteArray, QByteArray> lastRequestHeaders(const QByteArray &path) const;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);

    QTcpServer *m_server;
    bool m_isTls = false;
    QHash<QByteArray, Response> m_routes;
    QList<QByteArray> m_paths;
    QHash<QByteArray, QHash<QByteArray, QByteArray>> m_headers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace testkit
