#pragma once

#include "impl/MeetingsViewModelItem.h"
#include "impl/MeetingsViewModelItemList.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSize>

class EngineEvent;
class GreenTimer;
class TextMessage;
class ViewContext;

namespace meetings_view_impl {

class MeetingsFilter;

// The data of one meetings window: the meetings that the room filter lets through, filed
// under every local date they touch, kept current from the engine's events; and the view
// state that the schedule widgets share (period, column widths, hour length, the current
// time refreshed each minute, the activated meeting).
class MeetingsViewModel : public QObject
{
    Q_OBJECT

public:
    MeetingsViewModel(ViewContext *viewContext, QObject *parent);
    ~MeetingsViewModel() override;

    ViewContext *viewContext() const { return m_viewContext; }
    MeetingsFilter *meetingsFilter() const { return m_filter; }

    bool isPeriodValid() const;
    QPair<QDate, QDate> period() const { return {m_periodStart, m_periodEnd}; }
    QDate periodStart() const { return m_periodStart; }
    QDate periodEnd() const { return m_periodEnd; }
    qint64 daysCount() const;
    // Today when the model holds no meeting.
    QDate earliestMeetingDate() const;
    QDate latestMeetingDate() const;
    QDate minPeriodStartDate() const;
    QDate maxPeriodStartDate() const;
    // An end before the start (or an invalid date) is logged and makes the period invalid.
    void setPeriod(const QDate &start, const QDate &end);
    void setPeriod(const QPair<QDate, QDate> &period) { setPeriod(period.first, period.second); }

    // A copy of the list of a date in the period; empty for other dates.
    MeetingsViewModelItemList meetingsForDate(const QDate &date) const;
    // Every date holding a meeting, for whoever needs the whole filing.
    const QMap<QDate, MeetingsViewModelItemList> &meetingsByDate() const { return m_meetingsByDate; }
    TextMessage meetingMessage(qint64 meetingId) const;

    int timeLineHourPixelLengthInDip() const { return m_hourLengthInDip; }
    void setTimeLineHourPixelLengthInDip(int length);
    static int dateColumnPixelMinWidthInDip() { return 100; }
    static int dateColumnPixelDesiredWidthInDip() { return 150; }
    int dateColumnPixelWidthInDip(const QDate &date) const;
    // A negative width forgets the date's own width.
    void setDateColumnPixelWidthInDip(const QDate &date, int width);
    // (-1, -1) for an invalid period.
    QSize idealScheduleSizeInDip() const;

    qint64 activatedMeetingId() const { return m_activatedMeetingId; }
    void setMeetingActivated(qint64 meetingId, bool activated);

    QDateTime currDateTime() const { return m_currDateTime; }
    // Milliseconds until the minute timer fires; -1 when it is idle.
    qint64 minuteTimerRemainingTime() const;

signals:
    void meetingCreated(const meetings_view_impl::MeetingsViewModelItem &item);
    void meetingUpdated(const meetings_view_impl::MeetingsViewModelItem &newItem,
                        const meetings_view_impl::MeetingsViewModelItem &oldItem);
    void meetingDeleted(const meetings_view_impl::MeetingsViewModelItem &item);
    void periodChanged();
    void minMaxMeetingDateMayHaveChanged();
    void meetingsRefreshed();
    void timeLineHourPixelLengthChanged();
    void dateColumnPixelWidthChanged(const QDate &date);
    void activatedMeetingChanged(qint64 newId, qint64 oldId);
    void currDateTimeChanged(const QDateTime &dateTime);

private:
    void init();
    // Files the item under every local date from its start to its end; a null one not.
    void insertItem(const MeetingsViewModelItem &item);
    // Under every date of [first, last], the item's local dates.
    void fileItem(const MeetingsViewModelItem &item, const QDate &first, const QDate &last);
    void removeItem(const MeetingsViewModelItem &item);
    void onEngineEvent(const EngineEvent &event);
    void onFilterUpdated();
    void updateCurrDateTime();
    void onMinuteTimer();

    ViewContext *m_viewContext;
    MeetingsFilter *m_filter;
    QDate m_periodStart;
    QDate m_periodEnd;
    QMap<QDate, MeetingsViewModelItemList> m_meetingsByDate;
    QDateTime m_currDateTime;
    GreenTimer *m_minuteTimer;
    qint64 m_activatedMeetingId = -1;
    QMap<QDate, int> m_columnWidthsInDip;
    int m_hourLengthInDip = 60;
};

} // namespace meetings_view_impl
