#pragma once

#include <QByteArray>

// The server's record of a user's current web API token: a hash of its data, never the token.
class WebApiAccessToken
{
public:
    WebApiAccessToken() = default;
    WebApiAccessToken(qint64 userId, qint64 auxiliaryValue, const QByteArray &tokenDataHash);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    qint64 auxiliaryValue() const { return m_auxiliaryValue; }
    const QByteArray &tokenDataHash() const { return m_tokenDataHash; }

    QByteArray toByteArray() const;
    static WebApiAccessToken fromByteArray(const QByteArray &bytes);

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    qint64 m_auxiliaryValue = 0;
    QByteArray m_tokenDataHash;
};
