/*
 * Checks the action set against a real main window, AppContext and configuration, while
 * RecordingNeeds notes the calls that would otherwise restart the program or change its language.
 * A test calls build(), triggers actions and then compares texts, the stored GeneralConfig or the
 * recorded calls. Several effects arrive through the event loop, so the tests wait or process
 * events before checking them. TearDown() deletes the window, and the action set with it, before
 * the configuration fixture is taken down.
 */
#include "GlobalActionsImpl.h"
#include "GlobalActionsNeeds.h"
#include "impl/SwitchViewModeActionGroup.h"

#include "AppContext.h"
#include "application_config/Config.h"
#include "config_sections/GeneralConfig.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/MConfirmationBox.h"
#include "widgets/mmenu/MMenu.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/UrlHandlerSpy.h"

#include <QActionGroup>
#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes the application's place: it lists or counts the calls and does nothing else, so a test can
// go through a language change or a restart and keep running.
class RecordingNeeds : public GlobalActionsNeeds
{
public:
    void setDisplayLanguage(Tr::LanguageId languageId) override { languages << languageId; }
    void doSelfRestart(const QStringList &arguments) override { restarts << arguments; }
    void clearStorageCaches() override { ++cacheClears; }

    QList<Tr::LanguageId> languages;
    QList<QStringList> restarts;
    int cacheClears = 0;
};

// Holds one window and its action set at a time; build() overwrites the pointers without deleting
// an earlier window, so a test that builds twice must delete the first one itself.
class GlobalActionsTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        // Saved because the display language is shared by the whole process and would otherwise
        // carry over into later tests.
        m_language = Tr::displayLanguage();
    }

    void TearDown() override
    {
        // A test may have deleted the window already; the guarded pointer is then null, and
        // deleting null does nothing.
        delete window.data();
        testkit::processEventsFor(0);
        Tr::setDisplayLanguage(m_language);
        ConfigFixture::TearDown();
    }

    // The context and the set refer to each other: the set takes the context in its constructor,
    // and init() then receives the finished set. This fixes the order of the steps.
    GlobalActionsImpl *build()
    {
        window = new QMainWindow;
        auto *appContext = new AppContext(window);
        actions = new GlobalActionsImpl(appContext, window, &needs, window);
        appContext->init(actions);
        return actions;
    }

    // Waits until the window is the active one, so that popups opened next start from a settled
    // state.
    void showActive()
    {
        window->show();
        QApplication::setActiveWindow(window);
        testkit::waitUntil([&] { return QApplication::activeWindow() == window; });
    }

    // Changes the stored section as a writer other than the actions would, then processes events
    // so that listeners to the configuration can react.
    template <typename Change>
    void storeGeneral(Change change)
    {
        GeneralConfig general = GeneralConfig::getFrom(config());
        change(general);
        general.saveTo(config());
        testkit::processEventsFor(50);
    }

    // Finds popups that the actions create without handing back a pointer: it goes through all
    // widgets and keeps those of type T that are not hidden.
    template <typename T>
    static QList<T *> shown()
    {
        QList<T *> found;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *w = qobject_cast<T *>(widget); w && !w->isHidden())
                found << w;
        return found;
    }

    // As a member of the fixture it outlives the window, which matters because a restart request
    // arrives while the window is being destroyed.
    RecordingNeeds needs;
    // Becomes null by itself when the window is deleted; the quit and restart tests wait for that.
    QPointer<QMainWindow> window;
    GlobalActionsImpl *actions = nullptr;

private:
    Tr::LanguageId m_language = Tr::English;
};

TEST_F(GlobalActionsTest, TextsAndStates)
{
    // The expected texts are English and the actions take theirs while being built, so the
    // language is set before build().
    Tr::setDisplayLanguage(Tr::English);
    GlobalActionsImpl *set = build();
    struct Row
    {
        QAction *action;
        const char *text;
    };
    // "Hide Main Menu" and "Show Status Bar" also pin the starting flags: main menu visible,
    // status bar not.
    const Row rows[] = {
        {set->showHideMainWindowAction(), "Show / Hide"},
        {set->quitAction(), "Quit the application"},
        {set->openUserManual(), "User Manual"},
        {set->showLogAction(), "Application Log"},
        {set->simulateClientCrashAction(), "Simulate Client Crash"},
        {set->showApplicationProfilesAction(), "Application Profiles"},
        {set->clearLocalStorageAction(), "Clear Local Storage"},
        {set->clearCacheInRamAction(), "Clear Cache in RAM"},
        {set->toggleMainMenuVisibilityAction(), "Hide Main Menu"},
        {set->toggleStatusBarVisibilityAction(), "Show Status Bar"},
        {set->setDisplayLanguageAction(), "Language"},
        {set->checkForUpdatesAction(), "Check for Updates"},
        {set->openSendFeedbackURL(), "Send Feedback"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_NE(row.action, nullptr);
        EXPECT_EQ(row.action->text(), QString::fromUtf8(row.text));
        EXPECT_TRUE(row.action->isEnabled());
        EXPECT_FALSE(row.action->isCheckable());
        EXPECT_TRUE(row.action->shortcut().isEmpty());
        // The check action belongs to the update checker; the rest to the set.
        if (row.action != set->checkForUpdatesAction())
            EXPECT_EQ(row.action->parent(), set);
    }
    EXPECT_EQ(set->parent(), window.data());
    // The group lists its actions in the order in which they were added: single, split, mobile.
    const QList<QAction *> modes = set->switchViewModeActionGroup()->actions();
    ASSERT_EQ(modes.size(), 3);
    EXPECT_EQ(modes.at(0)->text(), QStringLiteral("Single View Mode"));
    EXPECT_EQ(modes.at(1)->text(), QStringLiteral("Split View Mode"));
    EXPECT_EQ(modes.at(2)->text(), QStringLiteral("Mobile View Mode"));
    EXPECT_TRUE(modes.at(0)->isVisible() && modes.at(1)->isVisible());
    EXPECT_FALSE(modes.at(2)->isVisible());
    for (QAction *mode : modes)
        EXPECT_TRUE(mode->isCheckable());
    EXPECT_TRUE(set->switchViewModeActionGroup()->isExclusive());
}

TEST_F(GlobalActionsTest, LanguageTextInAnotherDisplayLanguage)
{
    // German takes the branch that joins the translated word and the English one.
    Tr::setDisplayLanguage(Tr::German);
    GlobalActionsImpl *set = build();
    EXPECT_EQ(set->setDisplayLanguageAction()->text(), QStringLiteral("Sprache / Language"));
}

TEST_F(GlobalActionsTest, TogglesStoreTheirFlagAndFollowOtherWriters)
{
    Tr::setDisplayLanguage(Tr::English);
    GlobalActionsImpl *set = build();
    QAction *menu = set->toggleMainMenuVisibilityAction();
    QAction *status = set->toggleStatusBarVisibilityAction();

    // The flag starts as true, so this trigger stores false and the text turns to "Show Main
    // Menu"; the status bar's text must stay as it was.
    menu->trigger();
    testkit::processEventsFor(50);
    EXPECT_FALSE(GeneralConfig::getFrom(config()).m_isMainMenuVisible);
    EXPECT_EQ(menu->text(), QStringLiteral("Show Main Menu"));
    EXPECT_EQ(status->text(), QStringLiteral("Show Status Bar"));

    status->trigger();
    testkit::processEventsFor(50);
    EXPECT_TRUE(GeneralConfig::getFrom(config()).m_isStatusBarVisible);
    EXPECT_EQ(status->text(), QStringLiteral("Hide Status Bar"));

    // Another writer.
    storeGeneral([](GeneralConfig &g) { g.m_isMainMenuVisible = true; });
    EXPECT_EQ(menu->text(), QStringLiteral("Hide Main Menu"));

    // Both flags are in the settings file.
    delete window.data();
    testkit::processEventsFor(0);
    // Read from a reopened configuration, so the values must come from what was stored.
    const GeneralConfig stored = GeneralConfig::getFrom(reopen());
    EXPECT_TRUE(stored.m_isMainMenuVisible);
    EXPECT_TRUE(stored.m_isStatusBarVisible);
}

TEST_F(GlobalActionsTest, ViewModeIsReadOnceAndStoredAfterTheTrigger)
{
    // Stored before build(), since the group reads the mode in its constructor. Mobile also shows
    // that a hidden entry can be checked.
    storeGeneral([](GeneralConfig &g) { g.m_viewMode = ViewMode::Mobile; });
    GlobalActionsImpl *set = build();
    // The getter returns the base type; the cast gives access to the named entries and to
    // saveToConfig().
    auto *group = static_cast<global_actions_impl::SwitchViewModeActionGroup *>(set->switchViewModeActionGroup());
    EXPECT_TRUE(group->mobileAction()->isChecked());
    EXPECT_FALSE(group->singleAction()->isChecked());
    EXPECT_FALSE(group->splitAction()->isChecked());

    // The check mark moves at once, but the queued save has not run yet, so the stored mode is
    // still Mobile.
    group->splitAction()->trigger();
    // Stored one turn later.
    EXPECT_EQ(GeneralConfig::getFrom(config()).m_viewMode, ViewMode::Mobile);
    EXPECT_TRUE(testkit::waitUntil([&] { return GeneralConfig::getFrom(config()).m_viewMode == ViewMode::Split; }));
    group->singleAction()->trigger();
    EXPECT_TRUE(testkit::waitUntil([&] { return GeneralConfig::getFrom(config()).m_viewMode == ViewMode::Single; }));

    // Another writer does not move the check mark.
    storeGeneral([](GeneralConfig &g) { g.m_viewMode = ViewMode::Split; });
    EXPECT_TRUE(group->singleAction()->isChecked());

    // Nothing checked: nothing stored.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    // setChecked() does not emit triggered, so no save is queued and the direct call below is the
    // one being tested.
    group->singleAction()->setChecked(false);
    testkit::LogCapture log;
    group->saveToConfig();
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled action")));
    // Still Split from the other writer, because saveToConfig() returns before it saves.
    EXPECT_EQ(GeneralConfig::getFrom(config()).m_viewMode, ViewMode::Split);
}

TEST_F(GlobalActionsTest, LanguageMenuOffersTenLanguages)
{
    struct Case
    {
        Tr::LanguageId current;
        // Number of greyed entries to expect: one when the current language is offered, none for
        // Vietnamese, which the menu leaves out.
        int disabled;
    };
    for (const Case &c : {Case{Tr::English, 1}, Case{Tr::Russian, 1}, Case{Tr::Vietnamese, 0}}) {
        SCOPED_TRACE(int(c.current));
        Tr::setDisplayLanguage(c.current);
        GlobalActionsImpl *set = build();
        showActive();
        set->setDisplayLanguageAction()->trigger();
        const QList<MMenu *> menus = shown<MMenu>();
        ASSERT_EQ(menus.size(), 1);
        // The entries are direct children of their menu; the filter on the property then drops
        // actions that stand for no language.
        QList<QAction *> entries = menus.at(0)->findChildren<QAction *>(Qt::FindDirectChildrenOnly);
        entries.removeIf([](QAction *a) { return !a->property("LanguageCode").isValid(); });
        ASSERT_EQ(entries.size(), 10);
        QStringList names;
        int disabled = 0;
        for (QAction *entry : entries) {
            names << entry->text();
            const auto id = Tr::LanguageId(entry->property("LanguageCode").toInt());
            EXPECT_NE(id, Tr::Vietnamese);
            EXPECT_EQ(entry->isEnabled(), id != c.current);
            disabled += !entry->isEnabled();
        }
        EXPECT_EQ(disabled, c.disabled);
        EXPECT_EQ(names.first(), Tr::toLanguageName(Tr::German));
        EXPECT_EQ(names.last(), Tr::toLanguageName(Tr::Chinese));

        entries.at(6)->trigger(); // Russian
        ASSERT_FALSE(needs.languages.isEmpty());
        // The record is kept over all cases of the loop, so the last item is compared and not the
        // count.
        EXPECT_EQ(needs.languages.last(), Tr::Russian);
        // Removed here so that the next case finds exactly one menu again.
        delete menus.at(0);
        delete window.data();
        testkit::processEventsFor(0);
    }

    // A trigger that does not come from an entry changes nothing.
    Tr::setDisplayLanguage(Tr::English);
    GlobalActionsImpl *set = build();
    // The loop above has already recorded calls, so the count is compared with this value and not
    // with zero.
    const qsizetype before = needs.languages.size();
    testkit::LogCapture log;
    // Calls the slot by name without a signal, so sender() is null there and the slot logs the
    // error and returns.
    QMetaObject::invokeMethod(set->setDisplayLanguageAction(), "onLanguageActionTriggered");
    EXPECT_TRUE(log.contains(QStringLiteral("Wrong sender")));
    EXPECT_EQ(needs.languages.size(), before);
}

TEST_F(GlobalActionsTest, ShowHideAndQuit)
{
    GlobalActionsImpl *set = build();
    showActive();
    // The window is visible at this point, so the first trigger hides it and the second shows it
    // again.
    set->showHideMainWindowAction()->trigger();
    EXPECT_FALSE(window->isVisible());
    set->showHideMainWindowAction()->trigger();
    EXPECT_TRUE(window->isVisible());
    set->quitAction()->trigger();
    // Quitting defers the deletion, so the pointer turns null only after the event loop has run.
    EXPECT_TRUE(testkit::waitUntil([&] { return window.isNull(); }));
}

TEST_F(GlobalActionsTest, ClearingTheLocalStorageRestartsOnlyWhenConfirmed)
{
    GlobalActionsImpl *set = build();
    showActive();
    set->clearLocalStorageAction()->trigger();
    QList<MConfirmationBox *> boxes = shown<MConfirmationBox>();
    ASSERT_EQ(boxes.size(), 1);
    // Cancelling must not lead to confirmed, so neither the deletion nor the restart is set in
    // motion.
    boxes.at(0)->cancelAction()->trigger();
    // Gives a deletion posted by mistake the chance to run before the checks.
    testkit::processEventsFor(50);
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(needs.restarts.isEmpty());

    set->clearLocalStorageAction()->trigger();
    boxes = shown<MConfirmationBox>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.at(0)->yesAction()->isEnabled());
    boxes.at(0)->yesAction()->trigger();
    // The restart is requested while the window is being destroyed, so it is on record once the
    // wait is over.
    ASSERT_TRUE(testkit::waitUntil([&] { return window.isNull(); }));
    // One request after two triggers: the cancelled box left no connection to the window's
    // destruction.
    ASSERT_EQ(needs.restarts.size(), 1);
    EXPECT_EQ(needs.restarts.at(0), QStringList{QStringLiteral("--clear-cache")});
}

TEST_F(GlobalActionsTest, CacheInRamLogViewerAndPages)
{
    GlobalActionsImpl *set = build();
    showActive();
    set->clearCacheInRamAction()->trigger();
    EXPECT_EQ(needs.cacheClears, 1);

    set->showLogAction()->trigger();
    ToolWidget *log = ToolWidget::find(ToolWidgetKey(QStringLiteral("LogViewerWidget")));
    ASSERT_NE(log, nullptr);
    set->showLogAction()->trigger();
    // The second trigger must reuse the open viewer, so the key still leads to the same pointer.
    EXPECT_EQ(ToolWidget::find(ToolWidgetKey(QStringLiteral("LogViewerWidget"))), log);
    delete log;

    // Receives the https addresses that the actions open, so that they can be compared.
    testkit::UrlHandlerSpy spy(QStringLiteral("https"));
    set->openUserManual()->trigger();
    set->openSendFeedbackURL()->trigger();
    ASSERT_EQ(spy.urls().size(), 2);
    EXPECT_EQ(spy.urls().at(0).host(), QStringLiteral("ombrix.org"));
    // Both pages are on the same host, but the two actions must not lead to the same one.
    EXPECT_NE(spy.urls().at(0), spy.urls().at(1));
}

} // namespace
