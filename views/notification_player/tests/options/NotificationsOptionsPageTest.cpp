/*
 * Drives the notification options page inside a shown options window and checks what it displays,
 * saves and sends. The fixture builds profile, window and page on a fresh configuration; a test
 * then sets the page's child widgets directly and looks at visibility, the stored
 * NotificationsConfig, the popup stacks, the log, or the calls a fake service received on the
 * private bus. The bus, the popup manager, the forced popup backend and the display language
 * belong to the whole process, so TearDown clears or resets what a test may have left in the last
 * three. Answers from the notification service arrive through the event loop and have to be waited
 * for.
 */
#include "NotificationPlayer.h"
#include "impl/DesktopNotificationOptionsSectionWidget.h"
#include "impl/NewTextMessageOptionsSectionWidget.h"
#include "impl/NotificationOptionsTable.h"
#include "impl/NotificationShowDurationBox.h"
#include "impl/NotificationsConfig.h"
#include "impl/NotificationsOptionsPage.h"
#include "impl/NudgeNotificationOptionsSectionWidget.h"
#include "impl/SoundOptionsWidget.h"

#include "../fixtures/NotificationCenterBus.h"

#include "AppNotificationCenter.h"
#include "OptionsWidget.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "impl/AppNotificationCenterImpl.h"
#include "impl/_platforms/qt/QtAppNotificationManagerImpl.h"
#include "impl/_platforms/qt/QtAppNotificationWidget.h"
#include "internationalization/Tr.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/combo_box/MComboBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/misc/WidgetShaker.h"
#include "widgets/mspin_box/MSpinBox.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeNotificationService.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ThreadNames.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace notification_player_impl;
using namespace app_notification_kit_impl;

namespace {

// The call runs during static initialisation, before the tests start, which is what gets the bus
// up for the first fixture. GoogleTest takes ownership of the environment, so this pointer must
// not be deleted.
[[maybe_unused]] testing::Environment *const busEnvironment =
    testing::AddGlobalTestEnvironment(new NotificationCenterBus);

// Walks the four corner stacks in order, so an index into the result counts by corner first and by
// place in the stack second. Tests that use an index keep their popups in one corner.
QList<QtAppNotificationWidget *> popups()
{
    QList<QtAppNotificationWidget *> widgets;
    QtAppNotificationManagerImpl *impl = QtAppNotificationManager::global().impl();
    // The condition tests impl as well, so a manager without an implementation gives an empty list
    // instead of a null access.
    for (int corner = 0; corner < 4 && impl; ++corner) {
        for (QtAppNotificationHandler *handler : impl->stack(corner).handlers()) {
            // qobject_cast yields null for a null widget or one of another class; such handlers
            // are left out of the count.
            if (auto *widget = qobject_cast<QtAppNotificationWidget *>(handler->widget()))
                widgets.append(widget);
        }
    }
    return widgets;
}

// A search path holding one notification settings program, or none.
class ScopedPath
{
public:
    // Replaces PATH as a whole rather than adding to it, so a settings program installed on the
    // machine cannot be found and change the result.
    explicit ScopedPath(bool withSettingsProgram)
        : m_saved(qgetenv("PATH"))
    {
        if (withSettingsProgram) {
            QFile program(m_dir.filePath(QStringLiteral("kcmshell5")));
            program.open(QIODevice::WriteOnly);
            // The script is nothing but its interpreter line, so starting it would do nothing and
            // succeed.
            program.write("#!/bin/sh\n");
            program.close();
            // A new file has no execute bit, and a search for programs passes over files that
            // cannot be executed.
            program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    // The body of the destructor runs before the members are destroyed, so PATH stops pointing at
    // the directory before the directory is removed.
    ~ScopedPath() { qputenv("PATH", m_saved); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// The page in a shown options window of the profile "work", over the INI file.
class NotificationsOptionsPageTest : public testkit::ConfigFixture
{
protected:
    // An assertion that fails here skips the test body, but TearDown still runs; it must therefore
    // cope with members that were not set yet.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(NotificationCenterBus::bus->isRunning());
        // The flag outlives a test: showing a test notification with own popups turns it on, and
        // the system choice would then report no service.
        center()->setForceQtBackendOnly(false);
        profile = config()->getOrCreateProfile(QStringLiteral("work"));
        widget = std::make_unique<OptionsWidget>(profile);
        // The factory is used as the application would use it; the cast gives the tests the page's
        // own accessors.
        page = static_cast<NotificationsOptionsPage *>(NotificationPlayer::createOptionsPage(widget.get()));
        widget->addOptionsPage(page);
        widget->resize(1000, 800);
        widget->show();
        page->load(false);
        // Gives a known start, so a later true from hasUnsavedChanges comes from an edit made by
        // the test.
        page->setHasUnsavedChanges(false);
    }

    // The order matters: the window with the page goes first because it works on the profile, then
    // the popups, and the base class takes down the configuration last.
    void TearDown() override
    {
        widget.reset();
        QtAppNotificationManager::global().deleteAllNotifications();
        testkit::processEventsFor(20);
        // Playback runs in threads of its own that can outlast the widget that started them.
        // Waiting up to 20 seconds for the last one keeps it from running into the next test.
        EXPECT_TRUE(testkit::waitUntil([] { return testkit::threadCount("SoundEffectPlayerThread") == 0; }, 20000));
        center()->setForceQtBackendOnly(false);
        Tr::setDisplayLanguage(Tr::English);
        ConfigFixture::TearDown();
    }

    static AppNotificationCenterImpl *center()
    {
        return static_cast<AppNotificationCenterImpl *>(AppNotificationCenter::global());
    }

    // Checking a radio button that is already checked emits no signal. A test that needs the page
    // to react to the switch has to come from the other choice.
    void chooseCustom(bool custom)
    {
        (custom ? page->customNotificationsRadio() : page->nativeNotificationsRadio())->setChecked(true);
    }

    // Reads from the profile at each call, not from the page, so it shows what was really saved
    // and not what is on screen.
    NotificationsConfig stored() const { return NotificationsConfig::getFrom(profile); }

    // Reads, changes and writes back the whole configuration, so fields the callback does not
    // touch keep their stored values. The page does not show the change until it is loaded again.
    void store(const std::function<void(NotificationsConfig &)> &change)
    {
        NotificationsConfig config = stored();
        change(config);
        ASSERT_TRUE(config.saveTo(profile));
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans all
    // sounds a test starts.
    testkit::PulseAudioDaemon sounds;
    // Borrowed from the configuration, never deleted here.
    Profile *profile = nullptr;
    std::unique_ptr<OptionsWidget> widget;
    // Not deleted by the fixture; it must not be used once widget has been reset.
    NotificationsOptionsPage *page = nullptr;
};

// Uses isVisibleTo instead of isVisible throughout: it asks whether a widget would be visible if
// the given ancestor were, so the section on the tab that is not current can be checked too.
TEST_F(NotificationsOptionsPageTest, ChoiceOfTheSystemOrOwnNotificationsShowsTheirControls)
{
    EXPECT_EQ(page->title(), QStringLiteral("Notifications"));
    EXPECT_FALSE(page->icon().isNull());
    EXPECT_EQ(page->customNotificationsRadio()->text(), QStringLiteral("Ombrix"));

    chooseCustom(true);
    EXPECT_TRUE(page->desktopSection()->isVisibleTo(page));
    EXPECT_TRUE(page->newTextMessageSection()->soundOptionsWidget()->isVisibleTo(page->newTextMessageSection()));
    EXPECT_TRUE(page->nudgeSection()->soundOptionsWidget()->isVisibleTo(page->nudgeSection()));
    EXPECT_FALSE(page->systemStatusLabel()->isVisibleTo(page));
    EXPECT_FALSE(page->openSystemSettingsLink()->isVisibleTo(page));

    for (const bool hasProgram : {true, false}) {
        SCOPED_TRACE(hasProgram);
        // Has to be in place before the switch below, because the switch is what brings the link's
        // visibility up to date.
        ScopedPath path(hasProgram);
        // In the second round the system choice is still checked from the first. Going through the
        // own popups makes the next line a real change that the page reacts to.
        chooseCustom(true);
        chooseCustom(false);
        EXPECT_FALSE(page->desktopSection()->isVisibleTo(page));
        EXPECT_FALSE(page->newTextMessageSection()->soundOptionsWidget()->isVisibleTo(page->newTextMessageSection()));
        EXPECT_FALSE(page->nudgeSection()->soundOptionsWidget()->isVisibleTo(page->nudgeSection()));
        // The table stays for both choices; just the sound file and volume controls belong to the
        // own popups.
        EXPECT_TRUE(page->newTextMessageSection()->table()->isVisibleTo(page->newTextMessageSection()));
        EXPECT_EQ(page->openSystemSettingsLink()->isVisibleTo(page), hasProgram);
    }
    EXPECT_TRUE(page->hasUnsavedChanges());
}

// Starts with false because sounds are on by default, so both rounds really toggle the box. The
// rows' notification and shake boxes must stay enabled in both.
TEST_F(NotificationsOptionsPageTest, SoundSwitchDisablesTheSoundChoicesOfBothSections)
{
    for (const bool on : {false, true}) {
        page->playSoundsCheckBox()->setChecked(on);
        // The two sections have different classes; the casts give the list one element type, which
        // the range loop needs.
        for (EventOptionsSectionWidget *section :
             {static_cast<EventOptionsSectionWidget *>(page->newTextMessageSection()),
              static_cast<EventOptionsSectionWidget *>(page->nudgeSection())}) {
            EXPECT_EQ(section->soundOptionsWidget()->isEnabled(), on);
            for (const NotificationOptionsTable::Row &row : section->table()->m_rows) {
                EXPECT_EQ(row.playSoundCheckBox->isEnabled(), on);
                EXPECT_TRUE(row.showNotificationCheckBox->isEnabled());
                // Rows of the message table hold a null pointer here, since only nudges can shake
                // the window.
                if (row.shakeWindowCheckBox) {
                    EXPECT_TRUE(row.shakeWindowCheckBox->isEnabled());
                }
            }
        }
    }
}

// Covers the status line in three steps: real answers without and with a service, an answer that
// comes too late, and then the text for given status values.
TEST_F(NotificationsOptionsPageTest, StatusLineWarnsOnlyOfTheLatestAnswerWhileTheSystemIsChosen)
{
    chooseCustom(false);
    // No service on the bus: unavailable.
    ASSERT_TRUE(testkit::waitUntil([&] { return page->systemStatusLabel()->isVisibleTo(page); }));
    EXPECT_EQ(page->systemStatusLabel()->text(),
              QString(QChar(0x26A0)) + QStringLiteral(" The system notification service is unavailable. Ombrix will use "
                                                      "its own notifications."));

    {
        // The service exists only inside this block. After it the bus is without one again, so the
        // query that follows would be answered with "unavailable".
        testkit::FakeNotificationService service(NotificationCenterBus::bus->address());
        ASSERT_TRUE(service.isRegistered());
        page->refreshSystemNotificationStatus();
        ASSERT_TRUE(testkit::waitUntil([&] { return !page->systemStatusLabel()->isVisibleTo(page); }));
        // The text is cleared as well as hidden, so no old warning is left in the label.
        EXPECT_TRUE(page->systemStatusLabel()->text().isEmpty());
    }

    // An answer to a query made before the switch to the own popups changes nothing.
    page->refreshSystemNotificationStatus();
    // Must follow the query without any event processing in between, otherwise the answer would be
    // handled while the system is still chosen and the warning would rightly appear.
    chooseCustom(true);
    // That nothing happens cannot be waited for by a condition, so the late answer gets a fixed
    // 300 ms to arrive.
    testkit::processEventsFor(300);
    EXPECT_FALSE(page->systemStatusLabel()->isVisibleTo(page));

    // The label stays hidden while own popups are chosen, so the cases below need the system
    // choice back.
    chooseCustom(false);
    struct Case
    {
        SystemNotificationStatus status;
        QString text;
    };
    // The last case passes a status by its number and expects the same as ServiceAvailable: empty
    // text and a hidden label.
    for (const Case &c :
         {Case{SystemNotificationStatus::NotDetermined,
               QStringLiteral("Ombrix does not have permission to show system notifications yet. Use Check to request access.")},
          Case{SystemNotificationStatus::DisabledForApplication, QStringLiteral("System notifications are disabled for Ombrix.")},
          Case{SystemNotificationStatus::DisabledBySystem, QStringLiteral("Notifications are disabled at the system level.")},
          Case{SystemNotificationStatus::ServiceAvailable, QString()},
          Case{static_cast<SystemNotificationStatus>(3), QString()}}) {
        // Called directly, and the loop processes no events, so the pending answer to the query
        // started by the switch cannot overwrite the status under test.
        page->updateSystemNotificationStatus(c.status);
        EXPECT_EQ(page->systemStatusLabel()->isVisibleTo(page), !c.text.isEmpty());
        EXPECT_EQ(page->systemStatusLabel()->text(), c.text.isEmpty() ? QString() : QString(QChar(0x26A0)) + QLatin1Char(' ') + c.text);
    }
}

TEST_F(NotificationsOptionsPageTest, PageAsksTheServiceAgainEveryFewSecondsOnlyWhileWatched)
{
    // A page of its own, made on the test's clock; the fixture's page stays out of sight.
    widget->hide();
    // Has to exist before the page is made for the page's timer to run on it. Being declared
    // before options, it also outlives the page.
    testkit::ManualGreenTimerClock clock;
    testkit::FakeNotificationService service(NotificationCenterBus::bus->address());
    OptionsWidget options(profile);
    auto *watched = new NotificationsOptionsPage(&options);
    options.addOptionsPage(watched);
    options.show();
    watched->load(false);
    QApplication::setActiveWindow(&options);
    // The page asks while it is watched, which takes an active application besides a visible page;
    // without this wait the counts below would depend on the window system's timing.
    ASSERT_TRUE(testkit::waitUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
    // How many queries the start makes is left open, hence at least one. The pause after it lets
    // the rest arrive before the count is taken as a baseline.
    ASSERT_TRUE(testkit::waitUntil([&] { return service.capabilitiesCallCount() >= 1; }));
    testkit::processEventsFor(100);

    int calls = service.capabilitiesCallCount();
    // Moves the clock by exactly one interval, so one more query is expected without waiting for
    // real seconds.
    clock.advance(NotificationsOptionsPage::StatusRefreshIntervalMillis);
    ASSERT_TRUE(testkit::waitUntil([&] { return service.capabilitiesCallCount() == calls + 1; }));

    // Becoming active asks at once.
    calls = service.capabilitiesCallCount();
    // Signals are public in Qt, so the test can emit the application's own signal and pretend it
    // became active without moving the focus.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    emit app->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(testkit::waitUntil([&] { return service.capabilitiesCallCount() == calls + 1; }));

    // With the own popups chosen, or hidden, the page asks nothing.
    watched->customNotificationsRadio()->setChecked(true);
    calls = service.capabilitiesCallCount();
    // Fires both triggers that led to a query above, the timer and the activation; with own popups
    // neither may reach the service.
    clock.advance(NotificationsOptionsPage::StatusRefreshIntervalMillis);
    emit app->applicationStateChanged(Qt::ApplicationActive);
    testkit::processEventsFor(200);
    EXPECT_EQ(service.capabilitiesCallCount(), calls);
    watched->nativeNotificationsRadio()->setChecked(true);
    // Switching back asks by itself. The number of queries is not fixed, so any increase will do.
    ASSERT_TRUE(testkit::waitUntil([&] { return service.capabilitiesCallCount() > calls; }));
    options.hide();
    // Lets queries already on their way arrive, so they are in the new baseline and not mistaken
    // for queries made by the hidden page.
    testkit::processEventsFor(100);
    calls = service.capabilitiesCallCount();
    clock.advance(NotificationsOptionsPage::StatusRefreshIntervalMillis);
    testkit::processEventsFor(200);
    EXPECT_EQ(service.capabilitiesCallCount(), calls);
}

// Stores values outside the permitted ranges to show that the page bounds them on loading, then
// loads the defaults over them.
TEST_F(NotificationsOptionsPageTest, DefaultsAndStoredSettingsAreShown)
{
    store([](NotificationsConfig &config) {
        config.m_useNativeSystemNotifications = false;
        config.m_isNotificationSoundEnabled = false;
        config.m_notificationCorner = 7;
        config.m_notificationShowDurationInSeconds = 0;
        config.setNewMessageEventConfig(NewTextMessageEventConfig(PresenceStatus::Away, false, true));
        config.setNudgeEventConfig(NudgeEventConfig(PresenceStatus::Sleeping, true, true, false));
        config.setSoundOptionsConfig(SoundOptionsConfig(EventType::Nudge, 250, true, QStringLiteral("  /no/such.wav ")));
    });
    // The values went into the profile behind the page's back; load(false) fetches them, while
    // load(true) further down shows the defaults instead.
    page->load(false);
    EXPECT_TRUE(page->customNotificationsRadio()->isChecked());
    EXPECT_FALSE(page->nativeNotificationsRadio()->isChecked());
    EXPECT_FALSE(page->playSoundsCheckBox()->isChecked());
    // Corners run from 0 to 3, so the stored 7 is shown as 3.
    EXPECT_EQ(page->desktopSection()->cornerComboBox()->currentData().toInt(), 3);
    // A stored duration of 0 is raised to the lower bound of one second.
    EXPECT_EQ(page->desktopSection()->showDurationBox()->durationSpinBox()->value(), 1);
    EXPECT_FALSE(page->newTextMessageSection()->table()->m_rows.value(PresenceStatus::Away).playSoundCheckBox->isChecked());
    EXPECT_TRUE(page->newTextMessageSection()->table()->m_rows.value(PresenceStatus::Away).showNotificationCheckBox->isChecked());
    EXPECT_FALSE(page->nudgeSection()->table()->m_rows.value(PresenceStatus::Sleeping).shakeWindowCheckBox->isChecked());
    SoundOptionsWidget *nudgeSound = page->nudgeSection()->soundOptionsWidget();
    // The stored 250 percent is cut to the slider's end at 100. The path beside it loses its
    // surrounding blanks, and since no such file exists the error label appears.
    EXPECT_EQ(nudgeSound->volumeSlider()->value(), 100);
    EXPECT_EQ(nudgeSound->pathField()->text(), QStringLiteral("/no/such.wav"));
    EXPECT_TRUE(nudgeSound->errorLabel()->isVisibleTo(nudgeSound));

    page->load(true);
    EXPECT_TRUE(page->nativeNotificationsRadio()->isChecked());
    EXPECT_TRUE(page->playSoundsCheckBox()->isChecked());
    // 15 seconds is the default; the stored 0 plays no part after load(true).
    EXPECT_EQ(page->desktopSection()->showDurationBox()->durationSpinBox()->value(), 15);
    EXPECT_TRUE(page->nudgeSection()->table()->m_rows.value(PresenceStatus::Sleeping).shakeWindowCheckBox->isChecked());
    EXPECT_FALSE(nudgeSound->customSoundCheckBox()->isChecked());
    // Loading stores nothing.
    EXPECT_FALSE(stored().m_useNativeSystemNotifications);
}

// Changes at least one field in each part of the page, saves, and compares the whole configuration
// read back from the file with one built by hand.
TEST_F(NotificationsOptionsPageTest, SavingKeepsEveryPartsFieldsInTheSettingsFile)
{
    QTemporaryDir dir;
    const QString soundFile = dir.filePath(QStringLiteral("ding.wav"));
    // Opening for writing creates an empty file. Its existence is enough, as the page checks that
    // the path is a file and this test plays nothing.
    QFile(soundFile).open(QIODevice::WriteOnly);

    chooseCustom(true);
    page->playSoundsCheckBox()->setChecked(false);
    page->desktopSection()->cornerComboBox()->setCurrentIndex(0);
    // Set before the endless box is ticked, which disables the spin box. The 42 must still be
    // saved, so that it is there when the box is unticked again.
    page->desktopSection()->showDurationBox()->durationSpinBox()->setValue(42);
    page->desktopSection()->showDurationBox()->doNotHideCheckBox()->setChecked(true);
    page->newTextMessageSection()->table()->m_rows.value(PresenceStatus::Away).playSoundCheckBox->setChecked(false);
    page->newTextMessageSection()->soundOptionsWidget()->volumeSlider()->setValue(37);
    page->nudgeSection()->table()->m_rows.value(PresenceStatus::BusyMeeting).shakeWindowCheckBox->setChecked(false);
    page->nudgeSection()->soundOptionsWidget()->customSoundCheckBox()->setChecked(true);
    // The blanks around the path are there to be trimmed: the expected configuration below holds
    // soundFile without them.
    page->nudgeSection()->soundOptionsWidget()->pathField()->setText(QStringLiteral(" ") + soundFile + QStringLiteral(" "));
    EXPECT_TRUE(page->hasUnsavedChanges());
    page->save();

    // Starts from the defaults and sets just what the test changed, so the comparison also fails
    // if saving alters a field nobody touched.
    NotificationsConfig expected;
    expected.m_useNativeSystemNotifications = false;
    expected.m_isNotificationSoundEnabled = false;
    expected.m_notificationCorner = 0;
    expected.m_notificationShowDurationInSeconds = 42;
    expected.m_isShowNotificationsEndlessly = true;
    expected.setNewMessageEventConfig(NewTextMessageEventConfig(PresenceStatus::Away, false, true));
    expected.setSoundOptionsConfig(SoundOptionsConfig(EventType::NewTextMessage, 37, false, QString()));
    expected.setNudgeEventConfig(NudgeEventConfig(PresenceStatus::BusyMeeting, true, true, false));
    // The volume of 100 is the untouched default; the 37 was set in the other section and must not
    // leak into this one.
    expected.setSoundOptionsConfig(SoundOptionsConfig(EventType::Nudge, 100, true, soundFile));

    // Reading through a reopened configuration proves that the values reached the file and are not
    // just held in memory.
    Config *reopened = reopen();
    // The notification settings have to be registered with the reopened configuration before
    // getFrom reads them.
    NotificationsConfig::registerForProfiles();
    EXPECT_EQ(NotificationsConfig::getFrom(reopened->findProfile(QStringLiteral("work"))), expected);
    // Looks at one raw entry to fix the key's layout and the spelling of a boolean. An INI file
    // holds text, so the value comes back as a string.
    EXPECT_EQ(QSettings().value(QStringLiteral("profile/work/notifications/NewTextMessage/Away/m_isPlaySoundEnabled")),
              QVariant(QStringLiteral("FALSE")));
}

// Shows three test notifications in a row from one page, as popup for a message, as popup for a
// nudge and through the service, and finally checks that the profile is unchanged.
TEST_F(NotificationsOptionsPageTest, TestNotificationUsesThePageAndStoresNothing)
{
    testkit::FakeNotificationService service(NotificationCenterBus::bus->address());
    const NotificationsConfig before = stored();
    QWidget *window = page->window();

    // Own popups, messages tab: the message texts, the section's sound, no shake.
    chooseCustom(true);
    page->desktopSection()->showDurationBox()->durationSpinBox()->setValue(1);
    page->desktopSection()->cornerComboBox()->setCurrentIndex(1);
    // Clearing the flag saves nothing. Corner and duration now exist only in the controls, so the
    // popup found in corner 1 with 1000 ms proves that the page's own values are used.
    page->setHasUnsavedChanges(false);
    testkit::LogCapture log;
    page->testButton()->click();
    ASSERT_EQ(popups().size(), 1);
    EXPECT_EQ(popups().at(0)->windowTitle(), QStringLiteral("Ombrix test message"));
    EXPECT_EQ(popups().at(0)->messageLabel()->accessibleName(), QStringLiteral("This is a test message notification."));
    EXPECT_EQ(QtAppNotificationManager::global().impl()->stack(1).handlers().at(0)->durationMillis(), 1000);
    EXPECT_TRUE(log.containsSubstring(
        QStringLiteral("Playing notification sound, File: :/notification_player_impl/text-message-created.wav")));
    // Counts the shakers that are direct children of the window at the moment of the call, so the
    // same lambda serves before and after the nudge.
    const auto shakers = [&] {
        int count = 0;
        for (QObject *child : window->children())
            count += dynamic_cast<WidgetShaker *>(child) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shakers(), 0);

    // Nudges tab, endless: the nudge texts, the window shakes.
    page->desktopSection()->showDurationBox()->doNotHideCheckBox()->setChecked(true);
    // The current tab decides whether the test notification is a message or a nudge.
    page->eventTabs()->setCurrentWidget(page->nudgeSection());
    page->setHasUnsavedChanges(false);
    log.clear();
    page->showTestNotification();
    // The first popup is still in the stack, so the nudge's popup is the second, at index 1.
    ASSERT_EQ(popups().size(), 2);
    EXPECT_EQ(popups().at(1)->windowTitle(), QStringLiteral("Ombrix test nudge"));
    EXPECT_EQ(popups().at(1)->messageLabel()->accessibleName(), QStringLiteral("This is a test nudge to get your attention."));
    // A duration of 0 stands for a popup without a time limit, although the spin box still holds
    // 1.
    EXPECT_EQ(QtAppNotificationManager::global().impl()->stack(1).handlers().at(1)->durationMillis(), 0);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Playing notification sound, File: :/notification_player_impl/nudge.wav")));
    EXPECT_EQ(shakers(), 1);

    // The system's service: not silent while sounds are on; the page plays nothing itself.
    chooseCustom(false);
    log.clear();
    page->showTestNotification();
    // The notification travels over the bus, so unlike a popup it is not there when
    // showTestNotification returns.
    ASSERT_TRUE(testkit::waitUntil([&] { return service.notifyCalls().size() == 1; }));
    EXPECT_EQ(service.notifyCalls().at(0).summary, QStringLiteral("Ombrix test nudge"));
    // The suppress-sound hint asks the service to stay silent. It must be missing while sounds are
    // on, because then the service makes the sound in place of the page.
    EXPECT_FALSE(service.notifyCalls().at(0).hints.contains(QStringLiteral("suppress-sound")));
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("Playing notification sound")));
    page->playSoundsCheckBox()->setChecked(false);
    page->showTestNotification();
    ASSERT_TRUE(testkit::waitUntil([&] { return service.notifyCalls().size() == 2; }));
    EXPECT_TRUE(service.notifyCalls().at(1).hints.contains(QStringLiteral("suppress-sound")));

    // Compares the complete configuration, so none of the edits above, corner, duration, sounds or
    // choice, may have been saved by testing.
    EXPECT_EQ(stored(), before);
}

TEST_F(NotificationsOptionsPageTest, AfterATestWithOwnPopupsTheSystemChoiceReportsNoService)
{
    testkit::FakeNotificationService service(NotificationCenterBus::bus->address());
    // The settings program is on the path, so the link hidden below can only be due to the forced
    // popup backend and not to a missing program.
    ScopedPath path(true);
    chooseCustom(true);
    page->showTestNotification();
    // The test with own popups leaves this flag on, and from then on the system service counts as
    // unavailable even though the fake one is registered.
    EXPECT_TRUE(center()->isForceQtBackendOnly());
    chooseCustom(false);
    EXPECT_FALSE(page->openSystemSettingsLink()->isVisibleTo(page));
    ASSERT_TRUE(testkit::waitUntil([&] { return page->systemStatusLabel()->isVisibleTo(page); }));
    EXPECT_TRUE(page->systemStatusLabel()->text().contains(QStringLiteral("unavailable")));
}

// Checks that the section writes its own fields into a configuration and leaves those of the other
// parts alone.
TEST_F(NotificationsOptionsPageTest, DesktopSectionKeepsToItsFields)
{
    DesktopNotificationOptionsSectionWidget *section = page->desktopSection();
    MComboBox *corners = section->cornerComboBox();
    ASSERT_EQ(corners->count(), 4);
    const QStringList names{QStringLiteral("Top Left"), QStringLiteral("Top Right"), QStringLiteral("Bottom Left"),
                            QStringLiteral("Bottom Right")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners->itemText(i), names.at(i));
        // The item data, not the text, is the corner number that gets stored; here it equals the
        // item's index.
        EXPECT_EQ(corners->itemData(i).toInt(), i);
    }
    EXPECT_EQ(corners->height(), section->showDurationBox()->m_controlHeight);

    QSignalSpy changed(section, &DesktopNotificationOptionsSectionWidget::changed);
    corners->setCurrentIndex(2);
    section->showDurationBox()->durationSpinBox()->setValue(99);
    // One signal for each of the two edits; both new values must differ from the current ones, or
    // Qt would emit nothing.
    EXPECT_EQ(changed.count(), 2);

    NotificationsConfig config;
    config.m_useNativeSystemNotifications = false;
    config.m_notificationCorner = 7;
    config.setSoundOptionsConfig(SoundOptionsConfig(EventType::Nudge, 3, false, QString()));
    // Copied before applyTo, then given just the section's two fields. The corner goes from 7 to 2
    // and the duration becomes 99, while the native choice and the nudge volume of 3 must survive.
    NotificationsConfig expected = config;
    section->applyTo(&config);
    expected.m_notificationCorner = 2;
    expected.m_notificationShowDurationInSeconds = 99;
    EXPECT_EQ(config, expected);
}

TEST_F(NotificationsOptionsPageTest, TablesHaveARowPerLoggedInStatusAndNamedBoxes)
{
    const QList<PresenceStatus> statuses{PresenceStatus::Available, PresenceStatus::Away, PresenceStatus::BusyWorking,
                                         PresenceStatus::Sleeping, PresenceStatus::BusyMeeting};
    NotificationOptionsTable *messages = page->newTextMessageSection()->table();
    NotificationOptionsTable *nudges = page->nudgeSection()->table();
    EXPECT_EQ(messages->title(), QStringLiteral("Actions by My Status"));
    // Comparing the keys as a list checks the order of the rows as well as their number.
    EXPECT_EQ(messages->m_rows.keys(), statuses);
    EXPECT_EQ(nudges->m_rows.keys(), statuses);
    // Three columns for messages and four for nudges, the extra one being for shaking the window.
    EXPECT_EQ(static_cast<QGridLayout *>(messages->layout())->columnCount(), 3);
    EXPECT_EQ(static_cast<QGridLayout *>(nudges->layout())->columnCount(), 4);
    for (const NotificationOptionsTable::Row &row : messages->m_rows)
        EXPECT_EQ(row.shakeWindowCheckBox, nullptr);
    // The row is copied, but it holds pointers, so the boxes changed below are the live ones of
    // the page.
    const NotificationOptionsTable::Row away = nudges->m_rows.value(PresenceStatus::Away);
    const QString awayName = PresenceStatus(PresenceStatus::Away).displayName();
    EXPECT_EQ(away.showNotificationCheckBox->accessibleName(), awayName + QStringLiteral(": Notification"));
    EXPECT_EQ(away.showNotificationCheckBox->toolTip(), awayName + QStringLiteral(": Notification"));
    EXPECT_EQ(away.shakeWindowCheckBox->accessibleName(), awayName + QStringLiteral(": Shake Window"));

    // Every box of the nudge section reports a change, the sound options too.
    QSignalSpy changed(page->nudgeSection(), &EventOptionsSectionWidget::changed);
    // Inverting the current state guarantees a real change whatever the default is; setting a
    // fixed value could leave the box as it was and emit nothing.
    away.shakeWindowCheckBox->setChecked(!away.shakeWindowCheckBox->isChecked());
    away.playSoundCheckBox->setChecked(!away.playSoundCheckBox->isChecked());
    page->nudgeSection()->soundOptionsWidget()->volumeSlider()->setValue(12);
    EXPECT_EQ(changed.count(), 3);
    page->nudgeSection()->setSoundOptionsVisible(false);
    away.showNotificationCheckBox->setChecked(!away.showNotificationCheckBox->isChecked());
    // Hiding the sound options is not a change itself, so the count rises by just the one box
    // clicked after it.
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(NotificationsOptionsPageTest, DurationBoxBoundsAndDisablesTheSeconds)
{
    NotificationShowDurationBox *box = page->desktopSection()->showDurationBox();
    QSignalSpy changed(box, &NotificationShowDurationBox::changed);
    box->doNotHideCheckBox()->setChecked(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(box->durationLabel()->isEnabled());
    EXPECT_FALSE(box->durationSpinBox()->isEnabled());
    EXPECT_FALSE(box->secondsUnitLabel()->isEnabled());
    box->doNotHideCheckBox()->setChecked(false);
    EXPECT_TRUE(box->durationSpinBox()->isEnabled());

    struct Case
    {
        int stored;
        int shown;
    };
    // The permitted range is 1 to 1000000 seconds. For example -8 is shown as 1 and 5000000 as
    // 1000000, while 15 passes unchanged.
    for (const Case c : {Case{0, 1}, Case{-8, 1}, Case{15, 15}, Case{5000000, 1000000}}) {
        NotificationsConfig config;
        config.m_notificationShowDurationInSeconds = c.stored;
        box->loadFrom(config);
        EXPECT_EQ(box->durationSpinBox()->value(), c.shown) << c.stored;
        // Saving writes the bounded value, so loading and saving replaces a stored value that lies
        // outside the range.
        box->saveTo(&config);
        EXPECT_EQ(config.m_notificationShowDurationInSeconds, c.shown);
    }
    EXPECT_EQ(box->durationSpinBox()->accessibleName(), QStringLiteral("Duration"));
}

TEST_F(NotificationsOptionsPageTest, SoundOptionsCheckTheCustomFileAndPlayWhatIsOnScreen)
{
    chooseCustom(true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mine.wav"));
    QFile(file).open(QIODevice::WriteOnly);
    SoundOptionsWidget *sound = page->newTextMessageSection()->soundOptionsWidget();
    const auto hasError = [&] { return sound->errorLabel()->isVisibleTo(sound); };

    // A directory exists but is no file. While the custom sound is off it raises no error, because
    // the path is not in use.
    sound->pathField()->setText(dir.path());
    EXPECT_FALSE(sound->pathField()->isEnabled());
    EXPECT_FALSE(sound->browseButton()->isEnabled());
    EXPECT_FALSE(hasError());
    sound->customSoundCheckBox()->setChecked(true);
    EXPECT_TRUE(sound->pathField()->isEnabled());
    EXPECT_TRUE(hasError());
    EXPECT_EQ(sound->errorLabel()->text(), QStringLiteral("<span style=\"color: red;\">File not found</span>"));
    // A path of blanks counts as no path at all, so it is not reported as a missing file.
    sound->pathField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(hasError());
    // Checked at every edit.
    sound->pathField()->setText(file.chopped(1));
    // Without its last letter the name becomes "mine.wa", which does not exist.
    EXPECT_TRUE(hasError());
    sound->pathField()->setText(file);
    EXPECT_FALSE(hasError());

    QSignalSpy changed(sound, &SoundOptionsWidget::changed);
    sound->volumeSlider()->setValue(37);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(sound->valueLabel()->text(), QStringLiteral("37%"));
    testkit::LogCapture log;
    // Plays the file and volume on screen: the slider's 37 percent becomes the volume 0.37 in the
    // log, while the profile still holds 100.
    sound->listenButton()->click();
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Playing notification sound, File: ") + file));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral(", Volume: 0.37")));
    EXPECT_EQ(stored().soundOptionsConfig(EventType::NewTextMessage).m_volumeInPercent, 100);
}

TEST_F(NotificationsOptionsPageTest, BrowsingStartsAtTheCurrentFileAndPlaysTheChosenOne)
{
    chooseCustom(true);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.wav"));
    const QString second = dir.filePath(QStringLiteral("second.wav"));
    QFile(first).open(QIODevice::WriteOnly);
    QFile(second).open(QIODevice::WriteOnly);
    SoundOptionsWidget *sound = page->nudgeSection()->soundOptionsWidget();
    sound->customSoundCheckBox()->setChecked(true);

    // These three are shared by reference with the dialog function below: it fills in the first
    // two and returns the third. An empty answer stands for a cancelled dialog.
    QString startFolder;
    QString filter;
    QString answer;
    // Replaces the file dialog for the whole class, not for one widget, so it has to be taken out
    // again at the end.
    SoundOptionsWidget::setOpenFileDialog(
        [&](QWidget *, const QString &caption, const QString &folder, const QString &f) {
            EXPECT_EQ(caption, QStringLiteral("Choose Sound File"));
            startFolder = folder;
            filter = f;
            return answer;
        });

    // Cancelled, from the home folder: nothing changes, nothing plays.
    QSignalSpy changed(sound, &SoundOptionsWidget::changed);
    testkit::LogCapture log;
    sound->onBrowseButtonClicked();
    // The path field is still empty at this point, so there is no current file whose folder could
    // be used.
    EXPECT_EQ(startFolder, QDir::homePath());
    EXPECT_EQ(filter, QStringLiteral("Sound Files (*.wav *.wave);;Any Files (*.*)"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("Playing notification sound")));

    answer = first;
    sound->onBrowseButtonClicked();
    EXPECT_EQ(sound->pathField()->text(), first);
    EXPECT_EQ(changed.count(), 1);
    // A chosen file is played at once, without a click on the listen button.
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Playing notification sound, File: ") + first));

    answer = second;
    sound->onBrowseButtonClicked();
    // The field now holds first.wav, so the dialog opens in that file's folder.
    EXPECT_EQ(startFolder, dir.path());
    // The function refers to local variables of this test and must be gone before they are.
    SoundOptionsWidget::setOpenFileDialog({});
}

TEST_F(NotificationsOptionsPageTest, TextsFollowTheDisplayLanguageAndVietnameseShowsEnglish)
{
    Tr::setDisplayLanguage(Tr::German);
    // A page takes its texts when it is made, so a new one is needed after each change of
    // language. It is destroyed before its parent window, which Qt allows; the parent then forgets
    // the child.
    auto german = std::make_unique<NotificationsOptionsPage>(widget.get());
    EXPECT_EQ(german->title(), QStringLiteral("Benachrichtigungen"));
    Tr::setDisplayLanguage(Tr::Vietnamese);
    auto vietnamese = std::make_unique<NotificationsOptionsPage>(widget.get());
    EXPECT_EQ(vietnamese->title(), QStringLiteral("Notifications"));
    EXPECT_EQ(vietnamese->playSoundsCheckBox()->text(), QStringLiteral("Play notification sounds"));

    const DpiInfo dpi(page);
    // The limits are given in device-independent pixels and converted for the page's screen, so
    // the check holds at other scalings too.
    EXPECT_GE(page->minimumSizeHint().width(), dpi.dipToLogicalX(520));
    EXPECT_GE(page->sizeHint().width(), dpi.dipToLogicalX(530));
}

} // namespace
