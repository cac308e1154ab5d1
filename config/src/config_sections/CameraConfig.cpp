/*
 * Stores the chosen camera through a table with a single entry, used alike for construction,
 * loading, saving and comparison.
 */
#include "config_sections/CameraConfig.h"

#include "application_config/ConfigSectionFields.h"

const QString CameraConfig::ClassName = QStringLiteral("CameraConfig");

const auto &CameraConfig::fields()
{
    using namespace config_section_fields;
    // One member is spread over two keys, id and name; both belong to the stored form and must be
    // kept together.
    static const auto table = std::make_tuple(
        deviceField("m_cameraDeviceId", "m_cameraDeviceName", &CameraConfig::m_cameraDevice));
    return table;
}

CameraConfig::CameraConfig()
    : TypedConfigSection(QStringLiteral("camera-config"))
{
    fromOpts(Opts());
}

Opts CameraConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void CameraConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool CameraConfig::operator==(const CameraConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
