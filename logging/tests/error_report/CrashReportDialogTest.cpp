/*
 * Tests the crash report dialog, its edit widget and the way a report reaches it from other
 * threads. The first tests build the widgets directly and check layout, texts, copying and saving.
 * The last two enter through CrashReportDialog::show() on a worker thread, called plainly or after
 * a fault, while a timer started beforehand on the GUI thread waits for the dialog, inspects it
 * and closes it. The GUI thread must keep its event loop turning meanwhile, or neither dialog nor
 * timer could run.
 */
#include "error_report/CrashReportDialog.h"
#include "error_report/impl/CrashReportDialogImpl.h"
#include "error_report/impl/ErrorReportEditWidget.h"

#include "application_logger/ApplicationLogger.h"
#include "internationalization/Tr.h"

#include "ExecutionMonitor.h"

#include "testkit/EventLoopWait.h"
#include "testkit/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

using error_report_impl::CrashReportDialogImpl;
using error_report_impl::ErrorReportEditWidget;

namespace {

// Searches the top-level widgets, since the tests that go through show() get no pointer to the
// dialog; one not yet visible counts as absent.
CrashReportDialogImpl *openCrashDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<CrashReportDialogImpl *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Runs `onDialog` on the GUI thread once a crash report dialog is open, then closes it.
QTimer *closeDialogWhenOpen(std::function<void(CrashReportDialogImpl *)> onDialog)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, onDialog] {
        CrashReportDialogImpl *dialog = openCrashDialog();
        if (!dialog)
            return;
        // Stopped before the callback, so that an event loop run inside it cannot enter this slot
        // again.
        timer->stop();
        onDialog(dialog);
        dialog->close();
        // Deferred, as the timer is still emitting the signal that runs this code.
        timer->deleteLater();
    });
    timer->start();
    return timer;
}

// Tells AddressSanitizer to leave the fault signals to the program's own handlers. The sanitizer
// reads the variable at start-up, so the change reaches processes started later, such as a
// re-executed death test child, and not the running one.
void leaveFatalSignalsToTheProgram()
{
    static const char Options[] = "handle_segv=0:handle_sigill=0:handle_sigfpe=0:handle_sigbus=0";
    QByteArray options = qgetenv("ASAN_OPTIONS");
    if (options.contains(Options))
        return;
    // Options are joined by colons, so settings from outside survive: detect_leaks=0 becomes
    // detect_leaks=0:handle_segv=0 and so on.
    if (!options.isEmpty())
        options += ':';
    options += Options;
    qputenv("ASAN_OPTIONS", options);
}

class CrashReportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplicationLogger::global();
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
    }
    // The display language outlives a test, so it is put back for the next one.
    void TearDown() override { Tr::setDisplayLanguage(Tr::English); }

    testkit::TempHome m_home;
};

} // namespace

TEST_F(CrashReportDialogTest, DialogLayoutTitleAndSize)
{
    // On the heap, because the dialog deletes itself on close; the guarded pointer turns null when
    // that happens.
    auto *dialog = new CrashReportDialogImpl(QStringLiteral("report\ttabbed"), nullptr);
    QPointer<CrashReportDialogImpl> guard(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fatal Error - Ombrix Client"));
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // At 144 dpi the scale is 1.5 and the expected hint 825 by 960.
    const qreal scale = dialog->logicalDpiX() / 96.0;
    const QSize hint(qRound(550 * scale), qRound(640 * scale));
    EXPECT_EQ(dialog->sizeHint(), hint);
    EXPECT_EQ(dialog->minimumSizeHint(), hint);
    static_cast<QWidget *>(dialog)->show();
    dialog->resize(100, 100);
    EXPECT_GE(dialog->width(), hint.width());
    EXPECT_GE(dialog->height(), hint.height());

    ErrorReportEditWidget *edit = dialog->editWidget();
    EXPECT_EQ(edit->errorReportText(), QStringLiteral("report\ttabbed"));
    EXPECT_FALSE(edit->editor()->isReadOnly());
    EXPECT_EQ(edit->editor()->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_DOUBLE_EQ(edit->editor()->tabStopDistance(),
                     4 * QFontMetricsF(edit->editor()->font()).horizontalAdvance(QLatin1Char(' ')));
    EXPECT_EQ(edit->saveButton()->text(), QStringLiteral("Save as..."));
    EXPECT_EQ(edit->saveButton()->toolTip(), QStringLiteral("Save as..."));
    EXPECT_EQ(edit->copyButton()->text(), QStringLiteral("Copy to Clipboard"));
    EXPECT_LT(edit->saveButton()->geometry().x(), edit->copyButton()->geometry().x());

    dialog->close();
    // Deletion on close is deferred to the event loop, so the test has to wait for it.
    testkit::waitUntil([&] { return guard.isNull(); });
    EXPECT_TRUE(guard.isNull());
}

TEST_F(CrashReportDialogTest, TextsByDisplayLanguage)
{
    // Spanish and Vietnamese cover languages for which these texts are expected in English.
    const struct
    {
        Tr::LanguageId language;
        const char *title;
        const char *save;
        const char *copy;
    } cases[] = {
        {Tr::Spanish, "Fatal Error", "Save as...", "Copy to Clipboard"},
        {Tr::Vietnamese, "Fatal Error", "Save as...", "Copy to Clipboard"},
        {Tr::German, "Schwerwiegender Fehler", "Speichern unter...", "In die Zwischenablage kopieren"},
    };
    for (const auto &c : cases) {
        Tr::setDisplayLanguage(c.language);
        CrashReportDialogImpl dialog(QString(), nullptr);
        // This dialog lives on the stack, so closing it must not delete it.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title) + QStringLiteral(" - Ombrix Client"));
        EXPECT_EQ(dialog.editWidget()->saveButton()->text(), QString::fromUtf8(c.save));
        EXPECT_EQ(dialog.editWidget()->copyButton()->text(), QString::fromUtf8(c.copy));
    }
}

TEST_F(CrashReportDialogTest, CopyAndSaveTakeTheEditedText)
{
    ErrorReportEditWidget edit(QStringLiteral("original"), nullptr);
    edit.editor()->setPlainText(QStringLiteral("edited ü\tline"));
    edit.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("edited ü\tline"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    {
        // The enclosing block closes the file, so its content is written out before saveTo() opens
        // the same path.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        // These are 41 bytes, against 14 of the new text: a save that did not truncate would leave
        // a tail behind.
        existing.write("an older and longer text that is replaced");
    }
    EXPECT_TRUE(edit.saveTo(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QStringLiteral("edited ü\tline").toUtf8());
    EXPECT_EQ(edit.findChildren<QMessageBox *>().size(), 0);
}

TEST_F(CrashReportDialogTest, FailedSaveIsShownToTheUser)
{
    ErrorReportEditWidget edit(QStringLiteral("text"), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing-folder/report.txt"));
    EXPECT_FALSE(edit.saveTo(path));
    // The box is still there as a child of the widget although saveTo() has returned; a call that
    // waited for the user would hold the test up, as nothing here closes the box.
    const QList<QMessageBox *> boxes = edit.findChildren<QMessageBox *>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->icon(), QMessageBox::Critical);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("Cannot save the error report to ") + path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CrashReportDialogTest, CallFromAWorkerWaitsForTheDialogOnTheGuiThread)
{
    std::atomic<bool> returned{false};
    bool onGuiThread = false;
    bool workerWaiting = false;
    QString text;
    closeDialogWhenOpen([&](CrashReportDialogImpl *dialog) {
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread()
                      && dialog->thread() == QThread::currentThread();
        // Still false while the dialog is open means that show() is blocking the worker.
        workerWaiting = !returned;
        text = dialog->editWidget()->errorReportText();
    });
    std::thread worker([&] {
        CrashReportDialog::show(QStringLiteral("crash guard text"));
        returned = true;
    });
    // Waits before the join: joining first would block the GUI thread that the dialog needs, and
    // the worker would stay blocked with it.
    EXPECT_TRUE(testkit::waitUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(onGuiThread);
    EXPECT_TRUE(workerWaiting);
    EXPECT_TRUE(text.startsWith(QStringLiteral("crash guard text\n\n-------------------- Application Info\n\n")));

    // The full text went into a crash report file before the dialog opened.
    const QList<QFileInfo> reports = ApplicationLogger::global()->crashReportFilesListedByTime();
    ASSERT_EQ(reports.size(), 1);
    QFile file(reports[0].absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The editor shows line ends as line feeds.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).endsWith(text));
}

// A real fault on a worker thread: the crash guard calls the dialog's entry, which opens
// on the GUI thread while the worker waits; closing it ends the process.
TEST_F(CrashReportDialogTest, FaultOnAWorkerOpensTheDialogOnTheGuiThread)
{
    // Must precede the start of the child process. In the child, the event loop gives up after 30
    // seconds and exits with code 0, so a dialog that fails to appear fails the SIGABRT
    // expectation instead of hanging.
    leaveFatalSignalsToTheProgram();
    EXPECT_EXIT(
        {
            ApplicationLogger::global()->setConfig(ApplicationLoggerConfig(false, false, LogSeverity::Debug, 0, 1,
                                                                           false, QString(), QString()));
            ExecutionMonitor::setCrashReportCallbackFunction(&CrashReportDialog::show);
            closeDialogWhenOpen([](CrashReportDialogImpl *dialog) {
                const bool onGui = dialog->thread() == QCoreApplication::instance()->thread()
                                   && QThread::currentThread() == dialog->thread();
                const QString text = dialog->editWidget()->errorReportText();
                // The child's findings reach the parent through stderr, which the expected pattern
                // is matched against. The first section() takes what follows "Thread: " and the
                // second cuts it at the line end, leaving the thread name.
                std::fprintf(stderr, "<<dialog gui=%d thread=%s>>\n", int(onGui),
                             text.section(QStringLiteral("Thread: "), 1).section(QLatin1Char('\n'), 0, 0).toUtf8().constData());
                // Flushed now, because closing the dialog ends the process by a signal, which does
                // not write out buffered output.
                std::fflush(stderr);
            });
            ExecutionMonitor::simulateCrashInNewThread();
            QEventLoop loop;
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGABRT), "<<dialog gui=1 thread=ExecutionMonitorCrashSimulatorWorkerThread>>");
}
