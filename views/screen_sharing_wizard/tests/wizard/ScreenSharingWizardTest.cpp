/*
 * Drives the whole wizard and its single widgets without a room engine, through the model, the tab
 * bar and real button clicks. The model is the shared state: tests change it or click, then check
 * that pages, banner, table and buttons agree with it. Tests that need the automatic screen
 * selection wait for step 0 to become ready before they go on. Endings are observed through the
 * finished signal, and remembered choices through QSettings. The Wayland variant runs in a child
 * process, since it depends on the environment the process starts with.
 */
#include "ScreenSharingWizard.h"
#include "ScreenSharingControl.h"
#include "impl/ConfirmationWizardPage.h"
#include "impl/CurrentConfigurationDisplayWidget.h"
#include "impl/RemoteControlOptionsWizardPage.h"
#include "impl/ScreenSharingWizardImpl.h"
#include "impl/WhatToShareTabBarWidget.h"
#include "impl/WhatToShareWizardPage.h"
#include "impl/WizardBottomNavigationWidget.h"
#include "impl/WizardModel.h"
#include "impl/WizardProgressStepWidget.h"
#include "impl/WizardProgressWidget.h"
#include "impl/WizardStepPagesWidget.h"
#include "impl/WizardTargetSelectionInfoWidget.h"
#include "impl/InformationWidget.h"
#include "impl/LineWidget.h"
#include "impl/ConfirmationWizardPageScrollAreaWidget.h"
#include "impl/SelectedTargetPreviewWidget.h"
#include "ScreenCaptureTargetPreviewWidget.h"
#include "impl/GroupBoxWidget.h"
#include "impl/PictureQualityRadioButton.h"
#include "impl/WhatToShareTabWidget.h"
#include "serialization/ArgMap.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include "UserSelectionWidget.h"

#include <QCoreApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QProcess>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace screen_sharing_wizard_impl;
using Action = WizardBottomNavigationWidget::Action;

// The group used by a wizard without a context, which is what makeWizard builds. Its data key
// holds one serialized ArgMap.
const QString PrefsGroup = QStringLiteral("common/UiPrefs/ScreenSharingWizard");

// Takes the first argument of the first emission. Callers must assert the count beforehand,
// because at(0) on an empty spy is out of range.
ScreenSharingWizardResult resultOf(const QSignalSpy &spy)
{
    return spy.at(0).at(0).value<ScreenSharingWizardResult>();
}

class ScreenSharingWizardTest : public testkit::ConfigFixture
{
protected:
    // The wizard is shown at once because the target page selects a screen only when it is shown.
    // The caller has to end its life: tests either hold it in a unique_ptr or close it and then
    // run the deferred delete.
    ScreenSharingWizardImpl *makeWizard()
    {
        auto *wizard = new ScreenSharingWizardImpl(1, nullptr, nullptr);
        wizard->show();
        return wizard;
    }

    // Clicks the button and lets its queued action run.
    static void click(ScreenSharingWizardImpl *wizard, Action action)
    {
        QPointer<ScreenSharingWizardImpl> guard = wizard;
        // click() does nothing on a disabled button, so tests can use this helper to prove that a
        // disabled action leaves the step unchanged.
        wizard->navigationWidget()->button(action)->click();
        QCoreApplication::processEvents();
        // The second pass picks up anything that the first one may have left queued.
        QCoreApplication::processEvents();
    }

    // isVisibleTo asks whether the button would show together with the navigation widget, so the
    // answer does not depend on the window being on screen.
    static bool isShown(ScreenSharingWizardImpl *wizard, Action action)
    {
        return wizard->navigationWidget()->button(action)->isVisibleTo(wizard->navigationWidget());
    }

    static bool isEnabled(ScreenSharingWizardImpl *wizard, Action action)
    {
        return wizard->navigationWidget()->button(action)->isEnabled();
    }

    // Tab 0 is for screens, 1 for windows and 2 for the desktop region; tests pass these indexes
    // as plain numbers.
    static WhatToShareTabBarWidget *tabBar(ScreenSharingWizardImpl *wizard)
    {
        return wizard->findChild<WhatToShareTabBarWidget *>();
    }
};

// Each case ends a fresh wizard in its own way and expects one finished signal in total: a filled
// result from Start, a null one from the other three.
TEST_F(ScreenSharingWizardTest, FinishesExactlyOnceWhateverEndsIt)
{
    enum class End { Start, Cancel, Close, Destroy };
    struct Case
    {
        const char *name;
        End end;
        bool isNull;
    };
    const Case cases[] = {{"start", End::Start, false},
                          {"cancel", End::Cancel, true},
                          {"close", End::Close, true},
                          {"destroy", End::Destroy, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A QPointer, because the wizard is deleted either by its own close or by the test, and
        // the pointer then turns null by itself.
        QPointer<ScreenSharingWizardImpl> wizard = makeWizard();
        // The spy keeps the emissions it recorded after the sender is destroyed, so they can still
        // be read at the end of the case.
        QSignalSpy finished(wizard.data(), &ScreenSharingWizard::finished);
        // The only offscreen screen is selected as soon as the page shows.
        ASSERT_TRUE(testkit::waitUntil([&] { return wizard->model()->isStepReadyToMoveToNextSteps(0); }));
        switch (c.end) {
        case End::Start:
            // GoToVerify jumps over the steps in between: with four steps it leads from index 0
            // straight to 3, the step that offers StartSharing.
            click(wizard, Action::GoToVerify);
            ASSERT_EQ(wizard->model()->currentStepIndex(), wizard->model()->stepsCount() - 1);
            click(wizard, Action::StartSharing);
            break;
        case End::Cancel:
            click(wizard, Action::Cancel);
            break;
        case End::Close:
            wizard->close();
            break;
        case End::Destroy:
            delete wizard.data();
            break;
        }
        // Closing after the case has already ended the wizard must not emit finished again. In the
        // destroy case the pointer is null by now.
        if (wizard)
            wizard->close();
        // Closing deletes the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(wizard.isNull());
        ASSERT_EQ(finished.count(), 1);
        const ScreenSharingWizardResult result = resultOf(finished);
        EXPECT_EQ(result.isNull(), c.isNull);
        if (!c.isNull) {
            EXPECT_EQ(result.captureTarget().type(), ScreenCaptureTarget::Screen);
            EXPECT_EQ(result.captureTarget().screen(), QGuiApplication::primaryScreen());
            // Nothing was chosen besides the automatic screen, so the rest of the result shows the
            // defaults.
            EXPECT_EQ(result.pictureQuality(), ScreenSharingPictureQuality::Medium);
            EXPECT_TRUE(result.userIdsWithRemoteControl().isEmpty());
            EXPECT_FALSE(result.isScreenCaptureControlMaximized());
        }
    }
}

TEST_F(ScreenSharingWizardTest, StepsButtonsAndReadiness)
{
    std::unique_ptr<ScreenSharingWizardImpl> wizard(makeWizard());
    WizardModel *model = wizard->model();
    ASSERT_EQ(model->stepsCount(), 4);
    EXPECT_EQ(model->stepName(0), QStringLiteral("Target"));
    EXPECT_EQ(model->stepName(1), QStringLiteral("Options"));
    EXPECT_EQ(model->stepName(2), QStringLiteral("Remote Control"));
    EXPECT_EQ(model->stepName(3), QStringLiteral("Verify"));
    // Index 4 is one past the last step and yields an empty name.
    EXPECT_EQ(model->stepName(4), QString());
    EXPECT_EQ(wizard->stepPagesWidget()->pages().size(), 4);

    // Step 0 shown; a tab change clears the target and the step is not ready.
    ASSERT_TRUE(testkit::waitUntil([&] { return model->isStepReadyToMoveToNextSteps(0); }));
    tabBar(wizard.get())->setCurrentTabIndex(2);
    tabBar(wizard.get())->setCurrentTabIndex(0);
    // Returning to tab 0 brings back its earlier screen, so the target is cleared through the
    // model to make the step unready.
    model->setSelectedCaptureTarget(ScreenCaptureTarget());
    EXPECT_FALSE(model->isStepReadyToMoveToNextSteps(0));
    EXPECT_FALSE(isShown(wizard.get(), Action::Back));
    EXPECT_TRUE(isShown(wizard.get(), Action::Next));
    EXPECT_TRUE(isShown(wizard.get(), Action::GoToVerify));
    EXPECT_FALSE(isShown(wizard.get(), Action::StartSharing));
    EXPECT_FALSE(isEnabled(wizard.get(), Action::Next));
    EXPECT_FALSE(isEnabled(wizard.get(), Action::GoToVerify));
    click(wizard.get(), Action::Next);
    EXPECT_EQ(model->currentStepIndex(), 0);

    // A valid target is enough to make step 0 ready again; readiness is not set by hand here.
    model->setSelectedCaptureTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    EXPECT_TRUE(isEnabled(wizard.get(), Action::Next));
    click(wizard.get(), Action::Next);
    ASSERT_EQ(model->currentStepIndex(), 1);
    EXPECT_EQ(wizard->stepPagesWidget()->currentPage(), wizard->stepPagesWidget()->pages().at(1));
    EXPECT_TRUE(isShown(wizard.get(), Action::Back));
    // Options never block.
    click(wizard.get(), Action::Next);
    ASSERT_EQ(model->currentStepIndex(), 2);
    click(wizard.get(), Action::Back);
    ASSERT_EQ(model->currentStepIndex(), 1);
    // Two clicks from step 1 lead over 2 to 3, which also shows that the remote control step is
    // ready with no user checked.
    click(wizard.get(), Action::Next);
    click(wizard.get(), Action::Next);
    ASSERT_EQ(model->currentStepIndex(), 3);
    EXPECT_FALSE(isShown(wizard.get(), Action::Next));
    EXPECT_FALSE(isShown(wizard.get(), Action::GoToVerify));
    EXPECT_TRUE(isShown(wizard.get(), Action::StartSharing));
    EXPECT_TRUE(isEnabled(wizard.get(), Action::StartSharing));
    EXPECT_TRUE(wizard->navigationWidget()->button(Action::StartSharing)->isDefault());

    // A step that is not ready is left in no direction, backwards too.
    model->setStepReadyToMoveToNextSteps(3, false);
    click(wizard.get(), Action::Back);
    EXPECT_EQ(model->currentStepIndex(), 3);
    EXPECT_FALSE(isEnabled(wizard.get(), Action::StartSharing));
}

// The model has two signalling rules. Setting a target always signals, even when it is the same
// one, while quality and users signal only when the value really changes.
TEST_F(ScreenSharingWizardTest, ModelSignalsAndRefusals)
{
    WizardModel model(1, nullptr, nullptr);
    QSignalSpy targetChanged(&model, &WizardModel::selectedCaptureTargetChanged);
    QSignalSpy qualityChanged(&model, &WizardModel::sharingQualityChanged);
    QSignalSpy usersChanged(&model, &WizardModel::userIdsWithRemoteControlChanged);
    QSignalSpy current(&model, &WizardModel::currentStepIndexChanged);
    const ScreenCaptureTarget screen(QGuiApplication::primaryScreen());
    model.setSelectedCaptureTarget(screen);
    model.setSelectedCaptureTarget(screen);
    EXPECT_EQ(targetChanged.count(), 2);
    // Medium is the initial quality, so this is no change.
    model.setSharingQuality(ScreenSharingPictureQuality::Medium);
    EXPECT_EQ(qualityChanged.count(), 0);
    model.setSharingQuality(ScreenSharingPictureQuality::High);
    EXPECT_EQ(qualityChanged.count(), 1);
    // Three calls make two changes: 7 is added, then 3, and the repeated 3 is ignored.
    model.setUserRemoteControlEnabled(7, true);
    model.setUserRemoteControlEnabled(3, true);
    model.setUserRemoteControlEnabled(3, true);
    EXPECT_EQ(usersChanged.count(), 2);
    // values() is in ascending order, 3 before 7, however the ids were added. The set built from
    // {7, 3} below therefore equals the one held and signals nothing.
    EXPECT_EQ(model.userIdsWithRemoteControl().values(), (QList<qint64>{3, 7}));
    model.setUserIdsWithRemoteControl(FlatSet<qint64>(QList<qint64>{7, 3}));
    EXPECT_EQ(usersChanged.count(), 2);

    // The first step added becomes the current one, which is signalled once; the second leaves the
    // index at 0.
    model.addStep(QStringLiteral("a"));
    EXPECT_EQ(current.count(), 1);
    model.addStep(QStringLiteral("b"));
    EXPECT_EQ(current.count(), 1);
    testkit::LogCapture log;
    // With two steps the valid indexes are 0 and 1, so -1 and 2 lie just outside either end. Each
    // bad index goes through three calls and each call logs one critical message: 2 times 3 gives
    // the 6 expected below. The current index and its signal count must stay as they were.
    for (const int bad : {-1, 2}) {
        EXPECT_FALSE(model.isStepReadyToMoveToNextSteps(bad));
        model.setStepReadyToMoveToNextSteps(bad, true);
        model.setCurrentStepIndex(bad);
    }
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 6);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Invalid wizard step index: 2")));
    EXPECT_EQ(model.currentStepIndex(), 0);
    EXPECT_EQ(current.count(), 1);
}

// Users 5 and 9 are granted in the model before each target is set. A screen or region carries
// them into the result, a window does not, in line with the remote control step, which reports
// that single window capturing does not support it.
TEST_F(ScreenSharingWizardTest, AWindowResultGrantsNothingWhateverTheModelHolds)
{
    struct Case
    {
        const char *name;
        ScreenCaptureTarget target;
        bool grants;
    };
    // The constructor argument decides the type of target: a QScreen pointer makes a screen, a
    // QRect a desktop region and an unsigned integer a window.
    const Case cases[] = {{"screen", ScreenCaptureTarget(QGuiApplication::primaryScreen()), true},
                          {"region", ScreenCaptureTarget(QRect(10, 10, 200, 100)), true},
                          {"window", ScreenCaptureTarget(0x1234ULL), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ScreenSharingWizardImpl> wizard = makeWizard();
        QSignalSpy finished(wizard.data(), &ScreenSharingWizard::finished);
        // Wait for the automatic selection first, so that it cannot replace the target of this
        // case later on.
        ASSERT_TRUE(testkit::waitUntil([&] { return wizard->model()->isStepReadyToMoveToNextSteps(0); }));
        wizard->model()->setUserIdsWithRemoteControl(FlatSet<qint64>(QList<qint64>{5, 9}));
        wizard->model()->setSelectedCaptureTarget(c.target);
        // Readiness is set by hand, so the case does not depend on how the page judges a target
        // that its active tab did not choose.
        wizard->model()->setStepReadyToMoveToNextSteps(0, true);
        click(wizard, Action::GoToVerify);
        click(wizard, Action::StartSharing);
        ASSERT_EQ(finished.count(), 1);
        const ScreenSharingWizardResult result = resultOf(finished);
        ASSERT_FALSE(result.isNull());
        EXPECT_EQ(result.captureTarget().type(), c.target.type());
        EXPECT_EQ(result.userIdsWithRemoteControl().values(), c.grants ? (QList<qint64>{5, 9}) : QList<qint64>());
        // Runs pending deferred deletes, so that a closed wizard does not linger into the next
        // case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScreenSharingWizardTest, RemoteControlStepFollowsTheTarget)
{
    std::unique_ptr<ScreenSharingWizardImpl> wizard(makeWizard());
    auto *page = wizard->findChild<RemoteControlOptionsWizardPage *>();
    ASSERT_TRUE(page);
    struct Case
    {
        const char *name;
        ScreenCaptureTarget target;
        bool ready;
        InformationWidget::StyleType style;
        QString text;
    };
    // A window leaves the step ready with a warning: sharing can go on, only without remote
    // control. The null target alone blocks the step.
    const Case cases[] = {
        {"screen", ScreenCaptureTarget(QGuiApplication::primaryScreen()), true, InformationWidget::Info,
         QStringLiteral("Selected users will be able to control this computer's mouse and keyboard.")},
        {"region", ScreenCaptureTarget(QRect(0, 0, 50, 50)), true, InformationWidget::Info,
         QStringLiteral("Selected users will be able to control this computer's mouse and keyboard.")},
        {"window", ScreenCaptureTarget(0x1234ULL), true, InformationWidget::Warning,
         QStringLiteral("Remote control is not supported with single window capturing.")},
        {"null", ScreenCaptureTarget(), false, InformationWidget::Error,
         QStringLiteral("Selected target for sharing is invalid.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        wizard->model()->setSelectedCaptureTarget(c.target);
        // Step 2 is checked while step 0 is still the current one: the page reacts to the model's
        // target even when it is not the page on view.
        EXPECT_EQ(wizard->model()->isStepReadyToMoveToNextSteps(2), c.ready);
        EXPECT_EQ(page->informationWidget()->styleType(), c.style);
        EXPECT_EQ(page->informationWidget()->text(), c.text);
        // The user list is enabled just in the Info cases, so with a window or a null target no
        // user can be picked there.
        EXPECT_EQ(page->userSelectionWidget()->isEnabled(), c.style == InformationWidget::Info);
    }
}

TEST_F(ScreenSharingWizardTest, BannerAndVerifyTableFollowTheModel)
{
    std::unique_ptr<ScreenSharingWizardImpl> wizard(makeWizard());
    WizardModel *model = wizard->model();
    auto *banner = wizard->findChild<WizardTargetSelectionInfoWidget *>();
    auto *table = wizard->findChild<CurrentConfigurationDisplayWidget *>();
    ASSERT_TRUE(banner && table);
    EXPECT_EQ(banner->styleType(), InformationWidget::Info);
    struct Case
    {
        const char *name;
        ScreenCaptureTarget target;
        QString banner;
        QString source;
    };
    const Case cases[] = {
        {"screen", ScreenCaptureTarget(QGuiApplication::primaryScreen()),
         QStringLiteral("Selected screen will be visible to all participants in the room"), QStringLiteral("Screen")},
        {"window", ScreenCaptureTarget(0x1234ULL),
         QStringLiteral("Selected window will be visible to all participants in the room"), QStringLiteral("Window")},
        {"region", ScreenCaptureTarget(QRect(0, 0, 40, 30)),
         QStringLiteral("Manually selected desktop region will be visible to all participants in the room"),
         QStringLiteral("Desktop region")},
        {"null", ScreenCaptureTarget(), QStringLiteral("Nothing selected for sharing"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Banner and table must be up to date as soon as the setter returns; no event loop turn
        // lies between the call and the checks.
        model->setSelectedCaptureTarget(c.target);
        EXPECT_EQ(banner->text(), c.banner);
        EXPECT_EQ(table->sourceLabel()->text(), c.source);
    }

    // The resolution follows on the timer, "---" for a target that is not valid.
    ASSERT_TRUE(table->resolutionLabel());
    model->setSelectedCaptureTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    // The refresh is called directly, so the test need not wait for the timer.
    table->refreshTargetInfo();
    // The resolution is in physical pixels, the logical size times the device pixel ratio. A
    // screen of 800 by 600 at ratio 2 would read "1600 x 1200".
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size() * table->devicePixelRatioF();
    EXPECT_EQ(table->resolutionLabel()->text(), QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()));
    model->setSelectedCaptureTarget(ScreenCaptureTarget());
    table->refreshTargetInfo();
    EXPECT_EQ(table->resolutionLabel()->text(), QStringLiteral("---"));

    model->setSharingQuality(ScreenSharingPictureQuality::Lowest);
    EXPECT_EQ(table->qualityLabel()->text(), QStringLiteral("Lowest"));
    // No user the engine knows: "None". The sound row never shows.
    model->setUserIdsWithRemoteControl(FlatSet<qint64>(QList<qint64>{42}));
    EXPECT_EQ(table->usersWithControlLabel()->text(), QStringLiteral("None"));
    // The label's text follows the model in both states although its row stays hidden, so the text
    // and the visibility are checked apart.
    for (const bool sound : {true, false}) {
        model->setSoundCaptureEnabled(sound);
        EXPECT_EQ(table->soundCaptureLabel()->text(), sound ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
        EXPECT_FALSE(table->soundCaptureLabel()->isVisibleTo(table));
    }
}

// Each tab owns a choice of its own, and the model holds the one of the active tab. Leaving a tab
// therefore replaces the target, and coming back restores what that tab had before.
TEST_F(ScreenSharingWizardTest, TargetTabsClearAndRestoreTheirChoice)
{
    std::unique_ptr<ScreenSharingWizardImpl> wizard(makeWizard());
    WizardModel *model = wizard->model();
    WhatToShareTabBarWidget *bar = tabBar(wizard.get());
    // The frame belongs to the model's side and not to the tab, so the test can watch it while
    // tabs change.
    ScreenSharingControl *frame = model->screenSharingControl();
    ASSERT_TRUE(testkit::waitUntil([&] { return model->isStepReadyToMoveToNextSteps(0); }));
    EXPECT_EQ(model->selectedCaptureTarget().type(), ScreenCaptureTarget::Screen);
    EXPECT_FALSE(frame->isVisible());

    // The region tab shows the frame and takes its rectangle.
    bar->setCurrentTabIndex(2);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(model->selectedCaptureTarget().type(), ScreenCaptureTarget::DesktopSubRect);
    EXPECT_TRUE(model->isStepReadyToMoveToNextSteps(0));
    // Moving the frame moves the target.
    emit frame->controlCaptureRectChanged(QRect(5, 6, 70, 80));
    EXPECT_EQ(model->selectedCaptureTarget().desktopSubRect(), QRect(5, 6, 70, 80));

    // Back on screens: the frame goes, the tab's own earlier choice returns.
    bar->setCurrentTabIndex(0);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(model->selectedCaptureTarget().type(), ScreenCaptureTarget::Screen);

    // The active tab, clicked again or chosen by type, changes nothing.
    QSignalSpy tabChanged(bar, &WhatToShareTabBarWidget::currentTabIndexChanged);
    QSignalSpy targetChanged(model, &WizardModel::selectedCaptureTargetChanged);
    bar->tabs().at(0)->setActive(true);
    // With the screens tab active, asking for the Null type must leave the bar where it is.
    wizard->findChild<WhatToShareWizardPage *>()->setCurrentTabForTargetType(ScreenCaptureTarget::Null);
    EXPECT_EQ(tabChanged.count(), 0);
    EXPECT_EQ(targetChanged.count(), 0);

    testkit::LogCapture log;
    // Valid tabs are 0 to 2. Index 3 is logged and refused, and the active tab stays.
    bar->setCurrentTabIndex(3);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Invalid tab index: 3")));
    EXPECT_EQ(bar->currentTabIndex(), 0);
}

TEST_F(ScreenSharingWizardTest, QualityButtonsFollowTheModel)
{
    std::unique_ptr<ScreenSharingWizardImpl> wizard(makeWizard());
    WizardModel *model = wizard->model();
    const QList<PictureQualityRadioButton *> buttons = wizard->findChildren<PictureQualityRadioButton *>();
    ASSERT_EQ(buttons.size(), 5);
    // Collects the level of every checked button, so a list of one value proves both which button
    // is on and that no other is.
    const auto checked = [&] {
        QList<int> levels;
        for (const PictureQualityRadioButton *button : buttons)
            if (button->isChecked())
                levels.append(button->quality().toInt());
        return levels;
    };
    // 60 is the level of Medium, the default.
    EXPECT_EQ(checked(), QList<int>{60});
    QSignalSpy qualityChanged(model, &WizardModel::sharingQualityChanged);
    // Checking one button unchecks another, yet the model must signal only once: the button that
    // goes off must not set a quality too.
    buttons.at(0)->setChecked(true);
    EXPECT_EQ(model->sharingQuality().toInt(), buttons.at(0)->quality().toInt());
    EXPECT_EQ(qualityChanged.count(), 1);
    EXPECT_EQ(checked(), QList<int>{buttons.at(0)->quality().toInt()});
    // Now the other way round: a change in the model checks the matching button, 20 for Lowest.
    model->setSharingQuality(ScreenSharingPictureQuality::Lowest);
    EXPECT_EQ(checked(), QList<int>{20});
}

TEST_F(ScreenSharingWizardTest, GroupBoxTitleAndContent)
{
    GroupBoxWidget box(nullptr);
    // The title label shows only while there is a title, so a box without one wastes no row on it.
    EXPECT_FALSE(box.titleLabel()->isVisibleTo(&box));
    box.setTitle(QStringLiteral("Picture quality"));
    EXPECT_TRUE(box.titleLabel()->isVisibleTo(&box));
    box.setTitle(QString());
    EXPECT_FALSE(box.titleLabel()->isVisibleTo(&box));

    // The box takes ownership of its content. The QPointer reveals when the replaced widget is
    // deleted.
    QPointer<QWidget> first = new QWidget();
    box.setContentWidget(first);
    EXPECT_EQ(box.contentWidget(), first.data());
    // Passing null deletes the old content at once and puts an empty widget of the box's own in
    // its place. contentWidget() is still not null afterwards, and the layout keeps its two items,
    // title and content.
    box.setContentWidget(nullptr);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(box.contentWidget());
    EXPECT_EQ(box.contentWidget()->parentWidget(), &box);
    EXPECT_EQ(box.layout()->count(), 2);
}

TEST_F(ScreenSharingWizardTest, PreviewDescribesTheSelectedTarget)
{
    WizardModel model(1, nullptr, nullptr);
    SelectedTargetPreviewWidget preview(&model, nullptr);
    preview.show();
    // With no target there is neither a preview widget nor a visible description; the last block
    // returns to this state from a region.
    EXPECT_FALSE(preview.preview());
    EXPECT_FALSE(preview.infoLabel()->isVisibleTo(&preview));

    QScreen *screen = QGuiApplication::primaryScreen();
    model.setSelectedCaptureTarget(ScreenCaptureTarget(screen));
    ASSERT_TRUE(preview.preview());
    EXPECT_EQ(preview.infoLabel()->text(), ScreenCaptureTarget(screen).description());

    model.setSelectedCaptureTarget(ScreenCaptureTarget(QRect(0, 0, 100, 80)));
    // Remembered for the comparison below. The second rectangle differs only in position, and the
    // same widget must go on showing it instead of a newly made one.
    ScreenCaptureTargetPreviewWidget *regionPreview = preview.preview();
    ASSERT_TRUE(regionPreview);
    EXPECT_EQ(preview.infoLabel()->text(), QStringLiteral("Desktop region"));
    // A moved region keeps its preview.
    model.setSelectedCaptureTarget(ScreenCaptureTarget(QRect(10, 10, 100, 80)));
    EXPECT_EQ(preview.preview(), regionPreview);

    model.setSelectedCaptureTarget(ScreenCaptureTarget());
    EXPECT_FALSE(preview.preview());
    EXPECT_FALSE(preview.infoLabel()->isVisibleTo(&preview));
    EXPECT_TRUE(preview.toolTip().isEmpty());
}

// The content lays out its boxes side by side when there is width for it and one above the other
// when there is not.
TEST_F(ScreenSharingWizardTest, VerifyPageStacksThePreviewWhenNarrow)
{
    WizardModel model(1, nullptr, nullptr);
    model.setSelectedCaptureTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    ConfirmationWizardPageScrollAreaWidget content(&model, nullptr);
    content.show();
    const int previewWidth = content.previewGroupBox()->sizeHint().width();
    // With a hint of 0 both resizes below would ask for the same width and the comparison would
    // prove nothing.
    ASSERT_GT(previewWidth, 0);
    // At exactly the preview's own width there is no room for a second column; at three times that
    // width there is.
    content.resize(previewWidth, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(content.boxLayout()->direction(), QBoxLayout::TopToBottom);
    content.resize(previewWidth * 3, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(content.boxLayout()->direction(), QBoxLayout::LeftToRight);
    // A minimum width of 0 lets a parent make the content narrower than its two columns, which is
    // what makes the stacked layout reachable.
    EXPECT_EQ(content.minimumSizeHint().width(), 0);

    InformationWidget banner(nullptr);
    banner.setText(QStringLiteral("x"));
    EXPECT_TRUE(banner.textLabel()->isVisibleTo(&banner));
    banner.setText(QString());
    EXPECT_FALSE(banner.textLabel()->isVisibleTo(&banner));
}

// The bar is built on a model without steps and grows with each addStep, so it also works when it
// exists before the steps do.
TEST_F(ScreenSharingWizardTest, ProgressBarHasATagPerStepAndALineBetween)
{
    WizardModel model(1, nullptr, nullptr);
    WizardProgressWidget progress(&model, nullptr);
    EXPECT_TRUE(progress.stepWidgets().isEmpty());
    EXPECT_EQ(progress.layout()->count(), 0);
    model.addStep(QStringLiteral("a"));
    EXPECT_EQ(progress.stepWidgets().size(), 1);
    // Lines stand only between tags: one step has none, three steps have two.
    EXPECT_TRUE(progress.lines().isEmpty());
    model.addStep(QStringLiteral("b"));
    model.addStep(QStringLiteral("c"));
    ASSERT_EQ(progress.stepWidgets().size(), 3);
    EXPECT_EQ(progress.lines().size(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(progress.stepWidgets().at(i)->nameLabel()->text(), model.stepName(i));
    // Step 0 is marked ready first, because a step that is not ready cannot be left.
    model.setStepReadyToMoveToNextSteps(0, true);
    model.setCurrentStepIndex(1);
    // Tags are active up to and including the current step: at index 1 that is 0 and 1, but not 2.
    EXPECT_TRUE(progress.stepWidgets().at(0)->isStepActivated());
    EXPECT_TRUE(progress.stepWidgets().at(1)->isStepActivated());
    EXPECT_FALSE(progress.stepWidgets().at(2)->isStepActivated());

    LineWidget line(nullptr);
    // A negative width is stored as 0.
    line.setLineWidthInDip(-3);
    EXPECT_EQ(line.lineWidthInDip(), 0.0);
}

// Goes through saving, the stored format and loading in turn, then feeds the loader with values
// that no wizard would have written.
TEST_F(ScreenSharingWizardTest, ChoicesAreRememberedInTheSettingsFile)
{
    {
        std::unique_ptr<ScreenSharingWizardImpl> first(makeWizard());
        // A first run: the defaults.
        EXPECT_EQ(first->model()->sharingQuality(), ScreenSharingPictureQuality::Medium);
        EXPECT_FALSE(first->model()->isSoundCaptureEnabled());
        EXPECT_EQ(tabBar(first.get())->currentTabIndex(), 0);
        first->model()->setSharingQuality(ScreenSharingPictureQuality::High);
        tabBar(first.get())->setCurrentTabIndex(2);
        ASSERT_EQ(first->model()->selectedCaptureTarget().type(), ScreenCaptureTarget::DesktopSubRect);
        first->model()->screenSharingControl()->setGeometry(QRect(30, 40, 480, 300));
    }
    {
        QSettings settings;
        settings.beginGroup(PrefsGroup);
        ArgMap map;
        ASSERT_TRUE(ArgMap::fromByteArray(settings.value(QStringLiteral("data")).toByteArray(), &map));
        // Key 0 holds the kind of target, 3 for a region, key 1 the quality, 80 for High, key 2
        // the sound switch and key 3 the frame's rectangle. Each default passed to a getter
        // differs from the expected value, so a missing key fails the check.
        EXPECT_EQ(map.getUInt8(0, 0), 3);
        EXPECT_EQ(map.getUInt8(1, 0), 80);
        EXPECT_FALSE(map.getBool(2, true));
        EXPECT_EQ(map.getRect(3, QRect()), QRect(30, 40, 480, 300));
    }
    {
        std::unique_ptr<ScreenSharingWizardImpl> second(makeWizard());
        EXPECT_EQ(second->model()->sharingQuality(), ScreenSharingPictureQuality::High);
        EXPECT_EQ(tabBar(second.get())->currentTabIndex(), 2);
        EXPECT_EQ(second->model()->screenSharingControl()->geometry(), QRect(30, 40, 480, 300));
    }

    // Stored values out of range fall back; a rectangle is moved into a screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case
    {
        const char *name;
        QByteArray bytes;
        ScreenSharingPictureQuality quality;
        int tab;
        QRect frame;
    };
    ArgMap odd;
    // 9 is no known kind of target and 55 no quality level, so the wizard falls back to the
    // screens tab and Medium.
    odd.insertUInt8(0, 9);
    odd.insertUInt8(1, 55);
    // QRect::right() is left + width - 1, so the first column outside the screen is right() + 1.
    // On a screen of 800 by 600 at the origin, this frame has to be moved to x = 799 + 1 - 400 =
    // 400 and y = 599 + 1 - 300 = 300, with its size unchanged.
    odd.insertRect(3, QRect(screen.right() + 1000, 5000, 400, 300));
    ArgMap partly;
    // These values are valid: 1 opens the window tab and 20 is Lowest.
    partly.insertUInt8(0, 1);
    partly.insertUInt8(1, 20);
    // Only the right part is off the screen. With a width of 800 the frame starts at 749 and is
    // moved left to 400, while y stays 10.
    partly.insertRect(3, QRect(screen.right() - 50, 10, 400, 300));
    const Case cases[] = {
        {"garbage", QByteArray("\xff\x01\x02", 3), ScreenSharingPictureQuality::Medium, 0, QRect()},
        {"off every screen", odd.toByteArray(), ScreenSharingPictureQuality::Medium, 0,
         QRect(screen.right() + 1 - 400, screen.bottom() + 1 - 300, 400, 300)},
        {"window, partly off screen", partly.toByteArray(), ScreenSharingPictureQuality::Lowest, 1,
         QRect(screen.right() + 1 - 400, 10, 400, 300)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes must be stored before the wizard is made, since making it is what loads them.
        QSettings().setValue(PrefsGroup + QStringLiteral("/data"), c.bytes);
        std::unique_ptr<ScreenSharingWizardImpl> wizard(makeWizard());
        EXPECT_EQ(wizard->model()->sharingQuality(), c.quality);
        EXPECT_EQ(tabBar(wizard.get())->currentTabIndex(), c.tab);
        // A null frame in the table means that the case stored no usable rectangle, so there is no
        // position to expect.
        if (!c.frame.isNull()) {
            EXPECT_EQ(wizard->model()->screenSharingControl()->geometry(), c.frame);
        }
    }
}

// Runs in a child process whose environment says Wayland (see below).
TEST_F(ScreenSharingWizardTest, WaylandChildHasThreeSteps)
{
    // The variable is set only by the parent test below. In a normal run it is empty and this test
    // skips itself.
    if (qEnvironmentVariableIsEmpty("OMBRIX_WIZARD_WAYLAND_CHILD"))
        GTEST_SKIP() << "run by WaylandHasNoRemoteControlStep";
    std::unique_ptr<ScreenSharingWizardImpl> wizard(makeWizard());
    WizardModel *model = wizard->model();
    ASSERT_EQ(model->stepsCount(), 3);
    EXPECT_EQ(model->stepName(0), QStringLiteral("Target"));
    EXPECT_EQ(model->stepName(1), QStringLiteral("Options"));
    EXPECT_EQ(model->stepName(2), QStringLiteral("Verify"));
    EXPECT_FALSE(wizard->findChild<RemoteControlOptionsWizardPage *>());
    EXPECT_TRUE(wizard->findChild<ConfirmationWizardPage *>());
    auto *table = wizard->findChild<CurrentConfigurationDisplayWidget *>();
    ASSERT_TRUE(table);
    // On Wayland the table has neither a resolution label nor a refresh timer, so both getters
    // return null and callers have to check them.
    EXPECT_FALSE(table->resolutionLabel());
    EXPECT_FALSE(table->refreshTimer());
    // Target and readiness are set by hand, so the test does not rely on a screen being selected
    // on its own here.
    model->setSelectedCaptureTarget(ScreenCaptureTarget(QRect(0, 0, 40, 40)));
    model->setStepReadyToMoveToNextSteps(0, true);
    click(wizard.get(), Action::GoToVerify);
    // With three steps Verify is index 2, the index that Remote Control has elsewhere.
    EXPECT_EQ(model->currentStepIndex(), 2);
    EXPECT_TRUE(isShown(wizard.get(), Action::StartSharing));
}

// The set of steps depends on the environment, so the test starts its own executable again with a
// changed one instead of altering the running process.
TEST_F(ScreenSharingWizardTest, WaylandHasNoRemoteControlStep)
{
    // In the child this test must not run, or it would start a child of its own.
    if (!qEnvironmentVariableIsEmpty("OMBRIX_WIZARD_WAYLAND_CHILD"))
        GTEST_SKIP();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this variable the child test would skip itself, and a skipped test also exits with
    // 0, so the checks below would pass without having tested anything.
    env.insert(QStringLiteral("OMBRIX_WIZARD_WAYLAND_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-wizard-test"));
    // The bus address points to a path that does not exist, which keeps the child away from the
    // session bus of the machine that runs the tests.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/ombrix-wizard-test-bus"));
    child.setProcessEnvironment(env);
    // The child's output goes straight to this process's output, so the details of a failed
    // expectation appear in the same log.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The filter must name the child test exactly: by default gtest also exits with 0 when a
    // filter matches nothing.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ScreenSharingWizardTest.WaylandChildHasThreeSteps")});
    // The limit is in milliseconds, so the child has two minutes.
    ASSERT_TRUE(child.waitForFinished(120000));
    // Both checks are needed: a crash shows in the exit status, a failed expectation in an exit
    // code other than 0, and the code means something only after a normal exit.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

} // namespace
