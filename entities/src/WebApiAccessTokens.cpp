/*
 * Stores one token record per user and keeps the hash index in step with it. Only the records are
 * serialized; loading passes each one through insert(), which rebuilds the index.
 */
#include "WebApiAccessTokens.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"

#include <QDebug>

void WebApiAccessTokens::insert(const WebApiAccessToken &token)
{
    if (token.isNull()) {
        qCritical() << "token.isNull()";
        return;
    }
    // The old hash must leave the index before the map entry is replaced, as it is read from that
    // entry.
    const auto previous = m_userIdToTokenMap.constFind(token.userId());
    if (previous != m_userIdToTokenMap.cend()) {
        const auto indexed = m_userIdByTokenDataHash.constFind(previous->tokenDataHash());
        // The index entry may belong to someone else by now. If users 1 and 2 were stored with the
        // same hash, it points to 2, and replacing user 1's token must not remove it.
        if (indexed != m_userIdByTokenDataHash.cend() && indexed.value() == token.userId())
            m_userIdByTokenDataHash.erase(indexed);
    }
    m_userIdToTokenMap.insert(token.userId(), token);
    m_userIdByTokenDataHash.insert(token.tokenDataHash(), token.userId());
}

QByteArray WebApiAccessTokens::toByteArray() const
{
    ArgList args;
    for (const WebApiAccessToken &token : m_userIdToTokenMap)
        args.appendByteArray(token.toByteArray());
    return args.data();
}

bool WebApiAccessTokens::fromByteArray(const QByteArray &bytes, WebApiAccessTokens *tokens)
{
    ArgList args;
    if (!ArgList::fromByteArray(bytes, &args)) {
        qCritical() << "Wrong args";
        return false;
    }
    WebApiAccessTokens result;
    for (qint64 i = 0; i < args.size(); ++i) {
        QByteArray tokenBytes;
        if (!args.getByteArray(i, &tokenBytes)) {
            qCritical() << "Wrong args";
            return false;
        }
        const WebApiAccessToken token = WebApiAccessToken::fromByteArray(tokenBytes);
        // A record that does not decode is skipped, and the remaining ones still load.
        if (!token.isNull())
            result.insert(token);
    }
    *tokens = result;
    return true;
}

// Gives an empty set on failure; callers that must tell this from a valid empty set need the other
// overload.
WebApiAccessTokens WebApiAccessTokens::fromByteArray(const QByteArray &bytes)
{
    WebApiAccessTokens tokens;
    fromByteArray(bytes, &tokens);
    return tokens;
}

QString WebApiAccessTokens::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_userIdToTokenMap.size()", QString::number(m_userIdToTokenMap.size()));
    return helper.toString();
}
