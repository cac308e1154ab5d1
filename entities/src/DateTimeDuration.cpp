/*
 * Holds a meeting's start and length as raw millisecond counts and turns them into local times,
 * bytes and text only on demand. The start is converted through dateTime() and the length through
 * duration(), and the text methods build on these two. The byte form is read back in the order in
 * which it was written, and a separate null flag keeps "no slot" apart from a slot whose numbers
 * are zero.
 */
#include "DateTimeDuration.h"

#include "serialization/ByteArrayReader.h"
#include "serialization/ByteArrayWriter.h"

#include <QDebug>
#include <QLocale>

namespace {

// 86,400,000, the first length that no longer fits a time of day.
constexpr long long MillisPerDay = 24LL * 60 * 60 * 1000;
// Two 64-bit integers of 8 bytes each; it must change together with the fields that toByteArray()
// writes.
constexpr qsizetype SerializedFormLength = 16;

} // namespace

QDateTime DateTimeDuration::dateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(m_dateTimeUtcMillis, Qt::LocalTime);
}

QTime DateTimeDuration::duration() const
{
    // Checked in 64 bits: a peer's value above 2^32 must not wrap into a short duration.
    if (m_durationMillis < 0 || m_durationMillis >= MillisPerDay)
        return QTime();
    // The range check above makes the narrowing to int lossless. For example, 5,400,000 ms becomes
    // 01:30.
    return QTime::fromMSecsSinceStartOfDay(int(m_durationMillis));
}

QByteArray DateTimeDuration::toByteArray() const
{
    // Empty bytes are kept for null, so a slot built from (0, 0) still writes 16 bytes and comes
    // back as non-null.
    if (m_isNull)
        return QByteArray();
    ByteArrayWriter writer;
    writer.writeInt64(m_dateTimeUtcMillis);
    writer.writeInt64(m_durationMillis);
    return writer.data();
}

DateTimeDuration DateTimeDuration::fromByteArray(const QByteArray &serializedForm)
{
    if (serializedForm.isEmpty())
        return DateTimeDuration();
    // Checked before reading, so that both reads below find their 8 bytes; a longer form is
    // refused as well.
    if (serializedForm.size() != SerializedFormLength) {
        qCritical() << "Wrong serializedForm.length()" << serializedForm.size();
        return DateTimeDuration();
    }
    ByteArrayReader reader(&serializedForm);
    const long long dateTimeUtcMillis = reader.readInt64();
    const long long durationMillis = reader.readInt64();
    return DateTimeDuration(dateTimeUtcMillis, durationMillis);
}

QString DateTimeDuration::toFormattedString() const
{
    // The C locale keeps month names and AM/PM in English whatever the user's system language is.
    const QLocale c = QLocale::c();
    // "hh" with "AP" gives the 12-hour hour.
    return c.toString(dateTime(), QStringLiteral("MMM dd, yyyy hh:mm AP")) + QStringLiteral(", ")
        + c.toString(duration(), QStringLiteral("hh:mm"));
}

QString DateTimeDuration::toDebugString() const
{
    if (m_isNull)
        return QStringLiteral("DateTimeDuration[Null]");
    return QStringLiteral("DateTimeDuration[m_dateTimeUtcMillis=") + QString::number(m_dateTimeUtcMillis)
        + QStringLiteral(" (") + dateTime().toString(Qt::TextDate) + QStringLiteral("), m_durationMillis=")
        + QString::number(m_durationMillis) + QLatin1Char(']');
}
