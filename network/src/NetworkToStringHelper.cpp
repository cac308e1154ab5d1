/*
 * Builds log and error texts from Qt Network values. Enum names come from Qt's meta-object data
 * or, for proxy types, from a table written by hand; socket errors also have a table of sentences.
 * The object texts nest: a list contains the text of each error, a reply contains its request, and
 * toNetworkErrorString() puts a message and a short reason ahead of the reply. The pointer
 * overloads accept null and print "nullptr".
 */
#include "NetworkToStringHelper.h"

#include "NetworkUtil.h"

#include <QAuthenticator>
#include <QMetaEnum>
#include <QNetworkRequest>
#include <QSslPreSharedKeyAuthenticator>
#include <QUrl>

namespace {

// Enum must be registered with Qt's meta-object system, or fromType() does not compile. The meta
// key is the bare enumerator, so the caller supplies the qualification: ConnectedState with
// "QAbstractSocket::" gives "QAbstractSocket::ConnectedState". A value that is no enumerator gives
// `outside` alone, without the prefix.
template<typename Enum>
QString metaEnumName(Enum value, const char *prefix, const QString &outside)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(int(value));
    // valueToKey() returns null for an unknown value; without this test the result would be the
    // bare prefix.
    if (!key)
        return outside;
    return QString::fromLatin1(prefix) + QString::fromLatin1(key);
}

// QNetworkProxy has no meta-object, so metaEnumName() cannot serve ProxyType and its names are
// listed by hand.
struct ProxyTypeName
{
    QNetworkProxy::ProxyType type;
    const char *name;
};

constexpr ProxyTypeName kProxyTypeNames[] = {
    {QNetworkProxy::DefaultProxy, "DefaultProxy"},   {QNetworkProxy::Socks5Proxy, "Socks5Proxy"},
    {QNetworkProxy::NoProxy, "NoProxy"},             {QNetworkProxy::HttpProxy, "HttpProxy"},
    {QNetworkProxy::HttpCachingProxy, "HttpCachingProxy"}, {QNetworkProxy::FtpCachingProxy, "FtpCachingProxy"},
};

// Plain char pointers let the table be built at compile time; a QString is made just for the row
// that is found.
struct SocketErrorDescription
{
    QAbstractSocket::SocketError error;
    const char *text;
};

// Rows are found by value, so their order is free. The texts are read as Latin-1, so characters
// outside it cannot be used here.
constexpr SocketErrorDescription kSocketErrorDescriptions[] = {
    {QAbstractSocket::ConnectionRefusedError, "The connection was refused by the peer (or timed out)."},
    {QAbstractSocket::RemoteHostClosedError,
     "The remote host closed the connection. Note that the client socket (i.e., this socket) will be closed after "
     "the remote close notification has been sent."},
    {QAbstractSocket::HostNotFoundError, "The host address was not found."},
    {QAbstractSocket::SocketAccessError,
     "The socket operation failed because the application lacked the required privileges."},
    {QAbstractSocket::SocketResourceError, "The local system ran out of resources (e.g., too many sockets)."},
    {QAbstractSocket::SocketTimeoutError, "The socket operation timed out."},
    {QAbstractSocket::DatagramTooLargeError,
     "The datagram was larger than the operating system's limit (which can be as low as 8192 bytes)."},
    {QAbstractSocket::NetworkError,
     "An error occurred with the network (e.g., the network cable was accidentally plugged out)."},
    {QAbstractSocket::AddressInUseError,
     "The address specified to QAbstractSocket::bind() is already in use and was set to be exclusive."},
    {QAbstractSocket::SocketAddressNotAvailableError,
     "The address specified to QAbstractSocket::bind() does not belong to the host."},
    {QAbstractSocket::UnsupportedSocketOperationError,
     "The requested socket operation is not supported by the local operating system (e.g., lack of IPv6 support)."},
    {QAbstractSocket::UnfinishedSocketOperationError,
     "Used by QAbstractSocketEngine only, The last operation attempted has not finished yet (still in progress in "
     "the background)."},
    {QAbstractSocket::ProxyAuthenticationRequiredError,
     "The socket is using a proxy, and the proxy requires authentication."},
    {QAbstractSocket::SslHandshakeFailedError,
     "The SSL/TLS handshake failed, so the connection was closed (only used in QSslSocket)"},
    {QAbstractSocket::ProxyConnectionRefusedError,
     "Could not contact the proxy server because the connection to that server was denied"},
    {QAbstractSocket::ProxyConnectionClosedError,
     "The connection to the proxy server was closed unexpectedly (before the connection to the final peer was "
     "established)"},
    {QAbstractSocket::ProxyConnectionTimeoutError,
     "The connection to the proxy server timed out or the proxy server stopped responding in the authentication "
     "phase."},
    {QAbstractSocket::ProxyNotFoundError,
     "The proxy address set with setProxy() (or the application proxy) was not found."},
    {QAbstractSocket::ProxyProtocolError,
     "The connection negotiation with the proxy server failed, because the response from the proxy server could "
     "not be understood."},
    {QAbstractSocket::OperationError,
     "An operation was attempted while the socket was in a state that did not permit it."},
    {QAbstractSocket::SslInternalError,
     "The SSL library being used reported an internal error. This is probably the result of a bad installation or "
     "misconfiguration of the library."},
    {QAbstractSocket::SslInvalidUserDataError,
     "Invalid data (certificate, key, cypher, etc.) was provided and its use resulted in an error in the SSL "
     "library."},
    {QAbstractSocket::TemporaryError,
     "A temporary error occurred (e.g., operation would block and socket is non-blocking)."},
    {QAbstractSocket::UnknownSocketError, "An unidentified error occurred."},
};

} // namespace

// The name has no class prefix, unlike those of the socket enums, and is used that way in the
// reply texts below.
QString NetworkToStringHelper::name(QNetworkReply::NetworkError error)
{
    return metaEnumName(error, "", QString::number(int(error)));
}

// The prefix tells these names apart from equally named ones of other enums: QNetworkReply has a
// ConnectionRefusedError too. shortName() takes it off again.
QString NetworkToStringHelper::name(QAbstractSocket::SocketError error)
{
    return metaEnumName(error, "QAbstractSocket::", QString::number(int(error)));
}

QString NetworkToStringHelper::name(QAbstractSocket::SocketState state)
{
    return metaEnumName(state, "QAbstractSocket::", QString::number(int(state)));
}

QString NetworkToStringHelper::name(QSslError::SslError error)
{
    return metaEnumName(error, "", QString::number(int(error)));
}

// A type without a row gives its number, the same fallback as the meta-object names have.
QString NetworkToStringHelper::name(QNetworkProxy::ProxyType type)
{
    for (const ProxyTypeName &entry : kProxyTypeNames) {
        if (entry.type == type)
            return QString::fromLatin1(entry.name);
    }
    return QString::number(int(type));
}

// An unknown value gives an empty text here, not a number as in the other overloads, so a caller
// can test for it with isEmpty().
QString NetworkToStringHelper::name(QNetworkInformation::Reachability reachability)
{
    return metaEnumName(reachability, "QNetworkInformation::Reachability::", QString());
}

QString NetworkToStringHelper::toShortEnumValueName(const QString &name)
{
    // The last "::" counts because a name can be qualified more than once:
    // "QNetworkInformation::Reachability::Online" gives "Online".
    const qsizetype index = name.lastIndexOf(QLatin1String("::"));
    // The 2 skips the colons themselves. A text without "::" is returned whole, so the number that
    // name() gives for an unknown value survives.
    return index < 0 ? name : name.mid(index + 2);
}

QString NetworkToStringHelper::shortName(QAbstractSocket::SocketError error)
{
    return toShortEnumValueName(name(error));
}

// A code without a row is not logged as a problem; the caller gets its number as text.
QString NetworkToStringHelper::description(QAbstractSocket::SocketError error)
{
    for (const SocketErrorDescription &entry : kSocketErrorDescriptions) {
        if (entry.error == error)
            return QString::fromLatin1(entry.text);
    }
    return QString::number(int(error));
}

QString NetworkToStringHelper::toString(const QAuthenticator *authenticator)
{
    if (!authenticator)
        return QStringLiteral("nullptr");
    // The brackets stay empty on purpose: user name, password and realm are not written to the
    // text.
    return QStringLiteral("QAuthenticator[]");
}

QString NetworkToStringHelper::toString(const QSslPreSharedKeyAuthenticator *authenticator)
{
    if (!authenticator)
        return QStringLiteral("nullptr");
    // Just the length of the identity is shown: one of 12 bytes prints "identity=12". The key is
    // not mentioned.
    return QStringLiteral("QSslPreSharedKeyAuthenticator[identity=%1]").arg(authenticator->identity().size());
}

QString NetworkToStringHelper::toString(const QUrl &url)
{
    // toDisplayString() drops a password from the user-info part, which QUrl::toString() would
    // keep by default.
    return QStringLiteral("QUrl[") + url.toDisplayString() + QLatin1Char(']');
}

QString NetworkToStringHelper::toString(const QSslError &error)
{
    return QStringLiteral("QSslError[error=") + name(error.error()) + QStringLiteral(", errorString=")
           + error.errorString() + QLatin1Char(']');
}

// An empty list gives "{}", two errors give "{QSslError[...], QSslError[...]}".
QString NetworkToStringHelper::toString(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts.append(toString(error));
    return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString NetworkToStringHelper::toString(const QNetworkProxy &proxy)
{
    // An empty password prints as nothing and a set one as six asterisks whatever its length, so
    // the text tells whether there is one but not how long it is.
    return QStringLiteral("QNetworkProxy[type=") + name(proxy.type()) + QStringLiteral(", hostName=")
           + proxy.hostName() + QStringLiteral(", port=") + QString::number(uint(proxy.port()))
           + QStringLiteral(", user=") + proxy.user() + QStringLiteral(", password=")
           + (proxy.password().isEmpty() ? QString() : QStringLiteral("******")) + QLatin1Char(']');
}

QString NetworkToStringHelper::toString(const QNetworkRequest &request)
{
    QString text = QStringLiteral("QNetworkRequest[");
    // The test comes first because networkRequestId() returns 0 both for a missing id and for a
    // counter that has wrapped to 0. A request tagged 3 starts with "QNetworkRequest[id=3, ", an
    // untagged one directly with its url.
    if (NetworkUtil::hasNetworkRequestId(request))
        text += QStringLiteral("id=") + QString::number(NetworkUtil::networkRequestId(request)) + QStringLiteral(", ");
    return text + QStringLiteral("url=") + request.url().toDisplayString() + QLatin1Char(']');
}

QString NetworkToStringHelper::toString(const QNetworkReply *reply)
{
    if (!reply)
        return QStringLiteral("nullptr");
    QString text = QStringLiteral("QNetworkReply[request=") + toString(reply->request());
    // A reply without an error ends after its request, which keeps the text of successful replies
    // short.
    if (reply->error() != QNetworkReply::NoError)
        text += QStringLiteral(", error=") + name(reply->error()) + QStringLiteral(", errorString=")
                + reply->errorString();
    return text + QLatin1Char(']');
}

// The result depends on which arguments are present. Message "Upload" and a reply give
// "NETWORK_ERROR: Upload; ", the error string, the error name and then the reply text. The same
// message with a null reply gives "NETWORK_ERROR: Upload; nullptr". With an empty message the
// prefix is followed directly by the reply text.
QString NetworkToStringHelper::toNetworkErrorString(const QString &message, const QNetworkReply *reply)
{
    QString text = QStringLiteral("NETWORK_ERROR: ");
    // The reply must be tested here because this branch dereferences it; toString() at the end
    // handles null itself.
    if (!message.isEmpty() && reply)
        text += message + QStringLiteral("; ") + reply->errorString() + QStringLiteral("; ") + name(reply->error())
                + QStringLiteral("; ");
    else if (!message.isEmpty())
        text += message + QStringLiteral("; ");
    return text + toString(reply);
}

QString NetworkToStringHelper::toNetworkErrorString(const QNetworkReply *reply)
{
    // The empty message skips both branches, so the reason appears just once, inside the reply
    // text.
    return toNetworkErrorString(QString(), reply);
}
