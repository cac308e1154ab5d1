/*
 * Serializes a certificate and key pair to an ArgList blob and back, with null kept as a state of
 * its own. toByteArray() writes null as an empty array and fromByteArray() maps an empty array
 * back to null, so the null state survives the round trip. A blob that cannot be read also gives
 * null, after its error is logged.
 */
#include "SelfSignedSslCertificateOptions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

// Gives a non-null object even when both arrays are empty.
SelfSignedSslCertificateOptions::SelfSignedSslCertificateOptions(const QByteArray &caCertificateInPem,
                                                                 const QByteArray &privateKeyInPem)
    : m_isNull(false)
    , m_caCertificateInPem(caCertificateInPem)
    , m_privateKeyInPem(privateKeyInPem)
{
}

QByteArray SelfSignedSslCertificateOptions::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    ArgList args;
    // Fields are read back by position, certificate first. Both are byte arrays, so swapping them
    // on one side only would raise no read error.
    args.appendByteArray(m_caCertificateInPem);
    args.appendByteArray(m_privateKeyInPem);
    return args.data();
}

SelfSignedSslCertificateOptions SelfSignedSslCertificateOptions::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return SelfSignedSslCertificateOptions();
    ArgReader reader(bytes);
    const QByteArray certificate = reader.nextByteArray();
    const QByteArray privateKey = reader.nextByteArray();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return SelfSignedSslCertificateOptions();
    }
    return SelfSignedSslCertificateOptions(certificate, privateKey);
}

QString SelfSignedSslCertificateOptions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_caCertificateInPem.size()", QString::number(m_caCertificateInPem.size()));
    helper.append("m_privateKeyInPem.size()", QString::number(m_privateKeyInPem.size()));
    return helper.toString();
}
