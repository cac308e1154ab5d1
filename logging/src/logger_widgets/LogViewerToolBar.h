#pragma once

#include "logger_widgets/impl/ToolkitStandIns.h"

#include <QWidget>

class LogViewerWidget;

// Start/stop, clear, log files, crash reports and copy for the viewer it serves.
class LogViewerToolBar : public QWidget
{
public:
    explicit LogViewerToolBar(LogViewerWidget *viewer);

    // The start/stop button after the viewer's running flag.
    void adjustControls();

    logger_widgets_impl::Button *startStopButton() const { return m_startStopButton; }
    logger_widgets_impl::Button *clearButton() const { return m_clearButton; }
    logger_widgets_impl::Button *logFilesButton() const { return m_logFilesButton; }
    logger_widgets_impl::Button *crashReportsButton() const { return m_crashReportsButton; }
    logger_widgets_impl::Button *copyButton() const { return m_copyButton; }

private:
    LogViewerWidget *m_viewer;
    logger_widgets_impl::Button *m_startStopButton;
    logger_widgets_impl::Button *m_clearButton;
    logger_widgets_impl::Button *m_logFilesButton;
    logger_widgets_impl::Button *m_crashReportsButton;
    logger_widgets_impl::Button *m_copyButton;
};
