/*
 * Turns a profile's login data into a value that identifies its database, and writes it in two
 * forms. The folder name serves to find the folder and may be shared by two keys; the JSON text
 * keeps the four fields apart and can be read back exactly. DatabaseFileLocker compares the key
 * read from a folder with its own to decide whether it may use that folder.
 */
#include "impl/cache_folder/DatabaseKey.h"

#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "prime/ToStringHelper.h"
#include "prime/StringUtil.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace main_widget_impl {

namespace {
// Writer and reader share these names. Changing one makes existing key files unreadable, and their
// folders then count as another key's.
const QString kProfileName = QStringLiteral("profileName");
const QString kUserName = QStringLiteral("userName");
const QString kHost = QStringLiteral("ombrixServerHost");
const QString kPort = QStringLiteral("ombrixServerPort");
} // namespace

DatabaseKey::DatabaseKey(const QString &profileName, const QString &userName, const QString &ombrixServerHost,
                         quint64 ombrixServerPort)
    : m_profileName(profileName)
    , m_userName(userName)
    , m_ombrixServerHost(ombrixServerHost)
    , m_ombrixServerPort(ombrixServerPort)
{
}

DatabaseKey DatabaseKey::fromProfile(const Profile *profile)
{
    const LoginConfig &login = LoginConfig::getFrom(profile);
    return DatabaseKey(profile->profileName(), login.userName(), login.ombrixServerHost(),
                       login.ombrixServerPort());
}

QString DatabaseKey::toDatabaseDirName() const
{
    return m_profileName + QLatin1Char('_') + m_userName + QLatin1Char('@') + m_ombrixServerHost + QLatin1Char('_')
        + QString::number(m_ombrixServerPort);
}

QString DatabaseKey::toString() const
{
    // Q_FUNC_INFO supplies the class name, so the text begins with "DatabaseKey[".
    ToStringHelper h(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)), QString());
    h.append(QStringLiteral("m_profileName"), m_profileName);
    h.append(QStringLiteral("m_userName"), m_userName);
    h.append(QStringLiteral("m_ombrixServerHost"), m_ombrixServerHost);
    h.append(QStringLiteral("m_ombrixServerPort"), QString::number(m_ombrixServerPort));
    return h.toString();
}

QByteArray DatabaseKey::toKeyFileContent() const
{
    QJsonObject json;
    json[kProfileName] = m_profileName;
    json[kUserName] = m_userName;
    json[kHost] = m_ombrixServerHost;
    // A string: a JSON number would lose ports above 2^53, and a key must compare exactly.
    json[kPort] = QString::number(m_ombrixServerPort);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// The key must not be null. It is written only on success, so after false it still has its old
// value.
bool DatabaseKey::fromKeyFileContent(const QByteArray &content, DatabaseKey *key)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject json = document.object();
    // A missing member is undefined and fails isString() too. An empty string passes, so a key
    // without a user name can be read back.
    for (const QString &name : {kProfileName, kUserName, kHost, kPort}) {
        if (!json.value(name).isString())
            return false;
    }
    bool isPortOk = false;
    // Rejects text such as "x" and numbers above 2^64 - 1, which would otherwise come back as port
    // 0.
    const quint64 port = json.value(kPort).toString().toULongLong(&isPortOk);
    if (!isPortOk)
        return false;
    *key = DatabaseKey(json.value(kProfileName).toString(), json.value(kUserName).toString(),
                       json.value(kHost).toString(), port);
    return true;
}

} // namespace main_widget_impl
