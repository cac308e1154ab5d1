/*
 * Builds, serializes and prints the push options. The byte form is a Bool followed by a list of
 * 8-bit statuses, and reading must follow that same order. Empty bytes and unreadable bytes both
 * end in the default options, which have push enabled, so a failed read doesn't turn notifications
 * off.
 */
#include "UserPushNotificationOptions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace {
// Every status of a logged-in user: Available, Away, BusyWorking, Sleeping, BusyMeeting.
const FlatSet<qint8> &defaultStatuses()
{
    // A function-local static is built on first use, so it is ready even when another static
    // object constructs options during start-up.
    static const FlatSet<qint8> statuses{2, 3, 5, 6, 7};
    return statuses;
}
} // namespace

UserPushNotificationOptions::UserPushNotificationOptions()
    : m_isPushNotificationsEnabled(true)
    , m_presenceStatusesWithPushEnabled(defaultStatuses())
{
}

UserPushNotificationOptions::UserPushNotificationOptions(bool isPushNotificationsEnabled,
                                                         const FlatSet<qint8> &presenceStatusesWithPushEnabled)
    : m_isPushNotificationsEnabled(isPushNotificationsEnabled)
    , m_presenceStatusesWithPushEnabled(presenceStatusesWithPushEnabled)
{
}

QByteArray UserPushNotificationOptions::toByteArray() const
{
    ArgList args;
    args.appendBool(m_isPushNotificationsEnabled);
    args.appendInt8List(m_presenceStatusesWithPushEnabled.values());
    return args.data();
}

UserPushNotificationOptions UserPushNotificationOptions::fromByteArray(const QByteArray &bytes)
{
    // Empty input counts as nothing stored and gives the defaults quietly; past this point a
    // failed read is logged.
    if (bytes.isEmpty())
        return UserPushNotificationOptions();
    ArgReader reader(bytes);
    const bool isEnabled = reader.nextBool();
    const QList<qint8> statuses = reader.nextInt8List();
    // One check covers both reads, so neither value is used before the reader has been asked for
    // errors.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return UserPushNotificationOptions();
    }
    return UserPushNotificationOptions(isEnabled, FlatSet<qint8>(statuses));
}

bool UserPushNotificationOptions::operator==(const UserPushNotificationOptions &other) const
{
    // The statuses count even when push is off: two disabled objects with different statuses are
    // unequal.
    return m_isPushNotificationsEnabled == other.m_isPushNotificationsEnabled
           && m_presenceStatusesWithPushEnabled == other.m_presenceStatusesWithPushEnabled;
}

QString UserPushNotificationOptions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isPushNotificationsEnabled", m_isPushNotificationsEnabled);
    helper.append("m_presenceStatusesWithPushEnabled", m_presenceStatusesWithPushEnabled);
    return helper.toString();
}
