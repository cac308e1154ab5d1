#pragma once

#include <QByteArray>
#include <QString>

// The CA certificate and private key (PEM) of the server's self-signed certificate.
class SelfSignedSslCertificateOptions
{
public:
    SelfSignedSslCertificateOptions() = default;
    SelfSignedSslCertificateOptions(const QByteArray &caCertificateInPem, const QByteArray &privateKeyInPem);

    bool isNull() const { return m_isNull; }
    const QByteArray &caCertificateInPem() const { return m_caCertificateInPem; }
    const QByteArray &privateKeyInPem() const { return m_privateKeyInPem; }

    QByteArray toByteArray() const;
    static SelfSignedSslCertificateOptions fromByteArray(const QByteArray &bytes);

    // Certificate and key appear by their length only.
    QString toString() const;

private:
    bool m_isNull = true;
    QByteArray m_caCertificateInPem;
    QByteArray m_privateKeyInPem;
};
