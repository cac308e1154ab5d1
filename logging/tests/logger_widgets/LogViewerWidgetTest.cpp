/*
 * Drives a log viewing widget through its tool bar buttons and its own calls, then checks the
 * text, scroll position, colours and clipboard that result. Messages reach the view either from
 * qInfo through the process-wide logger or straight through onLogEvent, which gives a test exact
 * control over the event. The fixture points that shared logger at a temporary directory of its
 * own before each test body runs. Events logged on another thread need a turn of the event loop
 * before they can be checked.
 */
#include "logger_widgets/LogViewerToolBar.h"
#include "logger_widgets/LogViewerWidget.h"

#include "application_logger/ApplicationLogger.h"
#include "application_logger/impl/CrashReportUtil.h"

#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "testkit/EventLoopWait.h"
#include "testkit/TempHome.h"
#include "widgets/button/MButton.h"

#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using application_logger_impl::CrashReportUtil;

namespace {

// Trimming keeps line breaks at either end from adding empty entries; an empty view still gives
// one entry, the empty string.
QStringList lines(const LogViewerWidget &viewer)
{
    return viewer.textView()->toPlainText().trimmed().split(QLatin1Char('\n'));
}

// The contrast ratio of two colours as the WCAG define it (1 to 21).
double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        // Undoes the gamma curve of one channel, because the weights below apply to linear light:
        // 0.5 becomes about 0.214.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // With the lighter colour on top the order of the arguments does not matter: black and white
    // give 1.05 / 0.05 = 21 either way.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class LogViewerWidgetTest : public ::testing::Test
{
protected:
    // The logger is one object for the whole process, so each test configures it anew; a failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_logs.isValid());
        ApplicationLogger::global()->setConfig(
            ApplicationLoggerConfig(false, false, LogSeverity::Debug, 0, 10, false, QString(), m_logs.path()));
    }

    testkit::TempHome m_home;
    QTemporaryDir m_logs;
};

} // namespace

TEST_F(LogViewerWidgetTest, StartsRunningAndTogglesWithItsLines)
{
    LogViewerWidget viewer;
    EXPECT_TRUE(viewer.isRunning());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Log Viewer"));
    EXPECT_EQ(lines(viewer), QStringList({"Waiting for new log events..."}));
    EXPECT_EQ(viewer.toolBar()->startStopButton()->toolTip(), QStringLiteral("Stop"));
    EXPECT_EQ(viewer.toolBar()->startStopButton()->icon(), Glyphs::circlePause());
    EXPECT_EQ(viewer.textView()->frameShape(), QFrame::NoFrame);
    EXPECT_DOUBLE_EQ(viewer.textView()->tabStopDistance(),
                     4 * QFontMetricsF(viewer.textView()->font()).horizontalAdvance(QLatin1Char(' ')));

    viewer.toolBar()->startStopButton()->click();
    EXPECT_FALSE(viewer.isRunning());
    EXPECT_EQ(viewer.toolBar()->startStopButton()->toolTip(), QStringLiteral("Start"));
    EXPECT_EQ(viewer.toolBar()->startStopButton()->icon(), Glyphs::circleStart());
    qInfo("while-stopped");
    viewer.toolBar()->startStopButton()->click();
    EXPECT_TRUE(viewer.isRunning());
    // Each start and stop adds its own line below the earlier ones. The message logged in between
    // is absent: a stopped viewer drops events instead of keeping them for the restart.
    EXPECT_EQ(lines(viewer), QStringList({"Waiting for new log events...", "Stopped", "Waiting for new log events..."}));

    viewer.toolBar()->clearButton()->click();
    EXPECT_TRUE(viewer.textView()->toPlainText().isEmpty());
    EXPECT_TRUE(viewer.isRunning());
}

TEST_F(LogViewerWidgetTest, EventsFromAnotherThreadArriveInOrder)
{
    LogViewerWidget viewer;
    LogViewerWidget second;
    second.setRunning(true);
    constexpr int Count = 200;
    // An event logged on the viewer's own thread is in the text at once, without the event loop;
    // the worker's events need the wait below.
    qInfo("viewer-gui-thread-event");
    EXPECT_TRUE(viewer.textView()->toPlainText().contains(QStringLiteral("viewer-gui-thread-event")));
    std::thread worker([] {
        for (int i = 0; i < Count; ++i)
            qInfo().noquote() << QStringLiteral("viewer-event-%1;").arg(i);
    });
    worker.join();
    const QString last = QStringLiteral("viewer-event-%1;").arg(Count - 1);
    // If order is kept, the last event arrives after all the others, so waiting for it alone is
    // enough for the loop below.
    ASSERT_TRUE(testkit::waitUntil([&] { return viewer.textView()->toPlainText().contains(last); }));
    const QString text = viewer.textView()->toPlainText();
    qsizetype position = -1;
    for (int i = 0; i < Count; ++i) {
        // The semicolon ends the number, so a search for event 1 cannot match event 10 or 100.
        const QString marker = QStringLiteral("viewer-event-%1;").arg(i);
        const qsizetype at = text.indexOf(marker);
        ASSERT_GT(at, position) << i;
        EXPECT_EQ(text.count(marker), 1);
        position = at;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("while-stopped")));
}

TEST_F(LogViewerWidgetTest, ShowsOnlyTheNewestCrashReportLiterally)
{
    LogViewerWidget viewer;
    viewer.showCrashReports();
    EXPECT_FALSE(viewer.isRunning());
    EXPECT_EQ(viewer.textView()->toPlainText(),
              QStringLiteral("No crash reports found in ") + ApplicationLogger::global()->crashReportsDir().absolutePath());

    ASSERT_TRUE(CrashReportUtil::handle(QStringLiteral("oldest report")));
    ASSERT_TRUE(CrashReportUtil::handle(QStringLiteral("middle report")));
    // Tags, an entity and a tab show whether the report is taken as plain characters: rendered as
    // HTML, the tags would vanish and the entity would become an ampersand.
    ASSERT_TRUE(CrashReportUtil::handle(QStringLiteral("newest <b>bold</b> &amp; <i>\tx")));
    viewer.setRunning(true);
    viewer.toolBar()->crashReportsButton()->click();
    EXPECT_FALSE(viewer.isRunning());
    const QString text = viewer.textView()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("newest <b>bold</b> &amp; <i>\tx"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("oldest")));
    EXPECT_FALSE(text.contains(QStringLiteral("middle")));
    EXPECT_FALSE(text.contains(QStringLiteral("Stopped")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Please, send this crash report to application manufacturer.")));
}

TEST_F(LogViewerWidgetTest, ListsLogFilesNewestLast)
{
    LogViewerWidget viewer;
    viewer.toolBar()->logFilesButton()->click();
    EXPECT_FALSE(viewer.isRunning());
    EXPECT_EQ(viewer.textView()->toPlainText(),
              QStringLiteral("No log files reports found in ") + QFileInfo(m_logs.path()).absoluteFilePath());

    const QStringList names{"2024-01-01-00-00-00-000.log", "2024-01-02-00-00-00-000.log", "2023-06-01-00-00-00-000.log"};
    for (int i = 0; i < names.size(); ++i) {
        QFile file(QDir(m_logs.path()).filePath(names[i]));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file times rise with the index while the third name carries the earliest date, so
        // the expected order can only come from the modification times, not from the names.
        file.setFileTime(QDateTime(QDate(2025, 1, 1), QTime(0, 0, i)), QFileDevice::FileModificationTime);
    }
    ASSERT_TRUE(QFile(QDir(m_logs.path()).filePath(QStringLiteral("notes.log"))).open(QIODevice::WriteOnly));
    viewer.showLogFiles();
    EXPECT_EQ(lines(viewer), names);
}

TEST_F(LogViewerWidgetTest, EveryPieceOfAnEventReadsOnTheViewInEitherScheme)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        MPalette palette;
        if (dark)
            palette.setDarkColors(QColor(0x3070c0));
        else
            palette.setLightColors(QColor(0x3070c0));
        QWidget host;
        palette.setInstanceOn(&host);
        LogViewerWidget viewer(&host);
        // Stopping writes a line of its own, so clearing has to come second. The events still show
        // afterwards, because onLogEvent is called directly.
        viewer.setRunning(false);
        viewer.clear();
        const QColor page = viewer.textView()->palette().color(QPalette::Base);
        EXPECT_EQ(page, palette.qpalette().color(QPalette::Base));
        const QColor text = viewer.textView()->palette().color(QPalette::Text);
        for (const LogSeverity::Value severity :
             {LogSeverity::Fatal, LogSeverity::Critical, LogSeverity::Warning, LogSeverity::Info, LogSeverity::Debug})
            viewer.onLogEvent(LogEvent(severity, QStringLiteral("default"), QString(), QStringLiteral("void A::b()"),
                                       1, 2, QStringLiteral("NETWORK_ERROR: down [pre]trace[/pre]"), 0));
        // Every fragment as the view draws it: text on the page, a badge on its own colour.
        int pieces = 0;
        for (QTextBlock block = viewer.textView()->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.text().trimmed().isEmpty())
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                // A fragment without a brush of its own is drawn in the view's text colour, and
                // one without a background lies on the page.
                const QColor foreground =
                    format.foreground().style() == Qt::NoBrush ? text : format.foreground().color();
                const bool hasBackground = format.background().style() != Qt::NoBrush;
                const QColor background = hasBackground ? format.background().color() : page;
                ++pieces;
                EXPECT_GE(contrastRatio(foreground, background), hasBackground ? 3.0 : 4.5)
                    << fragment.text().toStdString() << " " << foreground.name().toStdString() << " on "
                    << background.name().toStdString();
            }
        }
        // Five events with at least five visible fragments each; an empty document would otherwise
        // pass without a single contrast check.
        EXPECT_GE(pieces, 5 * 5);
    }
}

TEST_F(LogViewerWidgetTest, FollowsTheEndOnlyWhenAtTheEnd)
{
    LogViewerWidget viewer;
    viewer.resize(300, 200);
    viewer.show();
    const LogEvent event(LogSeverity::Info, QStringLiteral("default"), QString(), QStringLiteral("void A::b()"), 1, 2,
                         QStringLiteral("scroll line"), 0);
    for (int i = 0; i < 100; ++i)
        viewer.onLogEvent(event);
    QScrollBar *bar = viewer.textView()->verticalScrollBar();
    // Without a real scroll range the comparison below would hold as 0 == 0 and prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    viewer.onLogEvent(event);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Halfway up stands for a reader of older lines: further events extend the range but must not
    // move the position.
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    for (int i = 0; i < 20; ++i)
        viewer.onLogEvent(event);
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_LT(bar->value(), bar->maximum());
}

TEST_F(LogViewerWidgetTest, CopiesTheShownText)
{
    LogViewerWidget viewer;
    viewer.setRunning(false);
    viewer.clear();
    // Known old content shows that copying an empty view overwrites the clipboard with nothing
    // instead of leaving it alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("previous"));
    viewer.toolBar()->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

    viewer.setRunning(true);
    viewer.setRunning(false);
    viewer.toolBar()->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Waiting for new log events...\nStopped"));
}

TEST_F(LogViewerWidgetTest, SizeHintAtTheBaseDensity)
{
    LogViewerWidget viewer;
    // The hint scales with density: 288 is three times 96, and 1440 is three times 480. Densities
    // in between are not checked.
    if (viewer.logicalDpiX() <= 96) {
        EXPECT_EQ(viewer.sizeHint(), QSize(480, 480));
    } else if (viewer.logicalDpiX() >= 288) {
        EXPECT_EQ(viewer.sizeHint(), QSize(1440, 1440));
    }
}
