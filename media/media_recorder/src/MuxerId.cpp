/*
 * Translates container ids into FFmpeg muxer names and printable names through one constant table.
 * Both name lookups search it by value, and the list of ids is read from it in order.
 */
#include "MuxerId.h"

namespace media_recorder {

namespace {

struct MuxerRow
{
    MuxerId::MuxerIdValue value;
    const char *name;
    const char *muxer;
};

// Expanded from the same list as the enum, so a container added there gets its row here too.
constexpr MuxerRow Muxers[] = {
#define OMBRIX_RECORDER_MUXER_ROW(name, value, muxer) {MuxerId::name, #name, muxer},
    OMBRIX_RECORDER_MUXERS(OMBRIX_RECORDER_MUXER_ROW)
#undef OMBRIX_RECORDER_MUXER_ROW
};

// Null for None, which has no row, and for values cast from outside the list.
const MuxerRow *findRow(MuxerId::MuxerIdValue value)
{
    for (const MuxerRow &row : Muxers) {
        if (row.value == value)
            return &row;
    }
    return nullptr;
}

} // namespace

QString MuxerId::muxerName() const
{
    const MuxerRow *row = findRow(m_value);
    return row ? QString::fromLatin1(row->muxer) : QString();
}

QString MuxerId::name() const
{
    if (m_value == None)
        return QStringLiteral("None");
    const MuxerRow *row = findRow(m_value);
    return row ? QString::fromLatin1(row->name) : QStringLiteral("Unknown");
}

QString MuxerId::toString() const
{
    // Unknown goes without the prefix because no such enumerator exists.
    const QString text = name();
    return text == QLatin1String("Unknown") ? text : QStringLiteral("MuxerId::") + text;
}

QList<MuxerId> MuxerId::allMuxerIds()
{
    QList<MuxerId> ids;
    for (const MuxerRow &row : Muxers)
        ids.append(MuxerId(row.value));
    return ids;
}

} // namespace media_recorder
