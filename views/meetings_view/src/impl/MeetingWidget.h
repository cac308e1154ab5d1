#pragma once

#include "impl/ScheduleBaseWidget.h"

#include <QDate>

class QPainter;

namespace meetings_view_impl {

class MeetingsViewModel;
class MeetingsViewModelItem;

// One meeting in a day column: a block as high as the meeting lasts with its title, a
// tool tip with room, time and title, and a click that opens the meeting in its room.
class MeetingWidget : public ScheduleBaseWidget
{
    Q_OBJECT

public:
    MeetingWidget(MeetingsViewModel *model, qint64 meetingId, const QDate &date, QWidget *parent);

    qint64 meetingId() const { return m_meetingId; }
    const QDate &date() const { return m_date; }
    bool isActivated() const;
    int indentLevel() const { return m_indentLevel; }
    void setIndentLevel(int level) { m_indentLevel = level; }
    // New tool tip and a repaint.
    void refresh();
    QString makeToolTipText() const;
    double pixHeightForDurationInDip() const;

    // The first line of a meeting's text.
    static QString title(const QString &text);

protected:
    QSize calculateMinSizeHint() const override;
    QSize calculateSizeHint() const override;
    void doLayout() override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onClicked();
    MeetingsViewModelItem item() const;
    // The filled rectangle with its outline on the widget's outermost pixels, antialiased.
    void drawOutlinedRect(QPainter *painter, const QColor &fill, const QColor &outline) const;

    MeetingsViewModel *m_model;
    qint64 m_meetingId;
    QDate m_date;
    int m_indentLevel = 0;
};

} // namespace meetings_view_impl
