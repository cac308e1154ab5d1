/*
 * Shows one day's meetings as widgets, placed vertically by time and shifted right where they
 * overlap. The model's signals add, refresh or remove widgets and then ask for a new layout from
 * the top of the widget chain. Measuring and layout share two steps: layoutVertically() yields one
 * rectangle per widget, and updateIndentLevels() turns overlaps into levels. The rectangles match
 * m_meetingWidgets by index, so both must be used before that list changes.
 */
#include "impl/ScheduleDateColumn.h"

#include "impl/MeetingWidget.h"
#include "impl/MeetingsViewModel.h"

#include "TextMessage.h"
#include "dpi/DpiInfo.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace meetings_view_impl {

namespace {

constexpr int MarginInDip = 8;
constexpr int IndentStepInDip = 10;

} // namespace

ScheduleDateColumn::ScheduleDateColumn(MeetingsViewModel *model, const QDate &date, QWidget *parent)
    : ScheduleBaseWidget(parent)
    , m_model(model)
    , m_date(date)
{
    connect(model, &MeetingsViewModel::meetingsRefreshed, this, &ScheduleDateColumn::onMeetingsRefreshed);
    connect(model, &MeetingsViewModel::meetingCreated, this, &ScheduleDateColumn::onMeetingCreated);
    connect(model, &MeetingsViewModel::meetingUpdated, this, &ScheduleDateColumn::onMeetingUpdated);
    connect(model, &MeetingsViewModel::meetingDeleted, this, &ScheduleDateColumn::onMeetingDeleted);
    connect(model, &MeetingsViewModel::activatedMeetingChanged, this, &ScheduleDateColumn::onActivatedMeetingChanged);
    initMeetings();
}

ScheduleDateColumn::~ScheduleDateColumn()
{
    // Replaces the width the grid reported for this date. The model must outlive the column, since
    // it is still called here.
    m_model->setDateColumnPixelWidthInDip(m_date, -1);
}

int ScheduleDateColumn::indexOfMeeting(long long meetingId) const
{
    for (int i = 0; i < m_meetingWidgets.size(); ++i) {
        if (m_meetingWidgets.at(i)->meetingId() == meetingId)
            return i;
    }
    return -1;
}

MeetingWidget *ScheduleDateColumn::createMeetingWidget(long long meetingId)
{
    return new MeetingWidget(m_model, meetingId, m_date, this);
}

void ScheduleDateColumn::initMeetings()
{
    const MeetingsViewModelItemList list = m_model->meetingsForDate(m_date);
    if (list.items().isEmpty() || !m_date.isValid())
        return;
    // The day from its midnight to the next, converted once for all its meetings.
    const qint64 dayStart = m_date.startOfDay().toMSecsSinceEpoch();
    const qint64 dayEnd = m_date.addDays(1).startOfDay().toMSecsSinceEpoch();
    for (const MeetingsViewModelItem &item : list.items()) {
        // A meeting ending at midnight is filed under the next date but has no place on it.
        if (item.intersects(dayStart, dayEnd))
            m_meetingWidgets.append(createMeetingWidget(item.meetingId()));
    }
}

void ScheduleDateColumn::clearMeetings()
{
    // deleteLater() waits for the event loop, so the widgets are hidden at once and leave the list
    // before the next layout.
    for (MeetingWidget *widget : std::as_const(m_meetingWidgets)) {
        widget->hide();
        widget->deleteLater();
    }
    m_meetingWidgets.clear();
}

void ScheduleDateColumn::setMeetingActivated(long long meetingId, bool activated)
{
    const int index = indexOfMeeting(meetingId);
    if (index < 0)
        return;
    MeetingWidget *widget = m_meetingWidgets.at(index);
    // An activated widget goes on top; a deactivated one slips back under its successor in the
    // list. The last one has no successor and needs no move, its own place being the top.
    if (activated)
        widget->raise();
    else if (index + 1 < m_meetingWidgets.size())
        widget->stackUnder(m_meetingWidgets.at(index + 1));
    widget->update();
}

int ScheduleDateColumn::columnHeight() const
{
    // 26 hour lengths: the 24 of the day, one above midnight and one below the end. At 40 units an
    // hour that makes 1040.
    return DpiInfo(this).dipToLogicalY(m_model->timeLineHourPixelLengthInDip() * 26);
}

// Computes top and bottom from the meeting's start and the widget's size hints, without moving
// anything. The column's height bounds the result unless a minimum height is larger than the whole
// column.
void ScheduleDateColumn::layoutVertically(QList<QRect> *rects) const
{
    rects->clear();
    const DpiInfo dpi(this);
    const int columnH = columnHeight();
    const double hourLength = dpi.dipToLogicalY(double(m_model->timeLineHourPixelLengthInDip()));
    for (const MeetingWidget *widget : m_meetingWidgets) {
        const MeetingsViewModelItem item(m_model->meetingMessage(widget->meetingId()));
        if (item.isNull()) {
            // The empty entry keeps the indexes of rectangles and widgets in step.
            rects->append(QRect());
            continue;
        }
        const int hintHeight = widget->sizeHint().height();
        const int minHeight = widget->minimumSizeHint().height();
        const QDateTime start = item.startDateTime();
        double t = start.time().isValid() ? start.time().msecsSinceStartOfDay() / 3'600'000.0 : 0.0;
        // A start on another date counts from this column's midnight: 22:00 on the day before
        // gives 22 - 24 = -2 hours.
        if (start.date() != m_date)
            t += 24.0 * m_date.daysTo(start.date());
        // The added 1.0 is the free hour at the top. At 40 pixels an hour, 09:30 lands at 10.5 *
        // 40 = 420.
        int top = int(std::floor((1.0 + t) * hourLength));
        int height = hintHeight;
        // Cuts off the part above the column: a top of -40 takes 40 from the height, so the lower
        // edge stays where it was.
        if (top < 0) {
            height += top;
            top = 0;
        }
        height = std::min(height, columnH - top);
        // The minimum height wins over the clipping before it, so the widget may now reach past
        // the end and is pushed up below. In a column of 1040 with a minimum of 50, a top of 999
        // leaves 41, and the result is 990 to 1039.
        height = std::max(height, minHeight);
        int bottom = 0;
        if (top + height > columnH) {
            top = columnH - height;
            bottom = columnH - 1;
        } else {
            bottom = top + height - 1;
        }
        // Left 0 and right -1 make the width zero. QRect::isNull() also needs a zero height, so a
        // placed meeting stays distinct from a missing one.
        rects->append(QRect(QPoint(0, top), QPoint(-1, bottom)));
    }
}

// Gives a widget one level more than the highest among the earlier widgets it overlaps. Going
// through the list in order matters, because the levels read for j must already be set in this
// pass. With spans 400-519, 440-479 and 480-559 the levels are 0, 1 and 1: the third meets the
// first but not the second.
void ScheduleDateColumn::updateIndentLevels(const QList<QRect> &rects, int *maxIndentLevel)
{
    int maxLevel = 0;
    for (int i = 0; i < m_meetingWidgets.size(); ++i) {
        int level = 0;
        const QRect &r = rects.at(i);
        if (!r.isNull()) {
            for (int j = 0; j < i; ++j) {
                const QRect &other = rects.at(j);
                if (other.isNull())
                    continue;
                if (other.bottom() >= r.top() && r.bottom() >= other.top())
                    level = std::max(level, m_meetingWidgets.at(j)->indentLevel() + 1);
            }
        }
        m_meetingWidgets.at(i)->setIndentLevel(level);
        maxLevel = std::max(maxLevel, level);
    }
    if (maxIndentLevel)
        *maxIndentLevel = maxLevel;
}

QSize ScheduleDateColumn::calculateSizeHint() const
{
    QList<QRect> rects;
    layoutVertically(&rects);
    int maxLevel = 0;
    // The levels live in the widgets; computing them is part of measuring the column.
    const_cast<ScheduleDateColumn *>(this)->updateIndentLevels(rects, &maxLevel);
    const DpiInfo dpi(this);
    // The extra step per level makes room for the cascade, so two levels add 20 to the minimum
    // width.
    return QSize(dpi.dipToLogicalX(MeetingsViewModel::dateColumnPixelMinWidthInDip() + IndentStepInDip * maxLevel),
                 dpi.dipToLogicalY(m_model->timeLineHourPixelLengthInDip() * 26));
}

void ScheduleDateColumn::doLayout()
{
    QList<QRect> rects;
    layoutVertically(&rects);
    int maxLevel = 0;
    // Computed again because a cached size hint does not run the measuring.
    updateIndentLevels(rects, &maxLevel);
    const DpiInfo dpi(this);
    const int m = dpi.dipToLogicalX(MarginInDip);
    const int s = dpi.dipToLogicalX(IndentStepInDip);
    // One width serves the whole cascade, sized so that the deepest level still keeps the right
    // margin. Unscaled, a column of 200 with two levels gives 200 - 16 - 20 = 164; the deepest
    // widget starts at 28 and ends at 191.
    const int width = layoutGeo().width() - 2 * m - s * maxLevel;
    for (int i = 0; i < m_meetingWidgets.size(); ++i) {
        MeetingWidget *widget = m_meetingWidgets.at(i);
        const QRect &r = rects.at(i);
        if (r.isNull()) {
            qCritical() << "Meeting widget geo is NULL";
            widget->hide();
            continue;
        }
        const int x = s * widget->indentLevel() + m;
        widget->setLayoutGeo(QRect(QPoint(x, r.top()), QPoint(x + width - 1, r.bottom())));
        widget->update();
        widget->show();
    }
    // Comes after the loop because hidden widgets are left out of the stacking.
    restack();
}

void ScheduleDateColumn::restack()
{
    // Later widgets of the list lie above earlier ones; the activated one above all.
    MeetingWidget *activated = nullptr;
    MeetingWidget *above = nullptr;
    // Walking backwards, the last widget is raised first and then serves as the anchor under which
    // its predecessor goes.
    for (auto it = m_meetingWidgets.crbegin(); it != m_meetingWidgets.crend(); ++it) {
        MeetingWidget *widget = *it;
        if (widget->isActivated()) {
            activated = widget;
            continue;
        }
        if (widget->isHidden())
            continue;
        if (above)
            widget->stackUnder(above);
        else
            widget->raise();
        above = widget;
    }
    if (activated)
        activated->raise();
}

void ScheduleDateColumn::onMeetingsRefreshed()
{
    clearMeetings();
    initMeetings();
    invalidateLayout();
}

void ScheduleDateColumn::onMeetingCreated(const MeetingsViewModelItem &item)
{
    // The second test makes a repeated signal harmless: a meeting gets one widget here.
    if (!item.intersects(m_date) || indexOfMeeting(item.meetingId()) >= 0)
        return;
    // The place among this column's own widgets: after those the date's list puts first.
    const MeetingsViewModelItemList list = m_model->meetingsForDate(m_date);
    // The list position cannot be used directly, as the list may hold meetings without a widget
    // here. If it holds one ended at midnight, then A, the new one and B, the list position is 2,
    // but counting A alone gives 1.
    const qint64 listPosition = list.indexOfMeeting(item.meetingId());
    int position = 0;
    for (const MeetingWidget *widget : std::as_const(m_meetingWidgets)) {
        const qint64 p = list.indexOfMeeting(widget->meetingId());
        if (listPosition >= 0 && p >= 0 && p < listPosition)
            ++position;
    }
    position = std::clamp(position, 0, int(m_meetingWidgets.size()));
    m_meetingWidgets.insert(position, createMeetingWidget(item.meetingId()));
    invalidateLayout();
}

void ScheduleDateColumn::onMeetingDeleted(const MeetingsViewModelItem &item)
{
    const int index = indexOfMeeting(item.meetingId());
    if (index < 0)
        return;
    MeetingWidget *widget = m_meetingWidgets.takeAt(index);
    widget->hide();
    widget->deleteLater();
    invalidateLayout();
}

void ScheduleDateColumn::onMeetingUpdated(const MeetingsViewModelItem &newItem, const MeetingsViewModelItem &oldItem)
{
    // The overlap before and after the change selects the action. When a meeting moves from Monday
    // to Tuesday, Monday's column removes its widget and Tuesday's creates one; a column touched
    // by neither slot does nothing.
    const bool oldIn = oldItem.intersects(m_date);
    const bool newIn = newItem.intersects(m_date);
    if (oldIn && !newIn) {
        onMeetingDeleted(oldItem);
    } else if (oldIn && newIn) {
        const int index = indexOfMeeting(newItem.meetingId());
        if (index < 0) {
            qCritical() << "Meeting widget not found for update";
            return;
        }
        MeetingWidget *widget = m_meetingWidgets.at(index);
        widget->refresh();
        // Other changes are left to refresh(); a new start or length also needs a layout.
        if (newItem.start() != oldItem.start() || newItem.duration() != oldItem.duration())
            widget->invalidateLayout();
    } else if (newIn) {
        onMeetingCreated(newItem);
    }
}

void ScheduleDateColumn::onActivatedMeetingChanged(long long newId, long long oldId)
{
    // The new one comes second so that it ends up on top. An id without a widget in this column is
    // ignored.
    setMeetingActivated(oldId, false);
    setMeetingActivated(newId, true);
}

} // namespace meetings_view_impl
