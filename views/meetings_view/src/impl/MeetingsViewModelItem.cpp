/*
 * Turns a meeting message, or an id with a time slot, into a small value and answers where it lies
 * in time. A message that is no meeting leaves an item for which isNull() is true. The overlap
 * tests work on the start and end(), and sortsBefore() gives the order used to sort such items.
 */
#include "impl/MeetingsViewModelItem.h"

#include "DateTimeDuration.h"
#include "TextMessage.h"
#include "TextMessageType.h"

#include <limits>

namespace meetings_view_impl {

MeetingsViewModelItem::MeetingsViewModelItem(const TextMessage &textMessage)
{
    // Returning here keeps the member defaults, id -1 with zero start and length, which isNull()
    // reports.
    if (textMessage.isNull() || textMessage.textMessageType() != TextMessageType::Meeting)
        return;
    *this = MeetingsViewModelItem(textMessage.textMessageId(), textMessage.properties().dateTimeDuration());
}

MeetingsViewModelItem::MeetingsViewModelItem(qint64 meetingId, const DateTimeDuration &time)
    : m_meetingId(meetingId)
    , m_start(time.dateTimeUtcMillis())
{
    // The length travels as a 32-bit value; a longer one does not fit and is no meeting.
    const long long duration = time.durationMillis();
    // The limit is about 24.8 days: 30 days are 2,592,000,000 ms, above 2,147,483,647, so the
    // length becomes 0.
    m_duration = duration > std::numeric_limits<qint32>::max() ? 0 : qint32(duration);
}

MeetingsViewModelItem::MeetingsViewModelItem(qint64 meetingId, qint64 start, qint32 duration)
    : m_meetingId(meetingId)
    , m_start(start)
    , m_duration(duration)
{
}

bool MeetingsViewModelItem::isNull() const
{
    // A negative length would end before it starts: no place on the schedule.
    return m_meetingId == -1 || m_start == 0 || m_duration <= 0;
}

QDateTime MeetingsViewModelItem::startDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(m_start);
}

QDateTime MeetingsViewModelItem::endDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(end());
}

QPair<QDate, QDate> MeetingsViewModelItem::affectedDatesRange() const
{
    return {startDateTime().date(), endDateTime().date()};
}

bool MeetingsViewModelItem::intersects(const QDate &first, const QDate &last) const
{
    const auto [firstAffected, lastAffected] = affectedDatesRange();
    return first <= lastAffected && last >= firstAffected;
}

bool MeetingsViewModelItem::intersects(qint64 a, qint64 b) const
{
    // Strict comparisons let neighbours touch: 10:00-11:00 and 11:00-12:00 do not intersect.
    return m_start < b && a < end();
}

bool MeetingsViewModelItem::intersects(const MeetingsViewModelItem &other) const
{
    return !other.isNull() && intersects(other.m_start, other.end());
}

bool MeetingsViewModelItem::intersects(const QDate &date) const
{
    if (!date.isValid())
        return false;
    // Measured between two midnights, as a day with a clock change is not 24 hours long.
    return intersects(date.startOfDay().toMSecsSinceEpoch(), date.addDays(1).startOfDay().toMSecsSinceEpoch());
}

bool MeetingsViewModelItem::sortsBefore(const MeetingsViewModelItem &a, const MeetingsViewModelItem &b)
{
    if (a.m_start != b.m_start)
        return a.m_start < b.m_start;
    if (a.m_duration != b.m_duration)
        return a.m_duration > b.m_duration;
    // The id settles ties, so different meetings in the same slot still have a fixed order.
    return a.m_meetingId < b.m_meetingId;
}

} // namespace meetings_view_impl
