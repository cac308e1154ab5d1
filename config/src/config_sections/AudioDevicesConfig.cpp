/*
 * Maps the chosen audio devices and their volumes to and from an Opts tree through one table of
 * fields. Loading, saving and comparing all walk that table, so a setting is described in a single
 * place.
 */
#include "config_sections/AudioDevicesConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString AudioDevicesConfig::ClassName = QStringLiteral("AudioDevicesConfig");

const auto &AudioDevicesConfig::fields()
{
    using namespace config_section_fields;
    // A device takes two keys, id and name, but fills one member. Both volumes start at 1.0.
    static const auto table = std::make_tuple(
        deviceField("m_audioInputDeviceId", "m_audioInputDeviceName", &AudioDevicesConfig::m_audioInputDevice),
        field("m_audioInputDeviceVolume", &AudioDevicesConfig::m_audioInputDeviceVolume, 1.0),
        deviceField("m_audioOutputDeviceId", "m_audioOutputDeviceName", &AudioDevicesConfig::m_audioOutputDevice),
        field("m_audioOutputDeviceVolume", &AudioDevicesConfig::m_audioOutputDeviceVolume, 1.0),
        deviceField("m_ringingDeviceId", "m_ringingDeviceName", &AudioDevicesConfig::m_ringingDevice));
    return table;
}

AudioDevicesConfig::AudioDevicesConfig()
    : TypedConfigSection(QStringLiteral("audio-devices"))
{
    // The plain double members have no initializers; loading from an empty tree gives them the
    // table's defaults.
    fromOpts(Opts());
}

Opts AudioDevicesConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void AudioDevicesConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool AudioDevicesConfig::operator==(const AudioDevicesConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
