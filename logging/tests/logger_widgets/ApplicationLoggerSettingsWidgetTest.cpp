/*
 * Drives the logger's settings widget as a user would and compares what it shows and returns with
 * the configurations loaded into it. Most tests load a configuration, operate the child controls
 * and read the result with toConfig, while counters watch the change signals. The widget edits
 * values only: the folder is neither shown nor returned, and the button opens the folder of the
 * running logger. The logger and the display language are shared by the whole process, so the
 * fixture prepares the first and restores the second.
 */
#include "logger_widgets/ApplicationLoggerSettingsWidget.h"
#include "logger_widgets/LogSeverityLabel.h"

#include "application_logger/ApplicationLogger.h"
#include "internationalization/Tr.h"

#include "testkit/TempHome.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mmenu/MMenu.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The size box counts in this unit, while the configuration holds bytes.
constexpr qint64 MiB = 1024 * 1024;

// The folder is empty by default, because that is what the widget's toConfig gives back.
ApplicationLoggerConfig config(bool console, bool file, LogSeverity severity, qint64 size, int count, bool filter,
                               const QString &text, const QString &folder = QString())
{
    return ApplicationLoggerConfig(console, file, severity, size, count, filter, text, folder);
}

// Counts the emissions of a signal.
class Counter
{
public:
    template<typename Object, typename Signal>
    Counter(Object *object, Signal signal)
    {
        // Without a receiver object the connection lasts as long as the sender, and the lambda
        // holds this. A counter must therefore stay in place and outlive the last emission it
        // could get.
        QObject::connect(object, signal, [this] { ++m_count; });
    }
    int count() const { return m_count; }
    void clear() { m_count = 0; }

private:
    int m_count = 0;
};

// Receives the URLs handed to the desktop's opener.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Found by its name at run time, so it must remain a slot called "open", the string handed to
    // setUrlHandler.
    void open(const QUrl &url) { urls.append(url); }
};

class ApplicationLoggerSettingsWidgetTest : public ::testing::Test
{
protected:
    // The temporary home is a member and exists before this runs, so the logger is first asked for
    // with that home in place.
    void SetUp() override { ApplicationLogger::global(); }
    // The language is global; without the reset, later tests that expect English texts would
    // depend on the order of the tests.
    void TearDown() override { Tr::setDisplayLanguage(Tr::English); }

    testkit::TempHome m_home;
};

} // namespace

TEST_F(ApplicationLoggerSettingsWidgetTest, StartsWithTheNullConfiguration)
{
    ApplicationLoggerSettingsWidget widget(nullptr);
    EXPECT_EQ(widget.title(), QStringLiteral("Application Logger"));
    EXPECT_FALSE(widget.consoleSwitch()->isChecked());
    EXPECT_FALSE(widget.fileSwitch()->isChecked());
    EXPECT_EQ(widget.severityLabel()->logSeverity(), LogSeverity::Critical);
    EXPECT_EQ(widget.severityLabel()->text(), QStringLiteral("Critical"));
    EXPECT_EQ(widget.sizeBox()->value(), 1);
    EXPECT_EQ(widget.countBox()->value(), 1);
    // The size and count boxes follow the file switch, which is off here; the switches and the
    // folder button stay usable.
    EXPECT_FALSE(widget.sizeBox()->isEnabled());
    EXPECT_FALSE(widget.countBox()->isEnabled());
    EXPECT_TRUE(widget.consoleSwitch()->isEnabled());
    EXPECT_TRUE(widget.openFolderButton()->isEnabled());
    // The widget is never shown, so isVisible would be false in any case; isHidden tells whether
    // the editor itself was hidden.
    EXPECT_TRUE(widget.filterEditor()->isHidden());
    EXPECT_FALSE(widget.filterEditor()->acceptRichText());
    EXPECT_EQ(widget.consoleSwitch()->text(), QStringLiteral("Write log events to system console"));
    EXPECT_EQ(widget.openFolderButton()->text(), QStringLiteral("Open log folder"));
}

TEST_F(ApplicationLoggerSettingsWidgetTest, LoadAndReadBack)
{
    // The first size, 1572864 bytes, is 1.5 MiB: the box shows 1 and the widget returns 1048576
    // bytes. The second case shows that 1024 MiB and 1024 files fit into the boxes without being
    // clipped. The third loads a folder and expects an empty one back.
    const struct
    {
        const char *name;
        ApplicationLoggerConfig loaded;
        ApplicationLoggerConfig expected;
        int shownSize;
    } cases[] = {
        {"a size between whole mebibytes rounds down", config(true, true, LogSeverity::Info, 1572864, 10, false, QString()),
         config(true, true, LogSeverity::Info, MiB, 10, false, QString()), 1},
        {"largest values", config(false, true, LogSeverity::Fatal, 1024 * MiB, 1024, true, QStringLiteral("A*\nB")),
         config(false, true, LogSeverity::Fatal, 1024 * MiB, 1024, true, QStringLiteral("A*\nB")), 1024},
        {"the log folder is never carried",
         config(true, false, LogSeverity::Debug, 3 * MiB, 2, false, QStringLiteral("x"), QStringLiteral("/var/tmp")),
         config(true, false, LogSeverity::Debug, 3 * MiB, 2, false, QStringLiteral("x")), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ApplicationLoggerSettingsWidget widget(nullptr);
        widget.loadFromConfig(c.loaded);
        EXPECT_EQ(widget.sizeBox()->value(), c.shownSize);
        const ApplicationLoggerConfig read = widget.toConfig();
        EXPECT_EQ(read, c.expected);
        EXPECT_TRUE(read.logFilesDirectory().isEmpty());
        EXPECT_FALSE(read.isNull());
    }
}

TEST_F(ApplicationLoggerSettingsWidgetTest, SwitchesHideAndDisableButKeepValues)
{
    ApplicationLoggerSettingsWidget widget(nullptr);
    widget.loadFromConfig(config(true, true, LogSeverity::Warning, 5 * MiB, 7, true, QStringLiteral("Room*")));
    EXPECT_FALSE(widget.filterEditor()->isHidden());
    EXPECT_TRUE(widget.sizeBox()->isEnabled());

    // Switching off hides or disables the dependent controls but does not clear them, so the text,
    // size and count below come back unchanged and are there when the switch is turned on again.
    widget.filterSwitch()->setChecked(false);
    EXPECT_TRUE(widget.filterEditor()->isHidden());
    widget.fileSwitch()->setChecked(false);
    EXPECT_FALSE(widget.sizeBox()->isEnabled());
    EXPECT_FALSE(widget.countBox()->isEnabled());
    EXPECT_EQ(widget.toConfig(), config(true, false, LogSeverity::Warning, 5 * MiB, 7, false, QStringLiteral("Room*")));
}

TEST_F(ApplicationLoggerSettingsWidgetTest, EveryChangeIsAnnounced)
{
    ApplicationLoggerSettingsWidget widget(nullptr);
    Counter changed(&widget, &ApplicationLoggerSettingsWidget::changed);
    // Each of the seven values differs from what a new widget starts with, for example Critical
    // against Debug and a size of 1 against 2, so each control announces itself once.
    widget.loadFromConfig(config(true, true, LogSeverity::Debug, 2 * MiB, 3, true, QStringLiteral("A")));
    // Console, file, severity, size, count, filter switch and text.
    EXPECT_EQ(changed.count(), 7);
    changed.clear();
    // Loading equal values must stay silent, or a mere reload would look like an edit.
    widget.loadFromConfig(config(true, true, LogSeverity::Debug, 2 * MiB, 3, true, QStringLiteral("A")));
    EXPECT_EQ(changed.count(), 0);

    widget.consoleSwitch()->toggle();
    widget.countBox()->setValue(9);
    widget.filterEditor()->insertPlainText(QStringLiteral("x"));
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(ApplicationLoggerSettingsWidgetTest, SeverityMenuOffersAllAndAnnouncesOnlyAChange)
{
    ApplicationLoggerSettingsWidget widget(nullptr);
    // The default configuration has severity Debug, which is the entry expected to be checked
    // below.
    widget.loadFromConfig(ApplicationLoggerConfig::defaultConfiguration());
    LogSeverityLabel *label = widget.severityLabel();
    Counter labelChanged(label, &LogSeverityLabel::changed);
    Counter widgetChanged(&widget, &ApplicationLoggerSettingsWidget::changed);

    // The menu pops up over the label's window; a closed one goes on the next turn.
    const auto openMenu = [&widget, label] {
        // A closed menu waits for its deferred deletion, and no event loop runs here to carry it
        // out. Without this call the old menu would still be a child at the second opening, two
        // menus would be found and the result would be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Stands in for a mouse click. The menu must open without an event loop of its own, or
        // control would not come back here to look for it.
        emit label->clicked();
        const QList<MMenu *> menus = widget.findChildren<MMenu *>();
        return menus.size() == 1 ? menus.first() : nullptr;
    };
    MMenu *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QStringList names;
    QString checked;
    for (QAction *action : menu->actions()) {
        names.append(action->text());
        if (action->isChecked())
            checked = action->text();
    }
    EXPECT_EQ(names, QStringList({"Fatal", "Critical", "Warning", "Info", "Debug"}));
    EXPECT_EQ(checked, QStringLiteral("Debug"));

    // Entry 4 is Debug, the current severity, so choosing it announces nothing.
    menu->actions().at(4)->trigger();
    EXPECT_EQ(labelChanged.count(), 0);
    EXPECT_EQ(widgetChanged.count(), 0);
    menu->close();

    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Entry 2 is Warning. One choice gives one signal from the label, which the widget passes on
    // as one of its own.
    menu->actions().at(2)->trigger();
    EXPECT_EQ(labelChanged.count(), 1);
    EXPECT_EQ(widgetChanged.count(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("Warning"));
    EXPECT_EQ(widget.toConfig().logSeverity(), LogSeverity::Warning);
}

TEST_F(ApplicationLoggerSettingsWidgetTest, OpensTheLoggersFolderNotTheEditedOne)
{
    UrlSink sink;
    // From here on, file URLs go to the sink instead of a real file manager.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open");
    ApplicationLoggerSettingsWidget widget(nullptr);
    widget.loadFromConfig(config(true, true, LogSeverity::Debug, MiB, 1, false, QString(), QStringLiteral("/elsewhere")));
    widget.openFolderButton()->click();
    // Removed before the assertion, which may leave the test early, because the sink is a local
    // object and must not stay registered after it is gone.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(sink.urls.size(), 1);
    EXPECT_EQ(sink.urls[0], QUrl::fromLocalFile(ApplicationLogger::global()->logDir().absolutePath()));
}

TEST_F(ApplicationLoggerSettingsWidgetTest, TextsByDisplayLanguage)
{
    // A text without a translation appears in English: both texts in Vietnamese, and the console
    // text in Spanish. German has both.
    const struct
    {
        Tr::LanguageId language;
        const char *title;
        const char *console;
    } cases[] = {
        {Tr::Vietnamese, "Application Logger", "Write log events to system console"},
        {Tr::Spanish, "Registro de la aplicación", "Write log events to system console"},
        {Tr::German, "Anwendungsprotokoll", "Protokollereignisse in die Systemkonsole schreiben"},
    };
    for (const auto &c : cases) {
        // Set before the widget is built, so that its texts are made in this language; each round
        // uses a new widget.
        Tr::setDisplayLanguage(c.language);
        ApplicationLoggerSettingsWidget widget(nullptr);
        EXPECT_EQ(widget.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(widget.consoleSwitch()->text(), QString::fromUtf8(c.console));
    }
}

#include "ApplicationLoggerSettingsWidgetTest.moc"
