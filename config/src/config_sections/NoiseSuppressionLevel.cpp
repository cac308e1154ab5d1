/*
 * Links each suppression level to its number and name through one table, used for both conversion
 * and lookup.
 */
#include "config_sections/NoiseSuppressionLevel.h"

#include "config_sections/impl/ConfigEnumTable.h"

namespace {

struct Row
{
    NoiseSuppressionLevel::Value value;
    const char *name;
};

constexpr Row kRows[] = {
    {NoiseSuppressionLevel::Low, "Low"},
    {NoiseSuppressionLevel::Moderate, "Moderate"},
    {NoiseSuppressionLevel::High, "High"},
    {NoiseSuppressionLevel::VeryHigh, "VeryHigh"},
};

} // namespace

NoiseSuppressionLevel NoiseSuppressionLevel::fromInt(int value)
{
    // The fallback equals the default constructor's level, so an unexpected number acts like no
    // choice at all.
    return config_enum_table::fromInt<NoiseSuppressionLevel>(kRows, value, Moderate, "Unexpected intValue:");
}

QString NoiseSuppressionLevel::name() const
{
    return config_enum_table::name(kRows, m_value);
}
