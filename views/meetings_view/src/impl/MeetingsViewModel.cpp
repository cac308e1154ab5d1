/*
 * Fills a map from local date to meetings with one bulk read of the engine's slots, then patches
 * it as events arrive. The bulk read in init() finds the dates through LocalDays, while single
 * changes go through insertItem() and removeItem(), which ask the item for its dates. A new filter
 * or a cleared chat history empties the map and runs init() again. No date is left with an empty
 * list, so the first and last keys are the earliest and latest meeting dates. Signals go out after
 * the state they report has changed, so a slot can read the model back.
 */
#include "impl/MeetingsViewModel.h"

#include "impl/MeetingsClock.h"
#include "impl/MeetingsFilter.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageSet.h"
#include "ViewContext.h"
#include "time_util/GreenTimer.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>

namespace meetings_view_impl {

namespace {

constexpr qint64 MinuteMillis = 60'000;
constexpr qint64 DayMillis = 24 * 3'600'000LL;

// Local dates of instants, converted once per local day: an instant inside a day met before
// takes its date when that day lasted 24 hours (no change of the UTC offset in it). A later
// instant first tries the day it would fall in at that length, starting where the last day
// ended, so that instants in order cost one conversion per day. For one pass only: the zone
// may change between passes.
class LocalDays
{
public:
    QDate dateOf(qint64 msecs)
    {
        if (m_date.isValid()) {
            if (msecs >= m_start && msecs < m_end)
                return m_date;
            // Counts the whole 24-hour steps past the kept day. With March 3 kept, an instant 30
            // hours after its end gives days = 1 and the guess March 5. If take() refuses the
            // guess, the full conversion below decides.
            if (msecs >= m_end) {
                const qint64 days = (msecs - m_end) / DayMillis;
                const QDate guess = m_date.addDays(days + 1);
                const qint64 start = days == 0 ? m_end : guess.startOfDay().toMSecsSinceEpoch();
                if (take(guess, start, msecs))
                    return guess;
            }
        }
        const QDate date = QDateTime::fromMSecsSinceEpoch(msecs).date();
        // The date is right even when take() refuses the day; it is just not kept, and with m_date
        // cleared the next call converts in full.
        if (!take(date, date.startOfDay().toMSecsSinceEpoch(), msecs))
            m_date = QDate();
        return date;
    }

private:
    // Keeps the day when it starts at start, lasts 24 hours and holds the instant.
    bool take(const QDate &date, qint64 start, qint64 msecs)
    {
        if (msecs < start || msecs >= start + DayMillis)
            return false;
        // The end comes from the calendar, not from adding 24 hours, because that is what reveals
        // a clock change: a day of 23 hours gives 82,800,000 ms instead of 86,400,000 and is
        // refused.
        const qint64 end = date.addDays(1).startOfDay().toMSecsSinceEpoch();
        if (end - start != DayMillis)
            return false;
        m_date = date;
        m_start = start;
        m_end = end;
        return true;
    }

    // Invalid while no day is kept. The kept day includes m_start and excludes m_end, which is
    // already the start of the next date.
    QDate m_date;
    qint64 m_start = 0;
    qint64 m_end = 0;
};

} // namespace

// The end of the period copies its start instead of asking the clock again, so midnight passing in
// between cannot make two days of it. The time is set and the timer started before init() loads
// the meetings.
MeetingsViewModel::MeetingsViewModel(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_filter(new MeetingsFilter(viewContext, this))
    , m_periodStart(MeetingsClock::today())
    , m_periodEnd(m_periodStart)
    , m_minuteTimer(new GreenTimer(this))
{
    qRegisterMetaType<MeetingsViewModelItem>();
    m_minuteTimer->setSingleShot(true);
    updateCurrDateTime();
    connect(m_minuteTimer, &GreenTimer::timeout, this, &MeetingsViewModel::onMinuteTimer);
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &MeetingsViewModel::onEngineEvent);
    connect(m_filter, &MeetingsFilter::updated, this, &MeetingsViewModel::onFilterUpdated);
    init();
}

MeetingsViewModel::~MeetingsViewModel() = default;

// Adds to m_meetingsByDate without clearing it and emits nothing: callers that reload empty the
// map first and send the signals afterwards.
void MeetingsViewModel::init()
{
    QElapsedTimer total;
    total.start();
    // The slots are all the schedule needs of the meetings: their messages are not built.
    TextMessageEngine *textMessages = m_viewContext->model()->engine()->textMessageEngine();
    const QList<MeetingSlot> meetings =
        textMessages->meetingSlotsByUserIdSortedByMeetingDateTime(m_viewContext->model()->myUserId());
    const qint64 fetchTime = total.elapsed();
    // The filter looks at the rooms alone: the meetings that pass are picked first, so that
    // building and inserting them is timed as one span, not with two clock reads each.
    QList<const MeetingSlot *> passed;
    passed.reserve(meetings.size());
    // A true result from the filter means the room is left out. The pointers lead into meetings, a
    // constant local list that outlives them.
    for (const MeetingSlot &meeting : meetings) {
        if (!m_filter->filterMeetingOfRoom(meeting.roomId))
            passed.append(&meeting);
    }
    QElapsedTimer insertClock;
    insertClock.start();
    LocalDays days;
    for (const MeetingSlot *meeting : std::as_const(passed)) {
        const MeetingsViewModelItem item(meeting->textMessageId, meeting->dateTimeDuration);
        if (item.isNull())
            continue;
        // The start is looked up before the end, which keeps the instants close to ascending
        // order, the cheap case for LocalDays. A meeting from 23:30 to 00:30 gets two different
        // dates here.
        const QDate first = days.dateOf(item.start());
        fileItem(item, first, days.dateOf(item.end()));
    }
    const qint64 insertTime = insertClock.elapsed();
    const qint64 totalTime = total.elapsed();
    // The filter time is what remains of the total after fetching and inserting.
    qDebug("\nID FETCH TIME: %lld\nINSERT TIME: %lld\nFILTER TIME: %lld\nINIT TIME: %lld", fetchTime, insertTime,
           totalTime - fetchTime - insertTime, totalTime);
}

bool MeetingsViewModel::isPeriodValid() const
{
    return m_periodStart.isValid() && m_periodEnd.isValid() && m_periodEnd >= m_periodStart;
}

// Both ends count: March 3 to March 9 is 6 days apart and gives 7. An invalid period gives 0,
// which callers use as a test.
qint64 MeetingsViewModel::daysCount() const
{
    return isPeriodValid() ? m_periodStart.daysTo(m_periodEnd) + 1 : 0;
}

// QMap keeps its keys sorted, so the first key is the earliest date. This relies on removeItem()
// erasing dates that have become empty.
QDate MeetingsViewModel::earliestMeetingDate() const
{
    return m_meetingsByDate.isEmpty() ? MeetingsClock::today() : m_meetingsByDate.firstKey();
}

QDate MeetingsViewModel::latestMeetingDate() const
{
    return m_meetingsByDate.isEmpty() ? MeetingsClock::today() : m_meetingsByDate.lastKey();
}

// Today is included, so navigation can reach it even when every meeting lies in the future.
QDate MeetingsViewModel::minPeriodStartDate() const
{
    return std::min(earliestMeetingDate(), MeetingsClock::today());
}

// The latest start that still matters is the one whose period ends on the last meeting date: with
// 7 days and a last meeting on March 10, that is March 4. Today wins if it is later.
QDate MeetingsViewModel::maxPeriodStartDate() const
{
    return std::max(latestMeetingDate().addDays(-daysCount() + 1), MeetingsClock::today());
}

// A period equal to the current one emits nothing. A rejected one is stored as two null dates, so
// its ends cannot be mistaken for usable ones.
void MeetingsViewModel::setPeriod(const QDate &start, const QDate &end)
{
    if (start == m_periodStart && end == m_periodEnd)
        return;
    m_periodStart = start;
    m_periodEnd = end;
    if (!isPeriodValid()) {
        qCritical().noquote() << "Invalid period:" << start.toString(Qt::ISODate) + QStringLiteral("-")
                                                          + end.toString(Qt::ISODate);
        m_periodStart = QDate();
        m_periodEnd = QDate();
    }
    emit periodChanged();
    if (m_activatedMeetingId == -1)
        return;
    // An activated meeting must touch the shown period. The check comes after periodChanged(), so
    // slots of that signal still see the old activated id.
    const MeetingsViewModelItem item(meetingMessage(m_activatedMeetingId));
    if (item.isNull() || !isPeriodValid() || !item.intersects(m_periodStart, m_periodEnd)) {
        // The stored id goes with the signal, so that both tell the same.
        const qint64 oldId = m_activatedMeetingId;
        m_activatedMeetingId = -1;
        emit activatedMeetingChanged(-1, oldId);
    }
}

MeetingsViewModelItemList MeetingsViewModel::meetingsForDate(const QDate &date) const
{
    if (!isPeriodValid() || date < m_periodStart || date > m_periodEnd)
        return {};
    // value() returns an empty list for a missing date without adding it; operator[] would create
    // an entry and upset the earliest and latest dates.
    return m_meetingsByDate.value(date);
}

TextMessage MeetingsViewModel::meetingMessage(qint64 meetingId) const
{
    return m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(meetingId);
}

void MeetingsViewModel::setTimeLineHourPixelLengthInDip(int length)
{
    if (length == m_hourLengthInDip)
        return;
    m_hourLengthInDip = length;
    emit timeLineHourPixelLengthChanged();
}

int MeetingsViewModel::dateColumnPixelWidthInDip(const QDate &date) const
{
    return m_columnWidthsInDip.value(date, dateColumnPixelDesiredWidthInDip());
}

// Emits only when the stored entry changes. Zero and above are stored as the date's own width;
// removing a width that was not there is silent.
void MeetingsViewModel::setDateColumnPixelWidthInDip(const QDate &date, int width)
{
    if (!date.isValid())
        return;
    if (width < 0) {
        if (m_columnWidthsInDip.remove(date) == 0)
            return;
    } else {
        const auto it = m_columnWidthsInDip.constFind(date);
        if (it != m_columnWidthsInDip.cend() && *it == width)
            return;
        m_columnWidthsInDip.insert(date, width);
    }
    emit dateColumnPixelWidthChanged(date);
}

// Dates without a width of their own count with the desired one: three days, the middle one set to
// 200, give 150 + 200 + 150 = 500.
QSize MeetingsViewModel::idealScheduleSizeInDip() const
{
    if (!isPeriodValid())
        return QSize(-1, -1);
    int width = 0;
    for (QDate date = m_periodStart; date <= m_periodEnd; date = date.addDays(1))
        width += dateColumnPixelWidthInDip(date);
    return QSize(width, 26 * m_hourLengthInDip);
}

// One id holds the activation, so activating a meeting replaces the previous one, and the signal
// carries both ids for slots to update the two. An unknown id is logged and leaves the activation
// as it was.
void MeetingsViewModel::setMeetingActivated(qint64 meetingId, bool activated)
{
    const MeetingsViewModelItem item(meetingMessage(meetingId));
    if (item.isNull()) {
        qCritical() << "Meeting not found by meeting id:" << meetingId;
        return;
    }
    const qint64 oldId = m_activatedMeetingId;
    m_activatedMeetingId = activated ? meetingId : -1;
    if (m_activatedMeetingId != oldId)
        emit activatedMeetingChanged(m_activatedMeetingId, oldId);
}

qint64 MeetingsViewModel::minuteTimerRemainingTime() const
{
    return m_minuteTimer->isActive() ? m_minuteTimer->remainingTime() : -1;
}

void MeetingsViewModel::insertItem(const MeetingsViewModelItem &item)
{
    if (item.isNull())
        return;
    const auto [first, last] = item.affectedDatesRange();
    fileItem(item, first, last);
}

// Both dates are included, and operator[] creates the list for a date that has none yet. If last
// came before first, nothing would be filed.
void MeetingsViewModel::fileItem(const MeetingsViewModelItem &item, const QDate &first, const QDate &last)
{
    for (QDate date = first; date <= last; date = date.addDays(1))
        m_meetingsByDate[date].insertItem(item);
}

// The dates come from the item passed in, so it has to be the item as it was filed: with changed
// times the loop would visit other dates and leave old entries behind.
void MeetingsViewModel::removeItem(const MeetingsViewModelItem &item)
{
    if (item.isNull())
        return;
    const auto [first, last] = item.affectedDatesRange();
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        const auto it = m_meetingsByDate.find(date);
        if (it == m_meetingsByDate.end())
            continue;
        it->removeMeting(item.meetingId());
        // Keeps the map free of empty lists. The loop goes by date, not by iterator, so erasing
        // here does not disturb it.
        if (it->isEmpty())
            m_meetingsByDate.erase(it);
    }
}

void MeetingsViewModel::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::TextMessagesCreated: {
        bool filed = false;
        for (const TextMessage &textMessage : static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages()) {
            if (m_filter->filter(textMessage))
                continue;
            const MeetingsViewModelItem item(textMessage);
            insertItem(item);
            emit meetingCreated(item);
            filed = true;
        }
        // Sent once for the whole batch, after the last message has been filed.
        if (filed)
            emit minMaxMeetingDateMayHaveChanged();
        break;
    }
    case EngineEventType::TextMessagesUpdated: {
        const auto &updated = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
        const TextMessageSet &newMessages = updated.textMessages();
        const TextMessageSet &oldMessages = updated.oldTextMessages();
        bool changed = false;
        // Old and new messages are paired by index; the smaller size bounds the loop, so neither
        // set is read past its end.
        for (qsizetype i = 0; i < std::min(newMessages.size(), oldMessages.size()); ++i) {
            const TextMessage &newMessage = newMessages.at(i);
            const TextMessage &oldMessage = oldMessages.at(i);
            const bool newOut = m_filter->filter(newMessage);
            const bool oldOut = m_filter->filter(oldMessage);
            const MeetingsViewModelItem newItem(newMessage);
            const MeetingsViewModelItem oldItem(oldMessage);
            // The filter is asked about both versions, because an edit can move a meeting across
            // its border. Passing before but not now counts as a deletion, the reverse as a
            // creation.
            if (newOut && !oldOut) {
                removeItem(oldItem);
                emit meetingDeleted(oldItem);
            } else if (!newOut && oldOut) {
                insertItem(newItem);
                emit meetingCreated(newItem);
            } else if (!newOut && !oldOut) {
                // The old item goes first, since the edit may have changed the dates: a meeting
                // moved from March 3 to March 5 must leave the list of the 3rd.
                removeItem(oldItem);
                insertItem(newItem);
                emit meetingUpdated(newItem, oldItem);
            } else {
                continue;
            }
            changed = true;
        }
        if (changed)
            emit minMaxMeetingDateMayHaveChanged();
        break;
    }
    case EngineEventType::TextMessageDeleted: {
        const MeetingsViewModelItem item(static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage());
        // A deleted message that yields no meeting item changes nothing, so no signal is sent.
        if (item.isNull())
            return;
        removeItem(item);
        emit meetingDeleted(item);
        emit minMaxMeetingDateMayHaveChanged();
        break;
    }
    case EngineEventType::ChatHistoryCleared:
        // A room's messages went without one event each: the meetings are read again.
        m_activatedMeetingId = -1;
        m_meetingsByDate.clear();
        init();
        emit meetingsRefreshed();
        emit minMaxMeetingDateMayHaveChanged();
        break;
    default:
        break;
    }
}

// Reloads the meetings, then moves the period, at its old length, towards the dates that still
// hold meetings. The refresh signals go out before that, while the old period is in force.
void MeetingsViewModel::onFilterUpdated()
{
    m_activatedMeetingId = -1;
    m_meetingsByDate.clear();
    init();
    QElapsedTimer clock;
    clock.start();
    emit meetingsRefreshed();
    emit minMaxMeetingDateMayHaveChanged();
    const qint64 refreshTime = clock.elapsed();
    const qint64 n = daysCount();
    if (n > 0) {
        QDate start = m_periodStart;
        QDate end = m_periodEnd;
        const QDate latest = latestMeetingDate();
        // The end is pulled back first and the start pushed forward second, so the earliest date
        // wins when the period is longer than the span of meetings. March 8 to 14 with meetings
        // from March 6 to 10 becomes March 4 to 10, then March 6 to 12. With no meetings both
        // limits are today, and the period starts today.
        if (latest < end) {
            end = latest;
            start = end.addDays(-(n - 1));
        }
        const QDate earliest = earliestMeetingDate();
        if (start < earliest) {
            start = earliest;
            end = start.addDays(n - 1);
        }
        setPeriod(start, end);
    }
    const qint64 periodTime = clock.elapsed() - refreshTime;
    qDebug("\nREFRESH TIME: %lld\nPERIOD CHANGE TIME: %lld\nFILTER UPDATE FULL TIME: %lld", refreshTime, periodTime,
           refreshTime + periodTime);
}

void MeetingsViewModel::onMinuteTimer()
{
    // A green timer may fire up to 25 ms early: still in the old minute, it only waits on.
    const QDateTime now = MeetingsClock::now();
    const qint64 nowMinute = now.toMSecsSinceEpoch() / MinuteMillis;
    // Whole minutes since the epoch are compared. Fired at 59.980 s, the timer is started again
    // for 60,000 - 59,980 = 20 ms, and neither the stored time nor its signal changes.
    if (nowMinute == m_currDateTime.toMSecsSinceEpoch() / MinuteMillis) {
        m_minuteTimer->start(MinuteMillis - now.toMSecsSinceEpoch() % MinuteMillis);
        return;
    }
    updateCurrDateTime();
}

void MeetingsViewModel::updateCurrDateTime()
{
    m_currDateTime = MeetingsClock::now();
    const QTime time = m_currDateTime.time();
    // Aims at the next full minute: at 12:04:37.250 the wait is 23 * 1000 - 250 = 22,750 ms. The
    // timer is single-shot, so without this start the time would stop advancing.
    m_minuteTimer->start((60 - time.second()) * 1000 - time.msec());
    emit currDateTimeChanged(m_currDateTime);
}

} // namespace meetings_view_impl
