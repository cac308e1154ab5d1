/*
 * Drives a real options window with clicks, keys, resizes and close requests, and judges it mostly
 * by a log in which the test pages note each build, load and save. open() creates a window with
 * three pages, waits for the first load and empties the log, so that a test sees just what its own
 * steps cause. A width of 470 dip gives the carousel, 500 or 700 dip the wide layout. Closing
 * finishes in the event loop, so tests wait until the QPointer to the window turns null.
 */
#include "OptionsAction.h"
#include "OptionsWidget.h"
#include "TestPages.h"
#include "impl/AppRestartRequiredBox.h"
#include "impl/OptionsPageTabBar.h"
#include "impl/OptionsPageView.h"
#include "impl/OptionsWidgetImpl.h"
#include "impl/RestoreDefaultsLabel.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/PaletteConfig.h"
#include "dpi/DpiInfo.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace options_widget_impl;

namespace {

// An options window of three pages (the third never saves by itself), shown and loaded.
class OptionsWidgetTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        // Expected titles end with this name, so it is set before a window exists.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Ombrix Client"));
        m_profile = config()->getOrCreateProfile(QStringLiteral("work"));
    }

    void TearDown() override
    {
        // The window goes before the configuration it is connected to. If a test has already
        // closed it, the pointer is null and the delete does nothing.
        delete m_widget;
        ConfigFixture::TearDown();
    }

    // Does not delete an earlier window: a test that opens a second one has to delete the first
    // itself.
    OptionsWidget *open(int widthInDip = 700)
    {
        m_widget = new OptionsWidget(m_profile);
        m_general = new GeneralTestPage(m_widget, &m_log);
        m_fonts = new FontsTestPage(m_widget, &m_log);
        m_login = new LoginTestPage(m_widget, &m_log);
        m_widget->addOptionsPage(m_general);
        m_widget->addOptionsPage(m_fonts);
        m_widget->addOptionsPage(m_login);
        const DpiInfo dpi(m_widget.data());
        m_widget->resize(dpi.dipToLogicalX(widthInDip), dpi.dipToLogicalY(400));
        m_widget->show();
        // One entry for each of the three pages. An EXPECT is used because GoogleTest's ASSERT
        // macros need a function that returns void.
        EXPECT_TRUE(testkit::waitUntil([this] { return m_log.size() == 3; }));
        m_log.clear();
        return m_widget;
    }

    void resizeTo(int widthInDip)
    {
        const DpiInfo dpi(m_widget.data());
        m_widget->resize(dpi.dipToLogicalX(widthInDip), dpi.dipToLogicalY(400));
        // Delivers what the resize has left in the event queue, so that the layout has settled
        // before the test looks at it.
        QCoreApplication::processEvents();
    }

    OptionsWidgetImpl *impl() const { return m_widget->impl(); }
    OptionsPageView *view() const { return impl()->pageView(); }
    OptionsPageTabBar *tabBar() const { return impl()->pageList()->tabBar(); }
    OptionsPageTab *tab(int row) const { return tabBar()->allTabs().at(row); }
    void clickTab(int row) const { tab(row)->emitClicked(); }

    template<typename Box>
    Box *findBox() const
    {
        // Searches from the top-level window down and takes the last match.
        const QList<Box *> boxes = m_widget->window()->findChildren<Box *>();
        return boxes.isEmpty() ? nullptr : boxes.last();
    }

    // The pages get a pointer to this log, so entries of different pages stand in the order in
    // which they happened.
    QStringList m_log;
    Profile *m_profile = nullptr;
    // Turns null when the window is deleted, which is how the tests notice that it has closed.
    QPointer<OptionsWidget> m_widget;
    // These three point into the latest window from open() and must not be used after it is gone.
    RecordingPage *m_general = nullptr;
    RecordingPage *m_fonts = nullptr;
    RecordingPage *m_login = nullptr;
};

TEST_F(OptionsWidgetTest, LoadsEveryPageOnceAfterThePagesWereAdded)
{
    m_widget = new OptionsWidget(m_profile);
    m_widget->addOptionsPage(new GeneralTestPage(m_widget, &m_log));
    m_widget->addOptionsPage(new LoginTestPage(m_widget, &m_log));
    // The constructor has merely scheduled the load; nothing runs before the event loop does.
    EXPECT_TRUE(m_log.isEmpty());
    ASSERT_TRUE(testkit::waitUntil([this] { return m_log.size() == 2; }));
    EXPECT_EQ(m_log, (QStringList{"load General", "load Login"}));
    // No tab is selected yet; the page view shows its first page.
    EXPECT_EQ(m_widget->windowTitle(), QStringLiteral("General - work - Ombrix Client"));
}

TEST_F(OptionsWidgetTest, ThePageListTakesTheWidthOfItsTabsFromTheFirstPageOn)
{
    testkit::LogCapture capture;
    m_widget = new OptionsWidget(m_profile);
    // No page yet: no width of its own, and no warning about a negative one.
    EXPECT_EQ(impl()->pageList()->minimumWidth(), 0);
    EXPECT_EQ(impl()->pageList()->maximumWidth(), QWIDGETSIZE_MAX);
    m_widget->addOptionsPage(new GeneralTestPage(m_widget, &m_log));
    EXPECT_GT(impl()->pageList()->minimumWidth(), 0);
    // Equal limits are the mark of setFixedWidth().
    EXPECT_EQ(impl()->pageList()->minimumWidth(), impl()->pageList()->maximumWidth());
    EXPECT_EQ(impl()->pageList()->minimumWidth(), impl()->pageList()->sizeHint().width());
    EXPECT_FALSE(capture.anyContains(QStringLiteral("Negative sizes")));
}

// Follows three pages of which the first is built when added, the third at its first click and the
// second not at all.
TEST_F(OptionsWidgetTest, PagesBuiltWhenShownAreLoadedAndSavedOnlyOnceBuilt)
{
    m_widget = new OptionsWidget(m_profile);
    m_widget->setBuildsPagesWhenShown(true);
    auto *first = new FirstBuiltWhenShownPage(m_widget, QStringLiteral("First"), &m_log);
    auto *second = new SecondBuiltWhenShownPage(m_widget, QStringLiteral("Second"), &m_log);
    auto *third = new ThirdBuiltWhenShownPage(m_widget, QStringLiteral("Third"), &m_log);
    EXPECT_TRUE(m_log.isEmpty()) << "nothing is built before the pages are added";
    for (OptionsPage *page : {static_cast<OptionsPage *>(first), static_cast<OptionsPage *>(second),
                              static_cast<OptionsPage *>(third)})
        m_widget->addOptionsPage(page);
    m_widget->resize(DpiInfo(m_widget.data()).dipToLogicalSize(700, 400));
    m_widget->show();
    // Two entries, not six: the first load passes over the pages not built yet.
    ASSERT_TRUE(testkit::waitUntil([this] { return m_log.size() == 2; }));
    EXPECT_EQ(m_log, (QStringList{"build First", "load First"}));
    EXPECT_FALSE(second->isBuilt());
    EXPECT_FALSE(third->isBuilt());
    // Remembered while one page is built, for the comparison at the end when two are.
    const QSize sizeHint = m_widget->impl()->sizeHint();
    m_log.clear();

    // Shown for the first time: built and loaded; shown again: neither.
    clickTab(2);
    // Building and loading both happen inside the click, because the window's first load has
    // already run.
    EXPECT_EQ(m_log, (QStringList{"build Third", "load Third"}));
    EXPECT_TRUE(third->m_checkBox->isChecked()) << "the stored value";
    EXPECT_FALSE(third->hasUnsavedChanges());
    EXPECT_EQ(view()->currentOptionsPage(), third);
    clickTab(0);
    clickTab(2);
    // The log was not emptied before the two clicks, so the same two entries mean that nothing was
    // added.
    EXPECT_EQ(m_log, (QStringList{"build Third", "load Third"}));
    m_log.clear();

    // Revert and Apply leave out the page never shown.
    m_widget->impl()->load();
    EXPECT_EQ(m_log, (QStringList{"load First", "load Third"}));
    m_log.clear();
    first->m_checkBox->toggle();
    third->m_checkBox->toggle();
    m_widget->impl()->apply();
    EXPECT_EQ(m_log, (QStringList{"save First", "save Third"}));
    EXPECT_FALSE(second->isBuilt());
    // The second page kept its stored value, as it was never saved.
    EXPECT_TRUE(second->m_stored);
    EXPECT_EQ(m_widget->impl()->sizeHint(), sizeHint) << "the size stays whichever pages were built";
}

// The widths lie on both sides of the limit of 480 dip: 500 is wide, 470 is narrow.
TEST_F(OptionsWidgetTest, NarrowWidthSwitchesToTheCarouselAndBack)
{
    open(500);
    EXPECT_EQ(impl()->carousel(), nullptr);
    EXPECT_FALSE(m_widget->isAutoApplyEnabledByDefault());
    EXPECT_TRUE(view()->okButton()->isVisibleTo(m_widget));

    resizeTo(470);
    ASSERT_NE(impl()->carousel(), nullptr);
    EXPECT_TRUE(m_widget->isAutoApplyEnabledByDefault());
    EXPECT_EQ(impl()->carousel()->currentWidget(), impl()->pageList());
    // The buttons are gone because the page in the view follows the default policy, which in the
    // carousel means saving at once.
    EXPECT_FALSE(view()->okButton()->isVisibleTo(m_widget));
    // The list is the slide in front, so the title names no page, unlike after the click below.
    EXPECT_EQ(m_widget->windowTitle(), QStringLiteral("Options - work - Ombrix Client"));

    clickTab(1);
    EXPECT_EQ(impl()->carousel()->currentWidget(), view());
    EXPECT_EQ(m_widget->windowTitle(), QStringLiteral("Fonts - work - Ombrix Client"));
    // The tab is selected but not highlighted, since the list and the page are not seen together
    // here.
    EXPECT_FALSE(tab(1)->isSelectedHighlightEnabled());

    resizeTo(500);
    EXPECT_EQ(impl()->carousel(), nullptr);
    EXPECT_TRUE(view()->okButton()->isVisibleTo(m_widget));
    EXPECT_TRUE(tab(1)->isSelectedHighlightEnabled());
    // The list has been taken out of the carousel before that was deleted, and belongs to the
    // window again.
    EXPECT_EQ(impl()->pageList()->parentWidget(), impl());
}

TEST_F(OptionsWidgetTest, ApplySavesTheChangedPagesInPageOrder)
{
    open();
    // Edited in the reverse of the page order, so that the log shows which of the two orders
    // saving follows.
    m_login->edit();
    m_general->edit();
    // In the wide layout an edit alone saves nothing.
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_TRUE(m_widget->windowTitle().startsWith(QStringLiteral("* ")));
    EXPECT_TRUE(view()->applyButton()->isEnabled());
    EXPECT_TRUE(view()->revertButton()->isEnabled());
    EXPECT_EQ(tab(0)->titleLabel()->text(), QStringLiteral("* General"));

    view()->applyButton()->click();
    EXPECT_EQ(m_log, (QStringList{"save General", "save Login"}));
    EXPECT_FALSE(m_widget->windowTitle().startsWith(QStringLiteral("* ")));
    EXPECT_FALSE(view()->applyButton()->isEnabled());
    EXPECT_EQ(tab(0)->titleLabel()->text(), QStringLiteral("General"));
    EXPECT_TRUE(m_general->m_stored);
    // The page without an edit was left out.
    EXPECT_FALSE(m_fonts->m_stored);
}

TEST_F(OptionsWidgetTest, RevertAndConfigurationChangesReloadEveryPage)
{
    open();
    m_fonts->edit();
    view()->revertButton()->click();
    // One edited page is enough for all three to be loaded again.
    EXPECT_EQ(m_log, (QStringList{"load General", "load Fonts", "load Login"}));
    EXPECT_FALSE(m_fonts->hasUnsavedChanges());
    EXPECT_FALSE(m_fonts->m_checkBox->isChecked());
    EXPECT_FALSE(m_widget->isWindowModified());

    m_log.clear();
    // This edit is still unsaved when the configuration changes, and the reload discards it.
    m_general->edit();
    PaletteConfig palette = PaletteConfig::getFrom(config());
    palette.m_saturationDark = -40;
    ASSERT_TRUE(palette.saveTo(config()));
    // The notification arrives later through the event loop, so code that saves settings does not
    // find pages reloading under it.
    EXPECT_TRUE(m_log.isEmpty()) << "reloaded inside the caller's call";
    ASSERT_TRUE(testkit::waitUntil([this] { return m_log.size() == 3; }));
    EXPECT_EQ(m_log, (QStringList{"load General", "load Fonts", "load Login"}));
    EXPECT_FALSE(m_general->hasUnsavedChanges());
}

TEST_F(OptionsWidgetTest, CarouselSavesDefaultPagesAtOnceAndAsksForTheOthers)
{
    open(470);
    clickTab(0);
    m_general->edit();
    // Saved by the edit itself, with no button pressed.
    EXPECT_EQ(m_log, (QStringList{"save General"}));
    EXPECT_FALSE(m_general->hasUnsavedChanges());

    // Goes back without a question, as the page has no unsaved changes left.
    impl()->carousel()->slideBackward();
    clickTab(2);
    EXPECT_TRUE(view()->okButton()->isVisibleTo(m_widget)) << "a page that never saves by itself keeps its buttons";
    m_log.clear();
    m_login->edit();
    EXPECT_TRUE(m_log.isEmpty());

    // The slide is refused for now; the answer in the box decides what happens to the changes.
    impl()->carousel()->slideBackward();
    EXPECT_EQ(impl()->carousel()->currentWidget(), view()) << "stays on the page while the box asks";
    UnsavedChangesBox *box = findBox<UnsavedChangesBox>();
    ASSERT_NE(box, nullptr);
    box->dontSaveAction()->trigger();
    // Not saving means loading the stored values into the pages again.
    EXPECT_EQ(m_log, (QStringList{"load General", "load Fonts", "load Login"}));
    // The step refused above has been made up for after the answer.
    EXPECT_EQ(impl()->carousel()->currentWidget(), impl()->pageList());
    EXPECT_FALSE(m_login->m_stored);
}

TEST_F(OptionsWidgetTest, EscapeInTheCarouselOnAChangedPageAsksInsteadOfClosing)
{
    open(470);
    clickTab(2);
    m_login->edit();
    // The key goes straight to the inner widget, whose handler asks before it passes Escape on.
    QTest::keyClick(impl(), Qt::Key_Escape);
    ASSERT_NE(findBox<UnsavedChangesBox>(), nullptr);
    findBox<UnsavedChangesBox>()->saveAction()->trigger();
    EXPECT_EQ(m_log, (QStringList{"save Login"}));
    // Saving answers the question but does not close the window.
    EXPECT_TRUE(m_widget);
}

// Two pages are changed and left by tab clicks. No box may appear until the window closes, and
// then a single one for both pages.
TEST_F(OptionsWidgetTest, WideLayoutSwitchesPagesWithoutAskingAndCloseAsksOnce)
{
    open();
    m_general->edit();
    clickTab(1);
    m_fonts->edit();
    clickTab(2);
    EXPECT_EQ(findBox<UnsavedChangesBox>(), nullptr);
    EXPECT_EQ(view()->currentOptionsPage(), m_login);

    // This question does not come from checkUnsavedChanges(), which lets everything pass in the
    // wide layout.
    m_widget->close();
    ASSERT_TRUE(m_widget);
    const QList<UnsavedChangesBox *> boxes = m_widget->findChildren<UnsavedChangesBox *>();
    ASSERT_EQ(boxes.size(), 1);
    boxes.first()->saveAction()->trigger();
    // One answer saves both pages, in page order.
    EXPECT_EQ(m_log, (QStringList{"save General", "save Fonts"}));
    EXPECT_TRUE(testkit::waitUntil([this] { return m_widget.isNull(); }));
}

// Cancel is itself the answer to the question of saving, so the window closes with the edit
// dropped and no box in between.
TEST_F(OptionsWidgetTest, CancelClosesWithoutSavingOrAsking)
{
    open();
    m_general->edit();
    view()->cancelButton()->click();
    EXPECT_TRUE(testkit::waitUntil([this] { return m_widget.isNull(); }));
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(OptionsWidgetTest, OkClosesOnlyAfterTheRestartNoticeWasAcknowledged)
{
    open();
    // Makes the save that follows ask for a restart of the application.
    m_fonts->m_requiresRestart = true;
    m_fonts->edit();
    view()->okButton()->click();
    EXPECT_EQ(m_log, (QStringList{"save Fonts"}));
    AppRestartRequiredBox *box = impl()->appRestartRequiredBox();
    ASSERT_NE(box, nullptr);
    // Gives a close that did not wait time to happen; without this pause the next check would pass
    // too early.
    testkit::processEventsFor(50);
    ASSERT_TRUE(m_widget);
    EXPECT_TRUE(config()->isAppRestartRequired());

    // Acknowledging removes the notice, and its destruction sets off the postponed close.
    box->gotItAction()->trigger();
    EXPECT_TRUE(testkit::waitUntil([this] { return m_widget.isNull(); }));
    EXPECT_FALSE(config()->isAppRestartRequired());
}

// Apply brings up the notice without a wish to close. Both the inner Cancel and a close of the
// outer widget must then be held back and carried out after the notice.
TEST_F(OptionsWidgetTest, EveryOtherCloseAlsoWaitsForTheRestartNotice)
{
    open();
    m_fonts->m_requiresRestart = true;
    m_fonts->edit();
    view()->applyButton()->click();
    ASSERT_NE(impl()->appRestartRequiredBox(), nullptr);

    view()->cancelButton()->click();
    m_widget->close();
    testkit::processEventsFor(50);
    ASSERT_TRUE(m_widget);
    ASSERT_NE(impl()->appRestartRequiredBox(), nullptr);
    // The refused closes must not have hidden the notice, or the user could no longer acknowledge
    // it.
    EXPECT_TRUE(impl()->appRestartRequiredBox()->isVisibleTo(m_widget->window()));

    impl()->appRestartRequiredBox()->gotItAction()->trigger();
    EXPECT_TRUE(testkit::waitUntil([this] { return m_widget.isNull(); }));
}

TEST_F(OptionsWidgetTest, OkWithoutChangesClosesWithoutSaving)
{
    open();
    // Without the modified mark OK skips apply(), so the log stays empty.
    view()->okButton()->click();
    EXPECT_TRUE(testkit::waitUntil([this] { return m_widget.isNull(); }));
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(OptionsWidgetTest, RemembersTheCurrentPageForTheWideLayoutOnly)
{
    open();
    clickTab(2);
    // The page list writes the setting while the window is being deleted, so the test has to
    // delete it before reading.
    delete m_widget;
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("OptionsPageListWidget/CurrentOptionsPage")).toString(),
              QStringLiteral("LoginTestPage"));

    // The new window selects the remembered page without a click.
    open();
    EXPECT_EQ(tabBar()->currentOptionsPage(), m_login);
    EXPECT_EQ(view()->currentOptionsPage(), m_login);
    delete m_widget;

    open(470);
    // In the carousel nothing is selected at the start, so the user sees the list first.
    EXPECT_EQ(tabBar()->currentOptionsPage(), nullptr);
}

// Deletes the profile of the open window while another one remains, and expects the window to
// close without loading or saving.
TEST_F(OptionsWidgetTest, DeletingTheProfileClosesTheWindow)
{
    config()->getOrCreateProfile(QStringLiteral("home"));
    open();
    config()->deleteProfile(QStringLiteral("work"));
    EXPECT_TRUE(testkit::waitUntil([this] { return m_widget.isNull(); }));
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(OptionsWidgetTest, TabBarClicksNeedPermission)
{
    // This tab bar stands alone, with nobody connected to it, so no one grants the permission and
    // the click changes nothing.
    OptionsPageTabBar bar(nullptr);
    QStringList log;
    OptionsWidget widget(m_profile);
    GeneralTestPage page(&widget, &log);
    bar.addTab(&page);
    QSignalSpy changes(&bar, &OptionsPageTabBar::currentTabChanged);
    bar.allTabs().first()->emitClicked();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(bar.currentOptionsPage(), nullptr);

    QObject::connect(&bar, &OptionsPageTabBar::changeCurrentTabPermissionRequested, [](bool *allow) { *allow = true; });
    bar.allTabs().first()->emitClicked();
    bar.allTabs().first()->emitClicked();
    // The repeated announcement is what lets a click on the selected tab bring its page into view
    // again in the carousel.
    EXPECT_EQ(changes.count(), 2) << "a click on the current tab announces it again";
    bar.setCurrentTab(QStringLiteral("GeneralTestPage"));
    // Unlike a click, setting the current tab again stays silent.
    EXPECT_EQ(changes.count(), 2);
    bar.setCurrentTab(QStringLiteral("NoSuchPage"));
    // An unknown name takes the selection away, which counts as a change.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(bar.currentOptionsPage(), nullptr);
}

TEST_F(OptionsWidgetTest, OptionsActionCreatesTheProfileAndAsksItForItsOptions)
{
    // The action does not open anything by itself here; it makes the configuration emit a request,
    // which the spy counts.
    QSignalSpy requests(config(), &ApplicationConfig::showOptionsWidgetRequested);
    OptionsAction action(QStringLiteral("fresh"), nullptr);
    EXPECT_EQ(action.text(), QStringLiteral("Options") + QChar(0x2026));
    EXPECT_EQ(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(action.menuRole(), QAction::PreferencesRole);
    action.trigger();
    ASSERT_NE(config()->findProfile(QStringLiteral("fresh")), nullptr);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(1).toString(), QString());
}

// Adds nothing to the fixture; it gives the tests of single pages a suite name of their own.
class OptionsPageTest : public OptionsWidgetTest
{
};

TEST_F(OptionsPageTest, UnsavedFlagTogglesOnlyOnChangeAndNotWhileLoading)
{
    open();
    QSignalSpy toggles(m_fonts, &OptionsPage::hasUnsavedChangesToggled);
    // The flag is already false, so setting it again must not signal; the same holds for the
    // second true below.
    m_fonts->setHasUnsavedChanges(false);
    EXPECT_EQ(toggles.count(), 0);
    m_fonts->setHasUnsavedChanges(true);
    m_fonts->setHasUnsavedChanges(true);
    EXPECT_EQ(toggles.count(), 1);
    m_fonts->setHasUnsavedChanges(false);

    toggles.clear();
    const int adjusted = m_fonts->m_adjustCount;
    // Puts the page into its loading state by hand, so that the edit after it looks like a control
    // being filled.
    m_fonts->onBeforeLoad();
    m_fonts->edit();
    EXPECT_FALSE(m_fonts->hasUnsavedChanges());
    // While loading, changes do not readjust the controls one by one either.
    EXPECT_EQ(m_fonts->m_adjustCount, adjusted);
    m_fonts->onAfterLoad();
    EXPECT_EQ(toggles.count(), 0);
}

TEST_F(OptionsPageTest, DefaultLinkLoadsDefaultsAndMarksThePageChanged)
{
    open();
    // Stored directly and then loaded, so the page starts with this value and without unsaved
    // changes.
    m_general->m_stored = true;
    impl()->load();
    m_log.clear();
    RestoreDefaultsLabel *link = m_general->restoreDefaultsLabel();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QStringLiteral("Default"));
    emit link->clicked();
    // The link goes through load(true), which the page logs as defaults and not as a load.
    EXPECT_EQ(m_log, (QStringList{"defaults General"}));
    EXPECT_TRUE(m_general->hasUnsavedChanges());
    EXPECT_TRUE(impl()->isWindowModified());
    EXPECT_FALSE(m_log.contains(QStringLiteral("save General"))) << "nothing is stored by the click itself";
}

// The link takes up room in the page's top margin, so switching it must neither add the height
// twice nor leave it behind.
TEST_F(OptionsPageTest, DefaultLinkSwitchesOffAndOnWithoutMovingTheLayout)
{
    open();
    const int top = m_general->contentsMargins().top();
    // Already enabled, so this must not create a second link.
    m_general->setRestoreDefaultsEnabled(true);
    EXPECT_EQ(m_general->findChildren<RestoreDefaultsLabel *>().size(), 1);
    m_general->setRestoreDefaultsEnabled(false);
    EXPECT_EQ(m_general->restoreDefaultsLabel(), nullptr);
    EXPECT_LT(m_general->contentsMargins().top(), top);
    m_general->setRestoreDefaultsEnabled(true);
    EXPECT_EQ(m_general->contentsMargins().top(), top);
}

TEST_F(OptionsPageTest, NameIsTheClassNameOfTheNearestMetaObject)
{
    QStringList log;
    OptionsWidget widget(m_profile);
    GeneralTestPage general(&widget, &log);
    UnnamedFontsTestPage unnamed(&widget, &log);
    EXPECT_EQ(general.name(), QStringLiteral("GeneralTestPage"));
    // This class has no meta-object of its own, so the name comes from its base class.
    EXPECT_EQ(unnamed.name(), QStringLiteral("FontsTestPage"));
    EXPECT_EQ(general.profile(), m_profile);
}

TEST_F(OptionsPageTest, UnknownControlsAreLoggedAndNotWatched)
{
    testkit::LogCapture capture;
    QStringList log;
    OptionsWidget widget(m_profile);
    GeneralTestPage page(&widget, &log);
    QWidget plain;
    page.watchForChange(&plain);
    // The cast gives the null pointer the type the call needs.
    page.watchForChange(static_cast<QWidget *>(nullptr));
    EXPECT_TRUE(capture.anyContains(QStringLiteral("Unhandled type: QWidget")));
    EXPECT_TRUE(capture.anyContains(QStringLiteral("nullptr encountered")));
}

using OptionsPageViewDeathTest = OptionsWidgetTest;

TEST_F(OptionsPageViewDeathTest, RefusesASecondPageOfTheSameName)
{
    // GoogleTest runs the block in a child process and matches what it writes to stderr, so the
    // abort does not end the test run.
    EXPECT_DEATH(
        {
            QStringList log;
            OptionsPageView view(nullptr);
            OptionsWidget widget(m_profile);
            view.addOptionsPage(new GeneralTestPage(&widget, &log));
            view.addOptionsPage(new GeneralTestPage(&widget, &log));
        },
        "This OptionsDialogBase already contains OptionsPage with the name \"GeneralTestPage\" for GeneralTestPage");
}

TEST_F(OptionsWidgetTest, PageViewListsChangedPagesAndHidesGapsWithItsButtons)
{
    open();
    // Sets the flags without touching a control, as the lists are to be built from the flags
    // alone.
    m_general->setHasUnsavedChanges(true);
    m_login->setHasUnsavedChanges(true);
    EXPECT_EQ(view()->optionsPagesWithUnsavedChanges(), (QList<OptionsPage *>{m_general, m_login}));

    // A view without pages has to answer with null, an empty list and an empty size.
    OptionsPageView empty(nullptr);
    EXPECT_EQ(empty.currentOptionsPage(), nullptr);
    EXPECT_TRUE(empty.optionsPages().isEmpty());
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
    empty.setApplyAndRevertButtonsEnabled(false);
    // OK stays usable without changes, since it also serves to close the window.
    EXPECT_TRUE(empty.okButton()->isEnabled());
    EXPECT_FALSE(empty.applyButton()->isEnabled());
}

} // namespace

namespace {

TEST_F(OptionsWidgetTest, ReturnActsAsOk)
{
    open();
    m_general->edit();
    // Sent to the inner widget itself, so the result does not depend on which control has the
    // focus.
    QTest::keyClick(impl(), Qt::Key_Return);
    EXPECT_EQ(m_log, (QStringList{"save General"}));
    EXPECT_TRUE(testkit::waitUntil([this] { return m_widget.isNull(); }));
}

TEST_F(OptionsWidgetTest, CarouselCloseAsksForAChangedPageThatNeverSavesByItself)
{
    open(470);
    clickTab(2);
    m_login->edit();
    // The refusal shows in the return value, because the event filter has ignored the close event.
    EXPECT_FALSE(impl()->carousel()->close());
    ASSERT_NE(findBox<UnsavedChangesBox>(), nullptr);
    EXPECT_TRUE(m_widget);

    findBox<UnsavedChangesBox>()->dontSaveAction()->trigger();
    EXPECT_FALSE(m_login->hasUnsavedChanges());
    // Nothing is left to ask now, and closing the carousel closes the whole window.
    impl()->carousel()->close();
    EXPECT_TRUE(testkit::waitUntil([this] { return m_widget.isNull(); }));
    EXPECT_FALSE(m_log.contains(QStringLiteral("save Login")));
}

} // namespace

namespace {

// Reads the rows from the layout of the tab bar, so the test sees the order on screen and not the
// order of creation.
TEST_F(OptionsWidgetTest, TitleLinesStandBetweenTheTabsAroundThem)
{
    m_widget = new OptionsWidget(m_profile);
    m_widget->addTitleText(QStringLiteral("Profile-specific settings"));
    m_widget->addOptionsPage(new GeneralTestPage(m_widget, &m_log));
    m_widget->addTitleText(QStringLiteral("Common settings to all profiles"));
    m_widget->addOptionsPage(new FontsTestPage(m_widget, &m_log));
    QStringList order;
    QLayout *layout = tabBar()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *row = layout->itemAt(i)->widget();
        if (auto *tabRow = qobject_cast<OptionsPageTab *>(row))
            order << tabRow->optionsPage()->title();
        else
            order << row->findChild<MLabel *>()->text();
    }
    EXPECT_EQ(order, (QStringList{"Profile-specific settings", "General", "Common settings to all profiles", "Fonts"}));
}

} // namespace

namespace {

TEST_F(OptionsWidgetTest, TabKeepsTheFocusInsideTheCurrentPageTheButtonsAndTheList)
{
    open();
    // Qt reports a focus widget only for the active window, so the check below needs this.
    QApplication::setActiveWindow(m_widget);
    m_general->m_checkBox->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), m_general->m_checkBox);
    QSet<QWidget *> visited;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Noted after each key press, so the starting check box gets into the set only if the
        // focus comes round to it again.
        visited.insert(QApplication::focusWidget());
    }
    EXPECT_FALSE(visited.contains(m_fonts->m_checkBox)) << "a page that is not shown";
    EXPECT_FALSE(visited.contains(m_login->m_checkBox));
    EXPECT_TRUE(visited.contains(m_general->m_checkBox));
    // A scroll area can take the focus itself, but the search has to pass over it to the controls
    // inside.
    for (QWidget *widget : visited)
        EXPECT_EQ(qobject_cast<QScrollArea *>(widget), nullptr);
}

} // namespace
