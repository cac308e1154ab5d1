/*
 * Translates video coding formats between number, value and name through a single table. Unknown
 * input is logged as critical and answered with a fallback, so callers get no error to handle.
 */
#include "video_frame/VideoCodingFormat.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// A format missing here is refused by fromInt() and named by its bare number.
constexpr EnumNameEntry<VideoCodingFormat::Value> kNames[] = {
    {VideoCodingFormat::Undefined, "Undefined"},
    {VideoCodingFormat::H264, "H264"},
    {VideoCodingFormat::H265, "H265"},
    {VideoCodingFormat::VP9, "VP9"},
    {VideoCodingFormat::AV1, "AV1"},
};

} // namespace

// 3 gives VP9. Both 0 and an unknown number such as 9 give Undefined, but only the unknown one is
// logged.
VideoCodingFormat VideoCodingFormat::fromInt(int intValue)
{
    if (const auto *entry = enum_name_table::find(kNames, intValue))
        return entry->value;
    qCritical() << "Unexpected intValue:" << intValue;
    return Undefined;
}

QString VideoCodingFormat::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unhandled case:" << int(m_value);
    return QString::number(int(m_value));
}

const FlatSet<VideoCodingFormat> &VideoCodingFormat::all()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const FlatSet<VideoCodingFormat> retVal(enum_name_table::values<VideoCodingFormat>(kNames));
    return retVal;
}
