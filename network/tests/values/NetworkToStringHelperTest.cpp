#include "NetworkToStringHelper.h"
#include "NetworkUtil.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslPreSharedKeyAuthenticator>
#include <QUrl>

#include <gtest/gtest.h>

using H = NetworkToStringHelper;

TEST(NetworkToStringHelperTest, EnumeratorNamesAndValuesOutside)
{
    EXPECT_EQ(H::name(QNetworkReply::ContentAccessDenied), QStringLiteral("ContentAccessDenied"));
    EXPECT_EQ(H::name(QNetworkReply::UnknownServerError), QStringLiteral("UnknownServerError"));
    EXPECT_EQ(H::name(QNetworkReply::NetworkError(12345)), QStringLiteral("12345"));
    EXPECT_EQ(H::name(QAbstractSocket::SocketTimeoutError), QStringLiteral("QAbstractSocket::SocketTimeoutError"));
    EXPECT_EQ(H::name(QAbstractSocket::UnknownSocketError), QStringLiteral("QAbstractSocket::UnknownSocketError"));
    EXPECT_EQ(H::name(QAbstractSocket::SocketError(23)), QStringLiteral("23"));
    EXPECT_EQ(H::name(QAbstractSocket::ConnectedState), QStringLiteral("QAbstractSocket::ConnectedState"));
    EXPECT_EQ(H::name(QAbstractSocket::SocketState(7)), QStringLiteral("7"));
    EXPECT_EQ(H::name(QSslError::HostNameMismatch), QStringLiteral("HostNameMismatch"));
    EXPECT_EQ(H::name(QSslError::OcspSigRequred), QStringLiteral("OcspSigRequred"));
    EXPECT_EQ(H::name(QSslError::UnspecifiedError), QStringLiteral("UnspecifiedError"));
    EXPECT_EQ(H::name(QSslError::SslError(37)), QStringLiteral("37"));
    EXPECT_EQ(H::name(QNetworkProxy::Socks5Proxy), QStringLiteral("Socks5Proxy"));
    EXPECT_EQ(H::name(QNetworkProxy::FtpCachingProxy), QStringLiteral("FtpCachingProxy"));
    EXPECT_EQ(H::name(QNetworkProxy::ProxyType(7)), QStringLiteral("7"));
    EXPECT_EQ(H::name(QNetworkInformation::Reachability::Online),
              QStringLiteral("QNetworkInformation::Reachability::Online"));
    EXPECT_EQ(H::name(QNetworkInformation::Reachability(7)), QString());
}

TEST(NetworkToStringHelperTest, ShortNamesAndDescriptions)
{
    EXPECT_EQ(H::toShortEnumValueName(QStringLiteral("NoColons")), QStringLiteral("NoColons"));
    EXPECT_EQ(H::toShortEnumValueName(QStringLiteral("a::b::c")), QStringLiteral("c"));
    EXPECT_EQ(H::shortName(QAbstractSocket::HostNotFoundError), QStringLiteral("HostNotFoundError"));
    EXPECT_EQ(H::shortName(QAbstractSocket::UnknownSocketError), QStringLiteral("UnknownSocketError"));
    EXPECT_EQ(H::shortName(QAbstractSocket::SocketError(99)), QStringLiteral("99"));
    EXPECT_EQ(H::description(QAbstractSocket::ConnectionRefusedError),
              QStringLiteral("The connection was refused by the peer (or timed out)."));
    EXPECT_EQ(H::description(QAbstractSocket::SslHandshakeFailedError),
              QStringLiteral("The SSL/TLS handshake failed, so the connection was closed (only used in QSslSocket)"));
    EXPECT_EQ(H::description(QAbstractSocket::UnknownSocketError), QStringLiteral("An unidentified error occurred."));
    EXPECT_EQ(H::description(QAbstractSocket::SocketError(23)), QStringLiteral("23"));
    // Every enumerator has its own sentence.
    for (int value = -1; value <= 22; ++value)
        EXPECT_NE(H::description(QAbstractSocket::SocketError(value)), QString::number(value)) << value;
}

TEST(NetworkToStringHelperTest, ObjectTextsHideCredentials)
{
    EXPECT_EQ(H::toString(static_cast<const QAuthenticator *>(nullptr)), QStringLiteral("nullptr"));
    QAuthenticator authenticator;
    authenticator.setUser(QStringLiteral("bob"));
    authenticator.setPassword(QStringLiteral("pw"));
    EXPECT_EQ(H::toString(&authenticator), QStringLiteral("QAuthenticator[]"));

    QSslPreSharedKeyAuthenticator psk;
    psk.setIdentity("abcd");
    EXPECT_EQ(H::toString(&psk), QStringLiteral("QSslPreSharedKeyAuthenticator[identity=4]"));

    EXPECT_EQ(H::toString(QUrl(QStringLiteral("https://user:secret@example.org/x"))),
              QStringLiteral("QUrl[https://user@example.org/x]"));

    EXPECT_EQ(H::toString(QList<QSslError>()), QStringLiteral("{}"));
    const QSslError error(QSslError::HostNameMismatch);
    EXPECT_EQ(H::toString(QList<QSslError>{error, error}),
              QStringLiteral("{QSslError[error=HostNameMismatch, errorString=") + error.errorString()
                  + QStringLiteral("], QSslError[error=HostNameMismatch, errorString=") + error.errorString()
                  + QStringLiteral("]}"));

    EXPECT_EQ(H::toString(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("proxy"), 1080,
                                        QStringLiteral("carol"))),
              QStringLiteral("QNetworkProxy[type=Socks5Proxy, hostName=proxy, port=1080, user=carol, password=]"));
    EXPECT_EQ(H::toString(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("proxy"), 1080,
                                        QStringLiteral("carol"), QStringLiteral("a-very-long-password"))),
              QStringLiteral("QNetworkProxy[type=Socks5Proxy, hostName=proxy, port=1080, user=carol, "
                             "password=******]"));
}

TEST(NetworkToStringHelperTest, RequestIdsAndReplyTexts)
{
    QNetworkRequest untagged(QUrl(QStringLiteral("http://example.org/")));
    EXPECT_FALSE(NetworkUtil::hasNetworkRequestId(untagged));
    EXPECT_EQ(NetworkUtil::networkRequestId(untagged), 0);
    EXPECT_EQ(H::toString(untagged), QStringLiteral("QNetworkRequest[url=http://example.org/]"));

    // The process's first tag is 1; the 65536th wraps to 0 but still counts as tagged.
    QNetworkRequest first(QUrl(QStringLiteral("http://example.org/a")));
    NetworkUtil::setNetworkRequestId(&first);
    EXPECT_EQ(NetworkUtil::networkRequestId(first), 1);
    EXPECT_EQ(H::toString(first), QStringLiteral("QNetworkRequest[id=1, url=http://example.org/a]"));
    QNetworkRequest other(QUrl(QStringLiteral("http://example.org/b")));
    for (int i = 2; i <= 65536; ++i)
        NetworkUtil::setNetworkRequestId(&other);
    EXPECT_TRUE(NetworkUtil::hasNetworkRequestId(other));
    EXPECT_EQ(NetworkUtil::networkRequestId(other), 0);

    EXPECT_EQ(H::toString(static_cast<const QNetworkReply *>(nullptr)), QStringLiteral("nullptr"));
    EXPECT_EQ(H::toNetworkErrorString(static_cast<const QNetworkReply *>(nullptr)),
              QStringLiteral("NETWORK_ERROR: nullptr"));
}
