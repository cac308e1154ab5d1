#pragma once

#include "impl/ScheduleBaseWidget.h"

#include <QDate>
#include <QList>
#include <QRect>

namespace meetings_view_impl {

class MeetingWidget;
class MeetingsViewModel;
class MeetingsViewModelItem;

// The column of one day: a MeetingWidget per meeting that overlaps the day, kept current
// from the model's signals, placed by start and length and cascaded where meetings
// overlap. One rule decides membership everywhere: the meeting overlaps the local day.
class ScheduleDateColumn : public ScheduleBaseWidget
{
    Q_OBJECT

public:
    ScheduleDateColumn(MeetingsViewModel *model, const QDate &date, QWidget *parent);
    ~ScheduleDateColumn() override;

    const QDate &date() const { return m_date; }
    const QList<MeetingWidget *> &meetingWidgets() const { return m_meetingWidgets; }
    int indexOfMeeting(long long meetingId) const;

    // Top and bottom of each widget in list order (left 0, right -1); null for a widget
    // whose meeting is gone.
    void layoutVertically(QList<QRect> *rects) const;
    void updateIndentLevels(const QList<QRect> &rects, int *maxIndentLevel);

protected:
    QSize calculateSizeHint() const override;
    void doLayout() override;

private:
    MeetingWidget *createMeetingWidget(long long meetingId);
    void initMeetings();
    void clearMeetings();
    void setMeetingActivated(long long meetingId, bool activated);
    void onMeetingsRefreshed();
    void onMeetingCreated(const MeetingsViewModelItem &item);
    void onMeetingUpdated(const MeetingsViewModelItem &newItem, const MeetingsViewModelItem &oldItem);
    void onMeetingDeleted(const MeetingsViewModelItem &item);
    void onActivatedMeetingChanged(long long newId, long long oldId);
    void restack();
    int columnHeight() const;

    MeetingsViewModel *m_model;
    QDate m_date;
    QList<MeetingWidget *> m_meetingWidgets;
};

} // namespace meetings_view_impl
