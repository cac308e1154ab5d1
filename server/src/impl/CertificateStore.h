#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace ombrix_server_impl {

// The server's own certificate authority and its localhost certificate, made with the
// OpenSSL library at the first start and kept in <data folder>/tls: "ca.crt", "ca.key",
// "server.crt" and "server.key" (keys readable by the owner only).
class CertificateStore
{
public:
    struct Credentials
    {
        QSslCertificate caCertificate;
        QSslCertificate certificate;
        QSslKey key;
    };

    explicit CertificateStore(const QString &folder);

    // Loads the files, making whatever is missing (a new CA invalidates the old server
    // certificate, which is then made again).
    bool ensure(Credentials *credentials, QString *errorText);

    QString caCertificatePath() const;

    // Copies the CA certificate (never the key) to the clients' trust folder under a
    // name derived from its fingerprint; returns the written path or an empty string.
    static QString exportCaCertificate(const QSslCertificate &caCertificate, const QString &trustFolder,
                                       QString *errorText);

private:
    QString m_folder;
};

} // namespace ombrix_server_impl
