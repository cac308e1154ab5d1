#pragma once

#include <QAbstractSocket>
#include <QList>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslError>
#include <QString>

class QAuthenticator;
class QNetworkRequest;
class QSslPreSharedKeyAuthenticator;
class QUrl;

// Texts of Qt Network's enums and objects for logs and error messages. Credentials never
// appear: authenticators show nothing, proxies show "******" for a password.
class NetworkToStringHelper
{
public:
    NetworkToStringHelper() = delete;

    static QString name(QNetworkReply::NetworkError error);
    static QString name(QAbstractSocket::SocketError error);
    static QString name(QAbstractSocket::SocketState state);
    static QString name(QSslError::SslError error);
    static QString name(QNetworkProxy::ProxyType type);
    static QString name(QNetworkInformation::Reachability reachability);

    // The part after the last "::".
    static QString toShortEnumValueName(const QString &name);
    static QString shortName(QAbstractSocket::SocketError error);
    // One English sentence per socket error.
    static QString description(QAbstractSocket::SocketError error);

    static QString toString(const QAuthenticator *authenticator);
    static QString toString(const QSslPreSharedKeyAuthenticator *authenticator);
    static QString toString(const QUrl &url);
    static QString toString(const QSslError &error);
    static QString toString(const QList<QSslError> &errors);
    static QString toString(const QNetworkProxy &proxy);
    static QString toString(const QNetworkRequest &request);
    static QString toString(const QNetworkReply *reply);
    static QString toNetworkErrorString(const QString &message, const QNetworkReply *reply);
    static QString toNetworkErrorString(const QNetworkReply *reply);
};
