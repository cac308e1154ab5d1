#pragma once

#include "MeetingsView.h"

#include "dpi/DpiInfo.h"

class ViewContext;

namespace meetings_view_impl {

class MeetingsToolBar;
class MeetingsViewModel;
class ScheduleGridWidget;
class ScheduleHeader;
class ScheduleScrollArea;
class ScheduleTimeLine;

// The meetings window: the toolbar above the day titles, the hour scale at the left and
// the scrolled schedule, laid out by hand; keeps the hour at the top across a DPI change.
class MeetingsViewImpl : public MeetingsView
{
    Q_OBJECT

public:
    static void popup(ViewContext *viewContext);
    static QString captionText();

    MeetingsViewImpl(ViewContext *viewContext, QWidget *parent);
    ~MeetingsViewImpl() override;

    MeetingsViewModel *model() const { return m_model; }
    MeetingsToolBar *toolBar() const { return m_toolBar; }
    ScheduleHeader *header() const { return m_header; }
    ScheduleTimeLine *timeLine() const { return m_timeLine; }
    ScheduleGridWidget *grid() const { return m_grid; }
    ScheduleScrollArea *scrollArea() const { return m_scrollArea; }

    QSize sizeHint() const override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutWidgets();
    void onPeriodChanged();

    MeetingsViewModel *m_model;
    MeetingsToolBar *m_toolBar;
    ScheduleHeader *m_header;
    ScheduleTimeLine *m_timeLine;
    ScheduleGridWidget *m_grid;
    ScheduleScrollArea *m_scrollArea;
    DpiInfo m_dpiInfo;
    int m_lastWidth = -1;
    int m_lastHeight = -1;
    bool m_inLayout = false;
};

} // namespace meetings_view_impl
