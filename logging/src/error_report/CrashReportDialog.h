#pragma once

#include <QDialog>
#include <QString>

// Shows a fatal fault's crash report, completed by the error report, in a modal
// dialog where the user can read, edit, copy and save it. Register show() as the crash
// report callback of the ExecutionMonitor.
class CrashReportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CrashReportDialog(QWidget *parent);

    // Runs on the GUI thread (a call from another thread waits there until the dialog
    // is closed). Writes the full report as a crash report file first. Without an
    // application object only the crash report itself is written; without a widget
    // application no dialog is shown.
    static void show(const QString &crashReport);
};
