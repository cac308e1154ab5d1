#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class HostPort;
class LoginlessRequestSender;
class ProxySettings;

namespace client_server_protocol {
class Request;
class Response;
} // namespace client_server_protocol

// Sends one request without login (a connection of its own to the host and port) and
// covers its parent with a spinner meanwhile. An answer is passed on at once; a failed
// connection or a time-out is explained in an opaque view and passed on when the user
// acknowledges it. Deletes itself when done; deleting it earlier drops the request
// silently.
class LoginlessRequestOverlay : public QWidget
{
    Q_OBJECT

public:
    // The parent is required.
    LoginlessRequestOverlay(const client_server_protocol::Request &request, const HostPort &hostPort,
                            const ProxySettings &proxySettings, QWidget *parent);
    ~LoginlessRequestOverlay() override;

signals:
    // Once: the response and an empty text, or null and the error text. The response is
    // valid only during the emission.
    void finished(const client_server_protocol::Response *response, const QString &errorText);

public slots:
    void onFinished(const client_server_protocol::Response *response, const QString &errorText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void clearView();
    void buildProgressView();
    void buildErrorView(const QString &errorText);
    void adjustGeometry();

    QColor m_backgroundColor;
};
