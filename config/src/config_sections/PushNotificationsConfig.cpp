/*
 * Binds one options object to the settings section "push-notifications". Loading, saving and
 * comparing all go through the one-row table of fields(), while the Codec specialization supplies
 * the text form of the options type.
 */
#include "config_sections/PushNotificationsConfig.h"

#include "application_config/ConfigSectionFields.h"
#include "prime/ByteArrayUtil.h"

// Must stay ahead of toOpts() and fromOpts(): a specialization has to be declared before the first
// use that would instantiate the template.
template <>
struct config_section_fields::Codec<UserPushNotificationOptions>
{
    static void put(Opts *o, const QString &k, const UserPushNotificationOptions &v)
    {
        o->putString(k, QString::fromLatin1(v.toByteArray().toHex()));
    }
    static UserPushNotificationOptions get(const Opts &o, const QString &k, const UserPushNotificationOptions &d)
    {
        QByteArray bytes;
        // Text that cannot be decoded gives the caller's default, with no log entry here.
        if (!ByteArrayUtil::fromHex(o.getString(k, QString()).toUtf8(), &bytes))
            return d;
        return UserPushNotificationOptions::fromByteArray(bytes);
    }
};

const QString PushNotificationsConfig::ClassName = QStringLiteral("PushNotificationsConfig");

// The return type is deduced, so this definition has to precede the members that call it.
const auto &PushNotificationsConfig::fields()
{
    using namespace config_section_fields;
    static const auto table = std::make_tuple(field("m_userPushNotificationOptions",
        &PushNotificationsConfig::m_userPushNotificationOptions, UserPushNotificationOptions()));
    return table;
}

PushNotificationsConfig::PushNotificationsConfig()
    : TypedConfigSection(QStringLiteral("push-notifications"))
{
    fromOpts(Opts());
}

Opts PushNotificationsConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void PushNotificationsConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool PushNotificationsConfig::operator==(const PushNotificationsConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
