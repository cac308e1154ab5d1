/*
 * Turns the errors of a failed connection attempt into one text for the user. Only the last error
 * counts: its name selects the text, and a failed TLS handshake is looked at further through its
 * certificate errors. The address shown is the one the error carries, or else the server that was
 * asked for.
 */
#include "impl/ConnectionFailureReason.h"

#include "CaCertificateLoader.h"
#include "impl/Msg.h"

#include <QDir>

namespace user_login_dialog_impl {

namespace {

using SslError = QSslError::SslError;

// The verification errors an organisation's own CA, once trusted, would cure.
bool isUntrustedIssuer(SslError error)
{
    switch (error) {
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::CertificateUntrusted:
    case QSslError::InvalidCaCertificate:
        return true;
    default:
        return false;
    }
}

// A certificate that is not valid yet counts as well, so both cases lead to the same text.
bool isOutOfDate(SslError error)
{
    return error == QSslError::CertificateExpired || error == QSslError::CertificateNotYetValid;
}

// Each loop goes through the whole list before the next begins, so the rank of a cause decides and
// not its position: a self-signed certificate listed before an expired one still gives the text
// about expiry.
QString tlsReason(const TcpConnectionError &error, const QString &where)
{
    const QList<SslError> &sslErrors = error.sslErrors();
    // A wrong date spoils every other check; a wrong name is the user's to mend.
    for (SslError sslError : sslErrors) {
        if (isOutOfDate(sslError))
            return Msg::reason_certificate_expired();
    }
    for (SslError sslError : sslErrors) {
        if (isUntrustedIssuer(sslError))
            return Msg::reason_untrusted_certificate().arg(
                QDir::toNativeSeparators(CaCertificateLoader::userCaCertificatesFolder()));
    }
    if (sslErrors.contains(QSslError::HostNameMismatch))
        return Msg::reason_host_name_mismatch().arg(error.hostPort().host());
    return Msg::reason_tls_failed().arg(where);
}

} // namespace

QString ConnectionFailureReason::text(const QList<TcpConnectionError> &errors, const HostPort &server)
{
    const QString serverText = server.host() + u':' + QString::number(server.port());
    if (errors.isEmpty())
        return Msg::reason_no_answer().arg(serverText);
    // With a refusal followed by a timeout, the text is the one for no answer, at the address of
    // the timeout.
    const TcpConnectionError &error = errors.last();
    const QString where = error.hostPort().isNull()
                              ? serverText
                              : error.hostPort().host() + u':' + QString::number(error.hostPort().port());
    const QString &name = error.errorName();
    if (name == QLatin1String("ConnectionRefused"))
        return Msg::reason_refused().arg(where);
    // Looking up a name involves no port, so only the host is shown.
    if (name == QLatin1String("HostNotFound"))
        return Msg::reason_host_not_found().arg(error.hostPort().isNull() ? server.host() : error.hostPort().host());
    if (name == QLatin1String("SocketTimeout"))
        return Msg::reason_no_answer().arg(where);
    if (name == QLatin1String("RemoteHostClosed") || name == QLatin1String("BrokenStream"))
        return Msg::reason_closed().arg(where);
    if (name == QLatin1String("Network"))
        return Msg::reason_network();
    // Matches by prefix, so the different proxy errors share one text.
    if (name.startsWith(QLatin1String("Proxy")))
        return Msg::reason_proxy();
    if (name == QLatin1String("SslHandshakeFailed"))
        return tlsReason(error, where);
    return Msg::reason_other().arg(where);
}

} // namespace user_login_dialog_impl
