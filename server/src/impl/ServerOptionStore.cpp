/*
 * Reads and writes option records as server properties, with their secrets split off. A setter
 * seals the secret under a property name of its own and then stores the record with that field
 * blank; a getter decodes the record and puts the unsealed secret back in. open() must succeed
 * before secrets are used, because it gives the sealer its key, and the database must be open as
 * well. Web client options have no separate secret and are stored as they are.
 */
#include "impl/ServerOptionStore.h"

#include "impl/ServerDatabase.h"
#include "input_validators/HostNameInputValidator.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace ombrix_server_impl {

namespace {

// These names are the keys of stored rows. The names of secrets are also passed to the sealer with
// the value, so renaming one would cut off what is already stored.
constexpr const char *SmtpRecord = "smtp_server_options";
constexpr const char *SmtpPassword = "smtp_server_options.password";
constexpr const char *DirectoryRecord = "directory_server_options";
constexpr const char *DirectoryPassword = "directory_server_options.admin_password";
constexpr const char *PushRecord = "server_push_notification_options";
constexpr const char *PushPrivateKey = "server_push_notification_options.android_private_key";
constexpr const char *WebClientRecord = "web_client_options";

// The option objects are rebuilt rather than changed, so a field added to one of these classes
// must be passed on here too, or it would be lost at each load and store.
SmtpServerOptions withPassword(const SmtpServerOptions &o, const QString &password)
{
    return SmtpServerOptions(o.smtpServerHost(), o.smtpServerPort(), o.userName(), password, o.senderEmail(),
                             o.senderDisplayName(), o.useSmtpsProtocol(), o.isUnencryptedSmtpConnectionAllowed());
}

DirectoryServerOptions withPassword(const DirectoryServerOptions &o, const QString &password)
{
    return DirectoryServerOptions(o.isDirectoryServerEnabled(), o.hostPort(), o.isSslEnabled(), o.adminDn(), password,
                                  o.baseDnForUserAuth(), o.attrNameForUserAuth(), o.isUserSyncEnabled(),
                                  o.userSyncIntervalInMillis(), o.fieldMapping());
}

ServerPushNotificationOptions withPrivateKey(const ServerPushNotificationOptions &o, const QString &privateKey)
{
    const CustomPushOptionsForAndroid &a = o.customPushOptionsForAndroid();
    // Null Android options without a key stay null instead of becoming an object made of empty
    // fields.
    const CustomPushOptionsForAndroid android =
        a.isNull() && privateKey.isEmpty()
            ? a
            : CustomPushOptionsForAndroid(a.projectId(), a.applicationId(), a.apiKey(), a.privateKeyId(), privateKey,
                                          a.clientEmail(), a.tokenUri());
    return ServerPushNotificationOptions(o.isPushNotificationsEnabledForAndroid(), o.isPushNotificationsEnabledForIOS(),
                                         o.isUseCustomPushOptionsForAndroid(), o.isUseCustomPushOptionsForIOS(), android,
                                         o.customPushOptionsForIOS());
}

template<typename Record>
Record decodedOrDefault(const QByteArray &bytes)
{
    // No bytes means the record was never stored. Bytes that decode to a null record also give the
    // default, so callers always get a usable one.
    if (bytes.isEmpty())
        return Record::defaultValue();
    const Record record = Record::fromByteArray(bytes);
    return record.isNull() ? Record::defaultValue() : record;
}

} // namespace

ServerOptionStore::ServerOptionStore(ServerDatabase &database) : m_database(database) {}

QString ServerOptionStore::keyFilePath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("option-secrets.key"));
}

bool ServerOptionStore::open(const QString &dataFolder, QString *errorText)
{
    const QString path = keyFilePath(dataFolder);
    QFile file(path);
    // An existing file is never replaced by a new key, even when it cannot be used, since values
    // sealed under the old key would then be unreadable.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            *errorText = QStringLiteral("Cannot read the key file %1").arg(path);
            return false;
        }
        // Asks for one byte more than a key, so that a file that is too long fails the size check
        // instead of being cut to a key that looks right.
        const QByteArray key = file.read(ValueSealer::kKeySize + 1);
        if (key.size() != ValueSealer::kKeySize) {
            *errorText = QStringLiteral("The key file %1 does not hold a key").arg(path);
            return false;
        }
        // Asks for owner-only rights at each start, as an existing file may have come with wider
        // ones.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_sealer.setMasterKeys({key});
        return true;
    }
    const QByteArray key = ValueSealer::randomKey();
    // Created owner-only from the start, never readable by others for a moment.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A short write counts as a failure. The key is synced to disk before anything is sealed under
    // it, because losing it would lose those values. O_EXCL makes the open fail if the file has
    // appeared since the check above.
    const bool written = fd >= 0 && ::write(fd, key.constData(), size_t(key.size())) == key.size() && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!written) {
        // A partly written key left behind would have the wrong size and make every later start
        // fail.
        QFile::remove(path);
        *errorText = QStringLiteral("Cannot write the key file %1").arg(path);
        return false;
    }
    m_sealer.setMasterKeys({key});
    return true;
}

QByteArray ServerOptionStore::record(const char *name)
{
    return m_database.serverProperty(QString::fromLatin1(name));
}

QString ServerOptionStore::secret(const char *name)
{
    const QByteArray sealed = m_database.serverProperty(QString::fromLatin1(name));
    QByteArray plain;
    // A secret that was never stored, one stored empty and one that does not unseal all come back
    // as an empty string; callers cannot tell them apart.
    if (sealed.isEmpty() || !m_sealer.unseal(sealed, QByteArray(name), &plain))
        return QString();
    const QString text = QString::fromUtf8(plain);
    // The plain bytes are overwritten before their memory is released.
    plain.fill('\0');
    return text;
}

bool ServerOptionStore::storeSecret(const char *name, const QString &value)
{
    // An empty value is not sealed but stored as empty bytes, which secret() reads as no secret.
    if (value.isEmpty())
        return m_database.setServerProperty(QString::fromLatin1(name), QByteArray());
    QByteArray plain = value.toUtf8();
    const QByteArray sealed = m_sealer.seal(plain, QByteArray(name));
    plain.fill('\0');
    // Empty output from the sealer counts as failure, so it does not overwrite the stored secret.
    return !sealed.isEmpty() && m_database.setServerProperty(QString::fromLatin1(name), sealed);
}

SmtpServerOptions ServerOptionStore::smtpServerOptions()
{
    const SmtpServerOptions stored = decodedOrDefault<SmtpServerOptions>(record(SmtpRecord));
    return withPassword(stored, secret(SmtpPassword));
}

bool ServerOptionStore::setSmtpServerOptions(const SmtpServerOptions &options)
{
    // Here an empty password replaces the stored one, unlike in the two setters below. The secret
    // is written first, and if that fails the record is left alone. The record is encoded with a
    // blank password, so the password does not appear in its bytes.
    return storeSecret(SmtpPassword, options.password())
        && m_database.setServerProperty(QString::fromLatin1(SmtpRecord), withPassword(options, QString()).toByteArray());
}

DirectoryServerOptions ServerOptionStore::directoryServerOptions()
{
    const DirectoryServerOptions stored = decodedOrDefault<DirectoryServerOptions>(record(DirectoryRecord));
    return withPassword(stored, secret(DirectoryPassword));
}

bool ServerOptionStore::setDirectoryServerOptions(const DirectoryServerOptions &options, bool changePassword)
{
    // The password is stored only when it is both wanted and not empty. In the other cases the
    // sealed one stays and the rest of the record is still updated.
    if (changePassword && !options.adminPassword().isEmpty() && !storeSecret(DirectoryPassword, options.adminPassword()))
        return false;
    return m_database.setServerProperty(QString::fromLatin1(DirectoryRecord),
                                        withPassword(options, QString()).toByteArray());
}

ServerPushNotificationOptions ServerOptionStore::pushNotificationOptions()
{
    const auto stored = decodedOrDefault<ServerPushNotificationOptions>(record(PushRecord));
    const QString key = secret(PushPrivateKey);
    // Without a separate key the record is returned as decoded, so null Android options remain
    // null.
    return key.isEmpty() ? stored : withPrivateKey(stored, key);
}

bool ServerOptionStore::setPushNotificationOptions(const ServerPushNotificationOptions &options)
{
    const QString key = options.customPushOptionsForAndroid().privateKey();
    if (!key.isEmpty() && !storeSecret(PushPrivateKey, key))
        return false;
    // The key is blanked in the record even when none was given, so the sealed property is the
    // only place this setter puts it.
    return m_database.setServerProperty(QString::fromLatin1(PushRecord), withPrivateKey(options, QString()).toByteArray());
}

WebClientOptions ServerOptionStore::webClientOptions()
{
    return decodedOrDefault<WebClientOptions>(record(WebClientRecord));
}

bool ServerOptionStore::setWebClientOptions(const WebClientOptions &options)
{
    return m_database.setServerProperty(QString::fromLatin1(WebClientRecord), options.toByteArray());
}

QString ServerOptionStore::hostPortProblem(const QString &host, quint16 port)
{
    // The type already limits the port to 65535, so 0 is the only value to refuse. The port is
    // checked first: a bad host with port 0 gets the port message.
    if (port == 0)
        return QStringLiteral("The port must be a number from 1 to 65535.");
    // An empty host is accepted as not set, so an empty host with port 25 passes.
    if (!host.isEmpty() && !HostNameInputValidator(nullptr).validate(host).isValid())
        return QStringLiteral("The host name is not valid.");
    return QString();
}

} // namespace ombrix_server_impl
