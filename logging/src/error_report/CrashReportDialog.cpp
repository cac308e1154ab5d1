/*
 * Joins the crash report and the error report into one text, hands it to CoreCrashReporter and
 * then, in a widget application, shows it in a modal dialog. The hand-over comes first, so that it
 * does not depend on the dialog or the user.
 */
#include "error_report/CrashReportDialog.h"

#include "application_logger/ApplicationLogger.h"
#include "error_report/ErrorReport.h"
#include "error_report/impl/CrashReportDialogImpl.h"
#include "error_report/impl/ErrorReportWriter.h"

#include "CoreCrashReporter.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

CrashReportDialog::CrashReportDialog(QWidget *parent)
    : QDialog(parent)
{
}

void CrashReportDialog::show(const QString &crashReport)
{
    ApplicationLogger::global();
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        CoreCrashReporter::onCrashReport(crashReport);
        return;
    }
    if (QThread::currentThread() != application->thread()) {
        const QString copy = crashReport;
        // Queues show() to the GUI thread and waits. The thread check above is essential: a
        // blocking call to one's own thread would deadlock.
        QMetaObject::invokeMethod(application, [copy] { show(copy); }, Qt::BlockingQueuedConnection);
        return;
    }

    error_report_impl::ErrorReportWriter writer;
    writer.append(crashReport);
    writer.endSection();
    writer.append(ErrorReport::text());
    const QString fullText = writer.text();
    CoreCrashReporter::onCrashReport(fullText);

    if (!qobject_cast<QApplication *>(application))
        return;
    auto *dialog = new error_report_impl::CrashReportDialogImpl(fullText, nullptr);
    // The dialog deletes itself on closing, so the pointer must not be used after this.
    dialog->exec();
}
