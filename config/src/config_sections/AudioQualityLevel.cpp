/*
 * Maps a quality step to its name and to two bitrates, one for calls and one for streamed audio,
 * and maps a stored number back to a step. All lookups use the same constant table.
 */
#include "config_sections/AudioQualityLevel.h"

#include "config_sections/impl/ConfigEnumTable.h"

namespace {

struct Row
{
    AudioQualityLevel::Value value;
    const char *name;
    int voipBitrate;
    int audioStreamingBitrate;
};

constexpr Row kRows[] = {
    {AudioQualityLevel::Low, "Low", 12000, 64000},
    {AudioQualityLevel::Moderate, "Moderate", 16000, 80000},
    {AudioQualityLevel::High, "High", 24000, 96000},
    {AudioQualityLevel::Ultra, "Ultra", 32000, 128000},
};

} // namespace

AudioQualityLevel AudioQualityLevel::fromInt(int value)
{
    return config_enum_table::fromInt<AudioQualityLevel>(kRows, value, High, "Unexpected intValue:");
}

QString AudioQualityLevel::name() const
{
    return config_enum_table::name(kRows, m_value);
}

int AudioQualityLevel::toVoipBitrate() const
{
    // Moderate gives 16000 here but 80000 for streaming. A value without a row uses the High row,
    // so the result is 24000.
    return config_enum_table::rowOrFallback(kRows, m_value, High).voipBitrate;
}

int AudioQualityLevel::toAudioStreamingBitrate() const
{
    return config_enum_table::rowOrFallback(kRows, m_value, High).audioStreamingBitrate;
}
