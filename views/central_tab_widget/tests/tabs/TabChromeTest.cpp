/*
 * Drives a CentralTabWidget through its real widgets to check what surrounds the pages: the
 * indicator image on a tab, the visibility of the bar, the options button, the context menus and
 * the clearing of a local cache. A test that needs a window first creates a profile, then calls
 * createTabWidget(), and only then uses tabs, bar and the helpers built on them. Logins, repaints
 * and tab removals arrive through the event loop, so the tests poll for them with
 * testkit::waitUntil() before checking. Menus and boxes are found as objects and their actions
 * triggered directly.
 */
#include "CentralTabWidget.h"
#include "MainWidget.h"
#include "NetworkFactory.h"
#include "WelcomeWidget.h"
#include "impl/CentralTabWidgetContextMenu.h"
#include "impl/CentralTabWidgetOptionsButton.h"
#include "impl/ClearLocalCacheAction.h"
#include "impl/MainWidgetTabIndicators.h"
#include "impl/MainWindowTabBar.h"

#include "Network.h"
#include "ProfileManager.h"
#include "ProfileManagerNeeds.h"
#include "UnreadTextMessagesCountIndicator.h"
#include "ViewContext.h"
#include "internationalization/TrCommon.h"
#include "widgets/mmenu/MConfirmationBox.h"
#include "widgets/label/MLabel.h"

#include "testkit/ShellFixture.h"
#include "testkit/StandInActions.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QPointer>

using namespace central_tab_widget_impl;

namespace {

// Lets the fixture run a real ProfileManager: requests to show a window and clicks are swallowed
// and the texts are empty, so only the tab widget reacts to a profile.
class QuietProfileManagerNeeds : public ProfileManagerNeeds
{
public:
    using ProfileManagerNeeds::ProfileManagerNeeds;
    void showMainWindow(Profile *) const override {}
    void clicked(Profile *) const override {}
    QString infoText(Profile *) const override { return QString(); }
    QString createProfileDescription() const override { return QString(); }
};

// SetUp() leaves tabs and bar null because several tests must prepare active and inactive profiles
// before the tab widget reads them.
class TabChromeTest : public testkit::ShellFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: the lines below already use appContext.
        ShellFixture::SetUp();
        // Tests count tabs and menu rows, so they must start without profiles. The list is kept in
        // a local so that the loop doesn't walk the configuration's own list while profiles are
        // being deleted.
        const ProfileList existing = ApplicationConfig::global()->profiles();
        for (Profile *profile : existing)
            ApplicationConfig::global()->deleteProfile(profile->profileName());
        appContext->init(new testkit::StandInGlobalActions(appContext));
        profileManager = new ProfileManager(new QuietProfileManagerNeeds(appContext), appContext);
        // Whoever emits profileManagerRequested gets this instance through the out pointer. With
        // appContext as the context object, the connection ends when appContext is destroyed.
        QObject::connect(appContext, &AppContext::profileManagerRequested, appContext,
                         [this](ProfileManager **out) { *out = profileManager; });
    }

    void createTabWidget()
    {
        // Call this after the profiles are set up and before any helper that uses tabs or bar.
        tabs = CentralTabWidget::createImpl(appContext, window.get());
        window->setCentralWidget(tabs);
        window->show();
        bar = qobject_cast<MainWindowTabBar *>(tabs->tabBar());
        // A failed ASSERT leaves only this function, not the calling test, which would go on with
        // a null bar.
        ASSERT_NE(bar, nullptr);
    }

    // A profile whose database folder exists and is free: its tab is a main widget.
    Profile *createProfileWithDatabase(const QString &base, const QString &userName)
    {
        Profile *profile = createLoginProfile(base, userName, false);
        QWidget host;
        // Building a main widget and destroying it at once leaves the database folder behind. The
        // deferred deletes must run before returning, so that leftovers of this widget don't
        // linger when the tab opens the same database.
        delete MainWidget::createImpl(profile, NetworkFactory::createNetwork(profile, nullptr), appContext, &host);
        flushDeferredDeletes();
        return profile;
    }

    // The profile's welcome widget logs in and becomes a main widget.
    MainWidget *loggedInMainWidget(Profile *profile)
    {
        // Selecting the profile makes its page the current one, which the cast below relies on.
        appContext->setCurrentProfile(profile->profileName());
        auto *welcome = qobject_cast<WelcomeWidget *>(tabs->currentWidget());
        EXPECT_NE(welcome, nullptr);
        // EXPECT_NE doesn't stop the function, and ASSERT can't be used where a value is returned,
        // so null needs its own exit.
        if (!welcome)
            return nullptr;
        welcome->network()->login();
        // The page is replaced during login, so welcome must not be used after this. On a timeout
        // the cast below yields null, which callers assert on.
        EXPECT_TRUE(testkit::waitUntil([&] { return MainWidget::isMainWidget(tabs->currentWidget()); }, 20000));
        return qobject_cast<MainWidget *>(tabs->currentWidget());
    }

    // Hands a hand-made event straight to popup(), bypassing Qt's event delivery. The position is
    // in the coordinates of tabs, not of the bar; the result is null where no menu belongs.
    CentralTabWidgetContextMenu *rightClickAt(const QPoint &tabWidgetPos)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, tabWidgetPos, tabs->mapToGlobal(tabWidgetPos));
        return CentralTabWidgetContextMenu::popup(tabs, &event);
    }

    // tabRect() is in bar coordinates, hence the mapping to tabs that rightClickAt() expects.
    QPoint centreOfTab(int index) const { return bar->mapTo(tabs, bar->tabRect(index).center()); }

    // Keeps the order of the actions, so comparing the list checks the order of the rows too.
    static QStringList rowTexts(const QWidget *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts.append(action->text());
        return texts;
    }

    static bool hasLabel(const QWidget *menu, const QString &text)
    {
        for (const MLabel *label : menu->findChildren<MLabel *>()) {
            if (label->text() == text)
                return true;
        }
        return false;
    }

    // The rectangle is in device pixels, since QImage::pixel() ignores the device pixel ratio.
    static bool isTransparent(const QImage &image, const QRect &rect)
    {
        // QRect's bottom() and right() are inclusive: a height of 10 from top 0 ends at 9, hence
        // <=. An empty rectangle runs no iteration and counts as transparent.
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 0)
                    return false;
            }
        }
        return true;
    }

    // Set in SetUp(); the two pointers below stay null until createTabWidget().
    ProfileManager *profileManager = nullptr;
    CentralTabWidget *tabs = nullptr;
    MainWindowTabBar *bar = nullptr;
};

// The image has two halves: the unread tag on the left, the presence picture on the right.
TEST_F(TabChromeTest, indicatorImageIsTwentyByTenDipAtEveryPixelRatio)
{
    Profile *profile = createLoginProfile(QStringLiteral("ind"), QStringLiteral("alice"), false);
    createTabWidget();
    MainWidget *mainWidget = loggedInMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    MainWidgetTabIndicators *indicators = MainWidgetTabIndicators::instance(mainWidget);
    EXPECT_EQ(MainWidgetTabIndicators::instance(mainWidget), indicators) << "one per main widget";
    EXPECT_EQ(indicators->objectName(), QStringLiteral("MainWidgetTabIndicators"));
    // The unread count of the demo organisation settles once synchronised.
    ASSERT_TRUE(testkit::waitUntil([&] { return indicators->unreadIndicator()->count() >= 0; }, 20000));

    // A pixel ratio and the size in device pixels it must give for 20 x 10 logical pixels.
    struct Case
    {
        double ratio;
        QSize deviceSize;
    };
    // The ratio 1.5 covers fractional scaling: 20 * 1.5 = 30 and 10 * 1.5 = 15.
    for (const Case &c : {Case{1.0, QSize(20, 10)}, Case{2.0, QSize(40, 20)}, Case{1.5, QSize(30, 15)}}) {
        SCOPED_TRACE(c.ratio);
        QImage image;
        // The presence picture is drawn once my user is known.
        ASSERT_TRUE(testkit::waitUntil([&] {
            // Each poll draws afresh into the captured image, so the checks below look at the very
            // drawing that passed the wait.
            image = indicators->drawImage(DpiInfo(96, 96, c.ratio));
            // Half of the device width: at ratio 2.0 the image is 40 wide, so the right half
            // covers columns 20 to 39.
            const int w = image.width() / 2;
            return !isTransparent(image, QRect(w, 0, w, image.height()));
        }, 20000));
        EXPECT_EQ(image.size(), c.deviceSize);
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), c.ratio);
        const QRect left(0, 0, image.width() / 2, image.height());
        // Comparing two booleans checks both directions: no tag without unread messages, and no
        // missing tag with them.
        EXPECT_EQ(isTransparent(image, left), indicators->unreadIndicator()->image().isNull())
            << "the left half shows the unread tag exactly while something is unread";
    }
}

TEST_F(TabChromeTest, indicatorsFollowMyPresence)
{
    Profile *profile = createLoginProfile(QStringLiteral("presence"), QStringLiteral("alice"), false);
    createTabWidget();
    MainWidget *mainWidget = loggedInMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    MainWidgetTabIndicators *indicators = MainWidgetTabIndicators::instance(mainWidget);
    const int half = indicators->image().width() / 2;
    // The presence must be drawn before the snapshot is taken. Otherwise its first appearance
    // could pass for the change caused by logging out.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return !isTransparent(indicators->image(), QRect(half, 0, half, indicators->image().height()));
    }, 20000));
    const QImage online = indicators->image();
    // Created after the snapshot, so the spy records only later updates.
    QSignalSpy updated(indicators, &MainWidgetTabIndicators::updated);

    mainWidget->viewContext()->network()->logout();
    // QImage compares contents here, so a redraw with equal pixels doesn't end the wait.
    EXPECT_TRUE(testkit::waitUntil([&] { return indicators->image() != online; }, 20000))
        << "logging out changes my presence on the tab";
    EXPECT_FALSE(updated.isEmpty());
}

TEST_F(TabChromeTest, barPaintsTheIndicatorImageAtTheRightEndOfTheTab)
{
    Profile *profile = createLoginProfile(QStringLiteral("paint"), QStringLiteral("alice"), false);
    // The second active profile is there to make the bar visible, as it hides for a single tab.
    Profile *other = createLoginProfile(QStringLiteral("paint-other"), QStringLiteral("bob"), false);
    profile->setActive(true);
    other->setActive(true);
    createTabWidget();
    MainWidget *mainWidget = loggedInMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return bar->isVisible(); }));
    MainWidgetTabIndicators *indicators = MainWidgetTabIndicators::instance(mainWidget);
    ASSERT_TRUE(testkit::waitUntil([&] {
        const int half = indicators->image().width() / 2;
        return !isTransparent(indicators->image(), QRect(half, 0, half, indicators->image().height()));
    }, 20000));
    const QImage image = indicators->image();
    // At ratio 1 one image pixel lands on one bar pixel, which the comparison below depends on.
    ASSERT_DOUBLE_EQ(image.devicePixelRatio(), 1.0) << "offscreen screens have ratio 1";

    // Both sides are read as QRgb values; the fixed format keeps the alpha channel in the grabbed
    // picture.
    const QImage painted = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int index = tabs->indexOf(mainWidget);
    // right() is inclusive: with right() at 99 and a 20 wide image, the origin is 79 and the image
    // covers 79 to 98, leaving column 99 free.
    const QPoint origin(bar->tabGeometry(index).right() - image.width(), 0);
    ASSERT_TRUE(painted.rect().contains(QRect(origin, image.size())));
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Translucent pixels blend with the tab's background, so only fully opaque ones must
            // reappear unchanged.
            if (qAlpha(pixel) != 255)
                continue;
            ++opaque;
            ASSERT_EQ(painted.pixel(origin + QPoint(x, y)), pixel) << x << "," << y;
        }
    }
    // Without this the test would pass on an image that has no opaque pixel to compare.
    EXPECT_GT(opaque, 0);
}

TEST_F(TabChromeTest, barHidesForOneTabAndTheLastTabCarriesTheOptionsButton)
{
    Profile *first = createProfileWithDatabase(QStringLiteral("one"), QStringLiteral("alice"));
    createTabWidget();
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_FALSE(bar->isVisible()) << "hidden while there is a single tab";

    Profile *second = createLoginProfile(QStringLiteral("two"), QStringLiteral("bob"), false);
    second->setActive(true);
    // Activating a profile adds its tab while the widget is running, and the bar shows up with it.
    ASSERT_TRUE(testkit::waitUntil([&] { return tabs->count() == 2; }));
    ASSERT_TRUE(testkit::waitUntil([&] { return bar->isVisible(); }));
    bar->grab(); // paints, which places the button

    auto *button = bar->optionsButton();
    const int last = tabs->count() - 1;
    // tabRect() of the last tab includes the button and tabGeometry() leaves it out: a 120 wide
    // tab with a 20 wide button has a geometry of 100.
    EXPECT_EQ(bar->tabRect(last).width() - bar->tabGeometry(last).width(), button->width());
    EXPECT_EQ(bar->tabRect(0), bar->tabGeometry(0));
    EXPECT_EQ(button->geometry().right(), bar->tabRect(last).right());
    // Centred with integer division: a tab 25 high and a button 20 high give y = 2.
    EXPECT_EQ(button->y(), (bar->tabRect(last).height() - button->height()) / 2);

    // Only main widgets carry indicators.
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget *page = tabs->widget(i);
        EXPECT_EQ(page->findChild<MainWidgetTabIndicators *>() != nullptr, MainWidget::isMainWidget(page))
            << i;
    }
    Q_UNUSED(first);

    // Both profiles are active, so the menu has no profile to offer for opening.
    button->click();
    auto *menu = window->findChild<CentralTabWidgetContextMenu *>();
    ASSERT_NE(menu, nullptr) << "the options button opens the profiles menu";
    EXPECT_EQ(menu->actions().size(), 2) << "no inactive profile: create and show all";
}

TEST_F(TabChromeTest, menusFollowWhereTheClickIs)
{
    Profile *main = createProfileWithDatabase(QStringLiteral("main"), QStringLiteral("alice"));
    Profile *welcome = createLoginProfile(QStringLiteral("welcome"), QStringLiteral("bob"), false);
    Profile *idleA = createLoginProfile(QStringLiteral("idle-a"), QStringLiteral("bob"), false);
    Profile *idleB = createLoginProfile(QStringLiteral("idle-b"), QStringLiteral("bob"), false);
    main->setActive(true);
    welcome->setActive(true);
    idleA->setActive(false);
    idleB->setActive(false);
    createTabWidget();
    // Only the two active profiles get tabs; the idle ones appear later as menu rows.
    ASSERT_EQ(tabs->count(), 2);
    ASSERT_TRUE(testkit::waitUntil([&] { return bar->isVisible(); }));
    // The tab order isn't assumed. With exactly two tabs the other index is 1 - mainIndex.
    const int mainIndex = tabs->indexOf(tabs->mainWidgets().value(0));
    ASSERT_GE(mainIndex, 0);
    const int welcomeIndex = 1 - mainIndex;

    // The expected texts come from the manager's own actions, so they follow the language in use.
    // The name "x" is a dummy, as only the text is read.
    const QStringList profileRows{profileManager->createCreateProfileAction(tabs)->text(),
                                  profileManager->createRenameProfileAction(QStringLiteral("x"), tabs)->text(),
                                  profileManager->createDeleteProfileAction(QStringLiteral("x"), tabs)->text(),
                                  QStringLiteral("showApplicationProfilesAction")};

    CentralTabWidgetContextMenu *menu = rightClickAt(centreOfTab(mainIndex));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(window->isAncestorOf(menu->scrollArea())) << "shown over the window";
    EXPECT_TRUE(hasLabel(menu, QStringLiteral("Profile: ") + main->profileName()));
    EXPECT_EQ(rowTexts(menu), QStringList({TrCommon::close(), QStringLiteral("Clear local cache")}) + profileRows);
    // Each menu is deleted before the next click, so none is left over the window.
    delete menu;

    menu = rightClickAt(centreOfTab(welcomeIndex));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(window->isAncestorOf(menu->scrollArea()));
    EXPECT_TRUE(hasLabel(menu, QStringLiteral("Profile: ") + welcome->profileName()));
    // A welcome page has no row for clearing the cache, unlike the main widget above.
    EXPECT_EQ(rowTexts(menu), QStringList{TrCommon::close()} + profileRows);
    delete menu;

    // The empty part of the bar, right of the last tab.
    const QRect lastTab = bar->tabRect(tabs->count() - 1);
    ASSERT_GT(bar->width(), lastTab.right() + 10) << "the bar has an empty part";
    // The lowest pixel row of the bar still counts as bar.
    menu = rightClickAt(bar->mapTo(tabs, QPoint(lastTab.right() + 10, bar->height() - 1)));
    ASSERT_NE(menu, nullptr);
    // No tab was hit, so the rename and delete rows are absent and the inactive profiles are
    // offered instead.
    EXPECT_EQ(rowTexts(menu), QStringList({idleA->profileName(), idleB->profileName(), profileRows.first(),
                                           profileRows.last()}));
    delete menu;

    // Below the bar, on the page.
    EXPECT_EQ(rightClickAt(bar->mapTo(tabs, QPoint(lastTab.right() + 10, bar->height()))), nullptr);
    EXPECT_EQ(rightClickAt(QPoint(tabs->width() / 2, tabs->height() / 2)), nullptr);
}

TEST_F(TabChromeTest, closingATabListsItsProfileAndOpeningItBringsTheTabBack)
{
    Profile *stays = createLoginProfile(QStringLiteral("stays"), QStringLiteral("bob"), false);
    Profile *closed = createLoginProfile(QStringLiteral("closed"), QStringLiteral("bob"), false);
    stays->setActive(true);
    closed->setActive(true);
    createTabWidget();
    ASSERT_EQ(tabs->count(), 2);
    ASSERT_TRUE(testkit::waitUntil([&] { return bar->isVisible(); }));
    const int index = tabs->tabText(0) == closed->profileName() ? 0 : 1;

    // A QPointer, because closing the tab may take the menu with it; deleting the null pointer
    // afterwards is then harmless.
    QPointer<CentralTabWidgetContextMenu> menu = rightClickAt(centreOfTab(index));
    ASSERT_FALSE(menu.isNull());
    ASSERT_FALSE(menu->actions().isEmpty());
    // The first row of a tab's menu is the close action.
    menu->actions().first()->trigger();
    EXPECT_FALSE(closed->isActive());
    // The profile turns inactive at once, but its tab may go later, hence the wait.
    ASSERT_TRUE(testkit::waitUntil([&] { return tabs->count() == 1; }));
    EXPECT_EQ(tabs->tabText(0), stays->profileName());
    delete menu.data();

    // Built without a click position, the menu lists the inactive profiles first, so row 0 is the
    // one just closed.
    auto profilesMenu = std::make_unique<CentralTabWidgetContextMenu>(tabs);
    QAction *open = profilesMenu->actions().value(0);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), closed->profileName());
    open->trigger();
    EXPECT_TRUE(closed->isActive());
    // Opening is checked without a wait: the tab must exist when trigger() returns.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), closed->profileName()) << "the opened profile's tab is current";
}

TEST_F(TabChromeTest, clearLocalCacheQuestionEscapesTheNameAndBreaksSentences)
{
    // The question is rich text, so the expected ending is escaped in the same way.
    const QString areYouSure = TrCommon::areYouSure().toHtmlEscaped();
    const struct
    {
        QString name;
        QString shown;
    } cases[] = {
        {QStringLiteral("plain"), QStringLiteral("<b>plain</b>")},
        {QStringLiteral("a&b"), QStringLiteral("<b>a&amp;b</b>")},
        {QStringLiteral("<i>x</i>"), QStringLiteral("<b>&lt;i&gt;x&lt;/i&gt;</b>")},
        {QStringLiteral("dot.ted"), QStringLiteral("<b>dot.ted</b>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString text = ClearLocalCacheAction::questionText(c.name);
        // The question names the profile twice. A break inserted after the dot of "dot.ted" would
        // split the name and spoil this count.
        EXPECT_EQ(text.count(c.shown), 2) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("<br><br>")), 3) << "one paragraph per sentence";
        EXPECT_TRUE(text.endsWith(QStringLiteral(".<br><br>") + areYouSure)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("%1")));
    }
}

TEST_F(TabChromeTest, clearLocalCacheAsksAndOnlyAConfirmationTurnsTheTabIntoAWelcome)
{
    Profile *profile = createLoginProfile(QStringLiteral("cache"), QStringLiteral("alice"), false);
    createTabWidget();
    MainWidget *mainWidget = loggedInMainWidget(profile);
    ASSERT_NE(mainWidget, nullptr);
    const QDir cacheRoot(MainWidget::cacheFolderPath());
    // The folder's name starts with the profile name, so a wildcard finds it without knowing the
    // rest.
    const QString dir = cacheRoot.filePath(cacheRoot.entryList({profile->profileName() + QStringLiteral("*")}, QDir::Dirs).value(0));
    ASSERT_TRUE(QFileInfo(dir).isDir());

    // Runs one round of asking and answering. ASSERT_NE returns from the lambda only, so the
    // checks after each call still run.
    auto answer = [&](bool confirm) {
        auto *action = new ClearLocalCacheAction(mainWidget, mainWidget);
        EXPECT_EQ(action->text(), QStringLiteral("Clear local cache"));
        action->trigger();
        auto *box = window->findChild<MConfirmationBox *>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->body()->textLabel()->text(), ClearLocalCacheAction::questionText(profile->profileName()));
        EXPECT_EQ(box->body()->textLabel()->textFormat(), Qt::RichText);
        (confirm ? box->yesAction() : box->cancelAction())->trigger();
        // Removes the answered box, so that findChild() in the next round can't return the old
        // one.
        flushDeferredDeletes();
    };

    answer(false);
    EXPECT_EQ(tabs->currentWidget(), mainWidget) << "cancelling changes nothing";
    EXPECT_TRUE(QFileInfo(dir).isDir());

    // The page is replaced here, so mainWidget must not be used from now on.
    answer(true);
    EXPECT_TRUE(WelcomeWidget::isWelcomeWidget(tabs->currentWidget()));
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_TRUE(testkit::waitUntil([&] {
        // Each poll moves the test clocks on by 100, so work waiting on them gets its turn while
        // the folder is being removed.
        clocks->advance(100);
        return !QFileInfo::exists(dir);
    }));
}

} // namespace
