#pragma once

#include <QWidget>

class LogViewerWidget;
class MButton;

// Start/stop, clear, log files, crash reports and copy for the viewer it serves.
class LogViewerToolBar : public QWidget
{
public:
    explicit LogViewerToolBar(LogViewerWidget *viewer);

    // The start/stop button after the viewer's running flag.
    void adjustControls();

    MButton *startStopButton() const { return m_startStopButton; }
    MButton *clearButton() const { return m_clearButton; }
    MButton *logFilesButton() const { return m_logFilesButton; }
    MButton *crashReportsButton() const { return m_crashReportsButton; }
    MButton *copyButton() const { return m_copyButton; }

private:
    LogViewerWidget *m_viewer;
    MButton *m_startStopButton;
    MButton *m_clearButton;
    MButton *m_logFilesButton;
    MButton *m_crashReportsButton;
    MButton *m_copyButton;
};
