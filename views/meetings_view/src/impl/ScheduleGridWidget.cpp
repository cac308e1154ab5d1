/*
 * Holds one column per date of the model's period, side by side, and paints the hour lines, the
 * column separators and the current-time line behind them. A period change adds or drops columns
 * and invalidates the layout. doLayout() then measures the columns, spreads spare width among
 * them, reports the widths to the model and sizes the grid to the result. Painting uses the same
 * hour length and the same free hour at the top as the columns, so lines and meetings agree.
 */
#include "impl/ScheduleGridWidget.h"

#include "impl/MeetingsClock.h"
#include "impl/MeetingsViewModel.h"
#include "impl/ScheduleColors.h"
#include "impl/ScheduleDateColumn.h"
#include "impl/ScheduleLinePainter.h"

#include "dpi/DpiInfo.h"

#include <QPainter>
#include <QPaintEvent>

#include <cmath>

namespace meetings_view_impl {

ScheduleGridWidget::ScheduleGridWidget(MeetingsViewModel *model, QWidget *parent)
    : ScheduleBaseWidget(parent)
    , m_model(model)
{
    connect(model, &MeetingsViewModel::periodChanged, this, &ScheduleGridWidget::onPeriodChanged);
    connect(model, &MeetingsViewModel::dateColumnPixelWidthChanged, this, qOverload<>(&QWidget::update));
    // The hour length affects the cached hints of the columns below, which invalidateLayout()
    // would not reach.
    connect(model, &MeetingsViewModel::timeLineHourPixelLengthChanged, this, &ScheduleGridWidget::fullRelayout);
    connect(model, &MeetingsViewModel::currDateTimeChanged, this, &ScheduleGridWidget::onCurrDateTimeChanged);
    setBackgroundRole(QPalette::Base);
    onPeriodChanged();
}

QSize ScheduleGridWidget::calculateSizeHint() const
{
    return DpiInfo(this).dipToLogical(m_model->idealScheduleSizeInDip());
}

void ScheduleGridWidget::onPeriodChanged()
{
    if (!m_model->isPeriodValid()) {
        for (ScheduleDateColumn *column : std::as_const(m_dateColumns)) {
            column->hide();
            column->deleteLater();
        }
        m_dateColumns.clear();
        invalidateLayout();
        return;
    }
    const QDate start = m_model->periodStart();
    const QDate end = m_model->periodEnd();
    // Columns still inside the period survive with their widgets; the rest go.
    for (auto it = m_dateColumns.begin(); it != m_dateColumns.end();) {
        if ((*it)->date() < start || (*it)->date() > end) {
            (*it)->hide();
            (*it)->deleteLater();
            it = m_dateColumns.erase(it);
        } else {
            ++it;
        }
    }
    int i = 0;
    // The kept columns are in ascending order, so index i and date d advance together and gaps are
    // filled in place. With the 4th kept in a period from the 3rd to the 5th, the 3rd goes in at
    // 0, the 4th is passed and the 5th is added at 2.
    for (QDate d = start; d <= end; d = d.addDays(1), ++i) {
        if (i < m_dateColumns.size() && m_dateColumns.at(i)->date() <= d)
            continue;
        auto *column = new ScheduleDateColumn(m_model, d, this);
        column->show();
        m_dateColumns.insert(i, column);
    }
    invalidateLayout();
}

// Returns the hints unchanged when they fill the available width or exceed it. Otherwise columns
// above the fair share keep their hint and the others split what remains. Hints of 300, 100 and
// 100 in 601 give a fair share of 200, so 301 remains and the result is 300, 150 and 151.
QList<int> ScheduleGridWidget::distributeWidths(const QList<int> &hintWidths, int availableWidth)
{
    qint64 sum = 0;
    for (int w : hintWidths)
        sum += w;
    QList<int> widths = hintWidths;
    if (hintWidths.isEmpty() || sum >= availableWidth)
        return widths;
    const int fair = availableWidth / int(hintWidths.size());
    int remaining = availableWidth;
    QList<int> narrow;
    for (int i = 0; i < hintWidths.size(); ++i) {
        if (hintWidths.at(i) > fair)
            remaining -= hintWidths.at(i);
        else
            narrow.append(i);
    }
    // At least 1 here: if all hints were above the fair share, their sum would have reached the
    // available width. The last narrow column takes the rounding remainder.
    const int k = int(narrow.size());
    for (int j = 0; j < k; ++j)
        widths[narrow.at(j)] = j + 1 < k ? remaining / k : remaining - (remaining / k) * (k - 1);
    return widths;
}

void ScheduleGridWidget::doLayout()
{
    if (m_dateColumns.isEmpty()) {
        resizeByLayout(QSize(0, 0));
        return;
    }
    QList<int> hintWidths;
    int height = 0;
    for (ScheduleDateColumn *column : std::as_const(m_dateColumns)) {
        const QSize hint = column->sizeHint();
        hintWidths.append(hint.width());
        height = std::max(height, hint.height());
    }
    // The grid fills its parent's width if the hints leave room; without a parent, 0 keeps the
    // hints.
    const int available = parentWidget() ? parentWidget()->width() : 0;
    const QList<int> widths = distributeWidths(hintWidths, available);
    const DpiInfo dpi(this);
    int x = 0;
    for (int i = 0; i < m_dateColumns.size(); ++i) {
        ScheduleDateColumn *column = m_dateColumns.at(i);
        column->setLayoutGeo(x, 0, widths.at(i), column->sizeHint().height());
        column->update();
        m_model->setDateColumnPixelWidthInDip(column->date(), dpi.logicalToDipX(widths.at(i)));
        x += widths.at(i);
    }
    // Records the size as already laid out, so the resize event does not start this method again.
    resizeByLayout(QSize(x, height));
    update();
    updateGeometry();
}

void ScheduleGridWidget::onCurrDateTimeChanged(const QDateTime &)
{
    update();
}

void ScheduleGridWidget::paintEvent(QPaintEvent *event)
{
    const QRect e = event->rect();
    const MPalette *palette = MPalette::instance(this);
    const double h = DpiInfo(this).dipToLogicalY(double(m_model->timeLineHourPixelLengthInDip()));
    if (h <= 0)
        return;
    QPainter painter(this);
    ScheduleLinePainter lines(&painter);
    lines.setColor(ScheduleColors::separator(palette));
    const double right = e.left() + e.width();
    const double bottom = e.top() + e.height();
    // Counting from the top of the grid, not of the repainted area, keeps the lines at the same
    // heights in partial repaints. The first, at one hour length, is midnight.
    for (double y = h; y < bottom + 1; y += h) {
        if (y >= e.top())
            lines.drawHorizontal(y, e.left(), right);
    }
    for (int i = 1; i < m_dateColumns.size(); ++i) {
        // A column marked dirty has a null layoutGeo(), so its actual position is used until the
        // next layout.
        const int x = m_dateColumns.at(i)->layoutGeo().isNull() ? m_dateColumns.at(i)->x()
                                                                 : m_dateColumns.at(i)->layoutGeo().left();
        if (x >= e.left() && x <= right)
            lines.drawVertical(x, e.top(), bottom);
    }
    const QDate today = MeetingsClock::today();
    if (!m_model->isPeriodValid() || today < m_model->periodStart() || today > m_model->periodEnd())
        return;
    const QTime now = MeetingsClock::now().time();
    // Hours since midnight plus the free hour at the top: 14:30 at 40 pixels an hour gives 15.5 *
    // 40 = 620.
    const double y = now.isValid() ? (now.msecsSinceStartOfDay() / 3'600'000.0 + 1.0) * h : h;
    if (y >= e.top() && y <= bottom) {
        lines.setColor(ScheduleColors::accent(palette));
        lines.drawHorizontal(int(y), e.left(), right);
    }
}

} // namespace meetings_view_impl
