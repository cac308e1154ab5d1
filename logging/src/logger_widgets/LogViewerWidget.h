#pragma once

#include "application_logger/LogEvent.h"

#include <QMetaObject>
#include <QWidget>

class LogViewerToolBar;
class QTextBrowser;

// Follows the application log live, as the logger lets events through, and shows the
// newest crash report or the list of log files on request. Created running.
class LogViewerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LogViewerWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    bool isRunning() const { return m_isRunning; }
    void setRunning(bool isRunning);
    void clear();
    void copy();
    void showCrashReports();
    void showLogFiles();

    LogViewerToolBar *toolBar() const { return m_toolBar; }
    QTextBrowser *textView() const { return m_textView; }

signals:
    void isRunningChanged();

public slots:
    void onLogEvent(const LogEvent &event);

private:
    // The view takes the background of the palette that governs the viewer; events are
    // written in the colours that read on it.
    void adjustPalette();

    bool m_isRunning = false;
    LogViewerToolBar *m_toolBar;
    QTextBrowser *m_textView;
    QMetaObject::Connection m_connection;
};
