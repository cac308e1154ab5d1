#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QPair>

class DateTimeDuration;
class TextMessage;

namespace meetings_view_impl {

// One meeting on the schedule: its message id, start (UTC milliseconds) and length.
class MeetingsViewModelItem
{
public:
    MeetingsViewModelItem() = default;
    // Null unless the message is a meeting with a time.
    explicit MeetingsViewModelItem(const TextMessage &textMessage);
    // The item of a meeting message of that id and slot: the same as built from the message.
    MeetingsViewModelItem(qint64 meetingId, const DateTimeDuration &time);
    MeetingsViewModelItem(qint64 meetingId, qint64 start, qint32 duration);

    // No id, no start or no (positive) length.
    bool isNull() const;
    qint64 meetingId() const { return m_meetingId; }
    qint64 start() const { return m_start; }
    qint32 duration() const { return m_duration; }
    qint64 end() const { return m_start + m_duration; }

    double durationHours() const { return m_duration / 3'600'000.0; }
    QDateTime startDateTime() const;
    QDateTime endDateTime() const;
    // The local dates of the start and of the end (start + duration).
    QPair<QDate, QDate> affectedDatesRange() const;

    // The affected dates and the inclusive range [first, last] overlap.
    bool intersects(const QDate &first, const QDate &last) const;
    // The meeting overlaps the half-open interval [a, b) of UTC milliseconds.
    bool intersects(qint64 a, qint64 b) const;
    bool intersects(const MeetingsViewModelItem &other) const;
    // The meeting overlaps the local calendar day (half-open, from its midnight to the next).
    bool intersects(const QDate &date) const;

    // Schedule order: by start, longer first, then smaller id.
    static bool sortsBefore(const MeetingsViewModelItem &a, const MeetingsViewModelItem &b);

    friend bool operator==(const MeetingsViewModelItem &, const MeetingsViewModelItem &) = default;

private:
    qint64 m_meetingId = -1;
    qint64 m_start = 0;
    qint32 m_duration = 0;
};

} // namespace meetings_view_impl

Q_DECLARE_METATYPE(meetings_view_impl::MeetingsViewModelItem)
