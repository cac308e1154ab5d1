/*
 * Converts one token record to and from a positional argument list. The order is user id,
 * auxiliary value, hash, and both directions must keep to it.
 */
#include "WebApiAccessToken.h"

#include "serialization/ArgList.h"

#include <QDebug>

WebApiAccessToken::WebApiAccessToken(qint64 userId, qint64 auxiliaryValue, const QByteArray &tokenDataHash)
    : m_isNull(false)
    , m_userId(userId)
    , m_auxiliaryValue(auxiliaryValue)
    , m_tokenDataHash(tokenDataHash)
{
}

QByteArray WebApiAccessToken::toByteArray() const
{
    // A null token is written as empty bytes, not as a record for user 0.
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.appendInt64(m_userId);
    args.appendInt64(m_auxiliaryValue);
    args.appendByteArray(m_tokenDataHash);
    return args.data();
}

// If the list or one of its three arguments cannot be read, the result is a null token, never a
// partly filled one.
WebApiAccessToken WebApiAccessToken::fromByteArray(const QByteArray &bytes)
{
    ArgList args;
    qint64 userId = 0;
    qint64 auxiliaryValue = 0;
    QByteArray tokenDataHash;
    if (!ArgList::fromByteArray(bytes, &args) || !args.getInt64(0, &userId) || !args.getInt64(1, &auxiliaryValue)
        || !args.getByteArray(2, &tokenDataHash)) {
        qCritical() << "Wrong args";
        return WebApiAccessToken();
    }
    return WebApiAccessToken(userId, auxiliaryValue, tokenDataHash);
}
