/*
 * Maps audio sample formats to and from numbers and names through one table. A value without a row
 * there is treated as unknown and is absent from all().
 */
#include "audio_frame/AudioSampleFormat.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<AudioSampleFormat::Value> kNames[] = {
    {AudioSampleFormat::Undefined, "Undefined"},
    {AudioSampleFormat::Int16, "Int16"},
};

} // namespace

// An unknown number is logged and becomes Undefined.
AudioSampleFormat AudioSampleFormat::fromInt(int intValue)
{
    if (const auto *entry = enum_name_table::find(kNames, intValue))
        return entry->value;
    qCritical() << "Unexpected intValue:" << intValue;
    return Undefined;
}

// A value without a name is logged and printed as its number, so the text is not empty.
QString AudioSampleFormat::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unhandled case:" << int(m_value);
    return QString::number(int(m_value));
}

const FlatSet<AudioSampleFormat> &AudioSampleFormat::all()
{
    static const FlatSet<AudioSampleFormat> retVal(enum_name_table::values<AudioSampleFormat>(kNames));
    return retVal;
}
