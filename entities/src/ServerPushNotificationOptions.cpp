/*
 * Holds the push settings of both platforms, serializes them and reads two layouts back.
 * toByteArray() writes six fields in a fixed order; fromByteArray() accepts these as well as an
 * older blob with a single flag, and returns a null object when the fields cannot be read. The
 * custom credentials are nested blobs with their own byte form. They are stored even when their
 * switch is off, and toFirebaseOptions() consults the Android switch before using them.
 */
#include "ServerPushNotificationOptions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

ServerPushNotificationOptions::ServerPushNotificationOptions(
    bool isPushNotificationsEnabledForAndroid, bool isPushNotificationsEnabledForIOS,
    bool isUseCustomPushOptionsForAndroid, bool isUseCustomPushOptionsForIOS,
    const CustomPushOptionsForAndroid &customPushOptionsForAndroid,
    const CustomPushOptionsForIOS &customPushOptionsForIOS)
    : m_isNull(false)
    , m_isPushNotificationsEnabledForAndroid(isPushNotificationsEnabledForAndroid)
    , m_isPushNotificationsEnabledForIOS(isPushNotificationsEnabledForIOS)
    , m_isUseCustomPushOptionsForAndroid(isUseCustomPushOptionsForAndroid)
    , m_isUseCustomPushOptionsForIOS(isUseCustomPushOptionsForIOS)
    , m_customPushOptionsForAndroid(customPushOptionsForAndroid)
    , m_customPushOptionsForIOS(customPushOptionsForIOS)
{
}

// Push is on for both platforms with no custom credentials. This differs from a
// default-constructed object, which is null and has both platforms off.
const ServerPushNotificationOptions &ServerPushNotificationOptions::defaultValue()
{
    static const ServerPushNotificationOptions value(true, true, false, false, CustomPushOptionsForAndroid(),
                                                     CustomPushOptionsForIOS());
    return value;
}

FirebaseOptions ServerPushNotificationOptions::toFirebaseOptions() const
{
    // With the switch off, custom values that may still be filled in are ignored and three empty
    // strings are returned.
    if (!m_isUseCustomPushOptionsForAndroid)
        return FirebaseOptions(QString(), QString(), QString());
    return FirebaseOptions(m_customPushOptionsForAndroid.projectId(), m_customPushOptionsForAndroid.applicationId(),
                           m_customPushOptionsForAndroid.apiKey());
}

// Replaces only the private key and keeps the other settings. The options pointer must not be
// null. The result is non-null even if *options was a null object, because it comes from the full
// constructor.
void ServerPushNotificationOptions::setPrivateKeyInCustomPushOptionsForAndroid(const QString &privateKey,
                                                                               ServerPushNotificationOptions *options)
{
    // A reference into *options, so the new Android record must be complete before *options is
    // assigned below; afterwards the reference would show the new values.
    const CustomPushOptionsForAndroid &old = options->m_customPushOptionsForAndroid;
    const CustomPushOptionsForAndroid android(old.projectId(), old.applicationId(), old.apiKey(), old.privateKeyId(),
                                              privateKey, old.clientEmail(), old.tokenUri());
    *options = ServerPushNotificationOptions(
        options->m_isPushNotificationsEnabledForAndroid, options->m_isPushNotificationsEnabledForIOS,
        options->m_isUseCustomPushOptionsForAndroid, options->m_isUseCustomPushOptionsForIOS, android,
        options->m_customPushOptionsForIOS);
}

bool ServerPushNotificationOptions::operator==(const ServerPushNotificationOptions &other) const
{
    // The credentials count even when their switch is off, so two objects that behave alike can
    // still be unequal.
    return m_isNull == other.m_isNull
           && m_isPushNotificationsEnabledForAndroid == other.m_isPushNotificationsEnabledForAndroid
           && m_isPushNotificationsEnabledForIOS == other.m_isPushNotificationsEnabledForIOS
           && m_isUseCustomPushOptionsForAndroid == other.m_isUseCustomPushOptionsForAndroid
           && m_isUseCustomPushOptionsForIOS == other.m_isUseCustomPushOptionsForIOS
           && m_customPushOptionsForAndroid == other.m_customPushOptionsForAndroid
           && m_customPushOptionsForIOS == other.m_customPushOptionsForIOS;
}

QByteArray ServerPushNotificationOptions::toByteArray() const
{
    // The order is the format: fromByteArray() reads by position, so a field moved here must be
    // moved there too. m_isNull is not written; a null object is stored as plain false flags and
    // reads back as non-null.
    ArgList args;
    args.appendBool(m_isPushNotificationsEnabledForAndroid);
    args.appendBool(m_isPushNotificationsEnabledForIOS);
    args.appendBool(m_isUseCustomPushOptionsForAndroid);
    args.appendBool(m_isUseCustomPushOptionsForIOS);
    args.appendByteArray(m_customPushOptionsForAndroid.toByteArray());
    args.appendByteArray(m_customPushOptionsForIOS.toByteArray());
    return args.data();
}

ServerPushNotificationOptions ServerPushNotificationOptions::fromByteArray(const QByteArray &bytes)
{
    ArgList args;
    // The number of arguments tells the layouts apart, one against six. Bytes that are no ArgList
    // at all skip this branch and are left to the reader below, which reports the error.
    if (ArgList::fromByteArray(bytes, &args) && args.size() == 1) {
        // The old form: one flag for both platforms.
        ArgReader reader(args);
        const bool isEnabled = reader.nextBool();
        if (reader.hasError()) {
            qCritical() << reader.errorText();
            return ServerPushNotificationOptions();
        }
        // The single flag is copied to both platforms, and custom credentials stay off. A stored
        // true thus becomes true, true, false, false with two empty credential records, which
        // equals defaultValue().
        return ServerPushNotificationOptions(isEnabled, isEnabled, false, false, CustomPushOptionsForAndroid(),
                                             CustomPushOptionsForIOS());
    }
    ArgReader reader(bytes);
    const bool isEnabledForAndroid = reader.nextBool();
    const bool isEnabledForIOS = reader.nextBool();
    const bool isUseCustomForAndroid = reader.nextBool();
    const bool isUseCustomForIOS = reader.nextBool();
    const QByteArray androidBytes = reader.nextByteArray();
    const QByteArray iosBytes = reader.nextByteArray();
    // Asked once after all the reads, before any value is used. A failure discards every field, so
    // no half-filled object is returned.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return ServerPushNotificationOptions();
    }
    // The nested blobs are decoded only now, by their own classes; the check above covers just the
    // six outer fields.
    return ServerPushNotificationOptions(isEnabledForAndroid, isEnabledForIOS, isUseCustomForAndroid,
                                         isUseCustomForIOS, CustomPushOptionsForAndroid::fromByteArray(androidBytes),
                                         CustomPushOptionsForIOS::fromByteArray(iosBytes));
}

QString ServerPushNotificationOptions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_isPushNotificationsEnabledForAndroid", m_isPushNotificationsEnabledForAndroid);
    helper.append("m_isPushNotificationsEnabledForIOS", m_isPushNotificationsEnabledForIOS);
    helper.append("m_isUseCustomPushOptionsForAndroid", m_isUseCustomPushOptionsForAndroid);
    helper.append("m_isUseCustomPushOptionsForIOS", m_isUseCustomPushOptionsForIOS);
    helper.append("m_customPushOptionsForAndroid.toString()", m_customPushOptionsForAndroid.toString());
    helper.append("m_customPushOptionsForIOS.toString()", m_customPushOptionsForIOS.toString());
    return helper.toString();
}
