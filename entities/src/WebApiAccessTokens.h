#pragma once

#include "WebApiAccessToken.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

// The web API token records of all users, with an index from token data hash to user.
class WebApiAccessTokens
{
public:
    void insert(const WebApiAccessToken &token);
    WebApiAccessToken findByUserId(qint64 userId) const { return m_userIdToTokenMap.value(userId); }
    qint64 userIdByTokenDataHash(const QByteArray &tokenDataHash) const
    {
        return m_userIdByTokenDataHash.value(tokenDataHash, -1);
    }
    qsizetype size() const { return m_userIdToTokenMap.size(); }

    QByteArray toByteArray() const;
    // False, with the target unchanged, when the bytes are not a token set.
    static bool fromByteArray(const QByteArray &bytes, WebApiAccessTokens *tokens);
    static WebApiAccessTokens fromByteArray(const QByteArray &bytes);

    // Only the number of tokens; no token data.
    QString toString() const;

private:
    QMap<qint64, WebApiAccessToken> m_userIdToTokenMap;
    QHash<QByteArray, qint64> m_userIdByTokenDataHash;
};
