/*
 * Moves the idle detection and camera shot settings between members and Opts through one field
 * table, starting from its defaults in the constructor. Values pass through as they are; the
 * limits on shot interval and resolution are applied by the getters in the header.
 */
#include "config_sections/MyPresenceStatusConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString MyPresenceStatusConfig::ClassName = QStringLiteral("MyPresenceStatusConfig");

const auto &MyPresenceStatusConfig::fields()
{
    using namespace config_section_fields;
    // The defaults 5 and 32 lie inside the getters' ranges, so a new section reports them
    // unchanged.
    static const auto table = std::make_tuple(
        field("m_isUserIdleDetectorEnabled", &MyPresenceStatusConfig::m_isUserIdleDetectorEnabled, true),
        field("m_userIdleDetectorTimeoutInMinutes", &MyPresenceStatusConfig::m_userIdleDetectorTimeoutInMinutes, 15),
        field("m_isUserIdleWhenScreensaverIsActiveEnabled", &MyPresenceStatusConfig::m_isUserIdleWhenScreensaverIsActiveEnabled, true),
        field("m_isUserIdleWhenSystemIsLockedEnabled", &MyPresenceStatusConfig::m_isUserIdleWhenSystemIsLockedEnabled, true),
        field("m_takeNewCameraShotInterval", &MyPresenceStatusConfig::m_takeNewCameraShotInterval, 5),
        field("m_cameraShotResolution", &MyPresenceStatusConfig::m_cameraShotResolution, 32),
        field("m_isUsePeriodicCameraShotsForMyUserPicture", &MyPresenceStatusConfig::m_isUsePeriodicCameraShotsForMyUserPicture, false));
    return table;
}

MyPresenceStatusConfig::MyPresenceStatusConfig()
    : TypedConfigSection(QStringLiteral("my-presence-status"))
{
    fromOpts(Opts());
}

Opts MyPresenceStatusConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void MyPresenceStatusConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool MyPresenceStatusConfig::operator==(const MyPresenceStatusConfig &other) const
{
    // Compares the members, not the clamped results: intervals of 0 and 1 differ here although the
    // getter returns 1 for both.
    return config_section_fields::equal(*this, other, fields());
}
