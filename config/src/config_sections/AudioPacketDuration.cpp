/*
 * Turns a packet duration step into its name and its length in milliseconds, and a stored number
 * back into a step, through one constant table.
 */
#include "config_sections/AudioPacketDuration.h"

#include "config_sections/impl/ConfigEnumTable.h"

namespace {

struct Row
{
    AudioPacketDuration::Value value;
    const char *name;
    int milliseconds;
};

constexpr Row kRows[] = {
    {AudioPacketDuration::LowLatency, "LowLatency", 10},
    {AudioPacketDuration::Balanced, "Balanced", 20},
    {AudioPacketDuration::HighStability, "HighStability", 40},
    {AudioPacketDuration::UltraStability, "UltraStability", 60},
};

} // namespace

AudioPacketDuration AudioPacketDuration::fromInt(int value)
{
    return config_enum_table::fromInt<AudioPacketDuration>(kRows, value, Balanced, "Unexpected intValue:");
}

QString AudioPacketDuration::name() const
{
    return config_enum_table::name(kRows, m_value);
}

int AudioPacketDuration::toMilliseconds() const
{
    // HighStability gives 40. A value without a row takes the Balanced row, so the result is 20
    // and never zero.
    return config_enum_table::rowOrFallback(kRows, m_value, Balanced).milliseconds;
}
