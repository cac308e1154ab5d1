/*
 * Holds seven credential strings plus a flag that tells "not set" from "set to empty strings".
 * Only the long constructor clears the flag, and there are no setters, so changing one field means
 * building a new object or assigning over the old one. Conversion to bytes and back keeps the null
 * state.
 */
#pragma once

#include <QByteArray>
#include <QString>

// The administrator's own Firebase credentials for Android push notifications.
class CustomPushOptionsForAndroid
{
public:
    CustomPushOptionsForAndroid() = default;
    CustomPushOptionsForAndroid(const QString &projectId, const QString &applicationId, const QString &apiKey,
                                const QString &privateKeyId, const QString &privateKey, const QString &clientEmail,
                                const QString &tokenUri);
    // Declaring the copy operations suppresses the implicit moves, so a move copies instead; with
    // QString's implicit sharing that stays cheap.
    CustomPushOptionsForAndroid(const CustomPushOptionsForAndroid &other) = default;
    CustomPushOptionsForAndroid &operator=(const CustomPushOptionsForAndroid &other) = default;

    bool isNull() const { return m_isNull; }
    const QString &projectId() const { return m_projectId; }
    const QString &applicationId() const { return m_applicationId; }
    const QString &apiKey() const { return m_apiKey; }
    const QString &privateKeyId() const { return m_privateKeyId; }
    const QString &privateKey() const { return m_privateKey; }
    const QString &clientEmail() const { return m_clientEmail; }
    const QString &tokenUri() const { return m_tokenUri; }

    // Compares all seven strings and the null flag, keys included.
    bool operator==(const CustomPushOptionsForAndroid &other) const;
    bool operator!=(const CustomPushOptionsForAndroid &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    static CustomPushOptionsForAndroid fromByteArray(const QByteArray &bytes);

    // The API key and the private key appear by their length only.
    QString toString() const;

private:
    bool m_isNull = true;
    QString m_projectId;
    QString m_applicationId;
    QString m_apiKey;
    QString m_privateKeyId;
    QString m_privateKey;
    QString m_clientEmail;
    QString m_tokenUri;
};
