/*
 * Stores a set of push credentials, packs it into bytes and restores it, and prints it with the
 * two keys reduced to lengths. The null object maps to an empty byte array and back. Any other
 * object is written as seven strings without names, so position alone tells the reader which field
 * is which.
 */
#include "CustomPushOptionsForAndroid.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

CustomPushOptionsForAndroid::CustomPushOptionsForAndroid(const QString &projectId, const QString &applicationId,
                                                         const QString &apiKey, const QString &privateKeyId,
                                                         const QString &privateKey, const QString &clientEmail,
                                                         const QString &tokenUri)
    : m_isNull(false)
    , m_projectId(projectId)
    , m_applicationId(applicationId)
    , m_apiKey(apiKey)
    , m_privateKeyId(privateKeyId)
    , m_privateKey(privateKey)
    , m_clientEmail(clientEmail)
    , m_tokenUri(tokenUri)
{
}

bool CustomPushOptionsForAndroid::operator==(const CustomPushOptionsForAndroid &other) const
{
    return m_isNull == other.m_isNull && m_projectId == other.m_projectId && m_applicationId == other.m_applicationId
           && m_apiKey == other.m_apiKey && m_privateKeyId == other.m_privateKeyId
           && m_privateKey == other.m_privateKey && m_clientEmail == other.m_clientEmail
           && m_tokenUri == other.m_tokenUri;
}

QByteArray CustomPushOptionsForAndroid::toByteArray() const
{
    // Null needs its own form because the flag itself is not written; fromByteArray() recognizes
    // it by the empty array.
    if (m_isNull)
        return QByteArray();
    ArgList args;
    // This order is the format. It must match the constructor's parameter order, since the reader
    // passes the strings on by index: the third one written, the API key, returns as fields[2].
    // Reordering here would swap credentials without any error.
    for (const QString *field : {&m_projectId, &m_applicationId, &m_apiKey, &m_privateKeyId, &m_privateKey,
                                 &m_clientEmail, &m_tokenUri})
        args.appendString(*field);
    return args.data();
}

CustomPushOptionsForAndroid CustomPushOptionsForAndroid::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return CustomPushOptionsForAndroid();
    ArgReader reader(bytes);
    QString fields[7];
    for (QString &field : fields)
        field = reader.nextString();
    // Checked once, after all seven reads and before any field is used, so broken input gives a
    // null object and never a half-filled one.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return CustomPushOptionsForAndroid();
    }
    return CustomPushOptionsForAndroid(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]);
}

QString CustomPushOptionsForAndroid::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_projectId", m_projectId);
    helper.append("m_applicationId", m_applicationId);
    helper.append("m_apiKey.size()", QString::number(m_apiKey.size()));
    helper.append("m_privateKeyId", m_privateKeyId);
    helper.append("m_privateKey.size()", QString::number(m_privateKey.size()));
    helper.append("m_clientEmail", m_clientEmail);
    helper.append("m_tokenUri", m_tokenUri);
    return helper.toString();
}
