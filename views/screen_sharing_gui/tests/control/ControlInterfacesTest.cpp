/*
 * Tests the smaller parts around the control: the picture quality value type, the needs object
 * without viewers, the remote control permission check and the per-window DPI notifier. The
 * quality tests look at the conversion from numbers, the logging of unexpected values and the
 * ordering through Qt's meta type system. The checker tests script the platform's answers and then
 * let the event loop deliver the result, since the checker reports later and then deletes itself.
 */
#include "ControlTestSupport.h"

#include "ScreenSharingPictureQuality.h"
#include "impl/DpiChangeNotifier.h"
#include "impl/DummyScreenSharingControlNeeds.h"
#include "impl/RemoteControlAccessChecker.h"

#include "testkit/LogCapture.h"
#include "testkit/ScriptedApplicationPermissions.h"

#include <QLabel>
#include <QMetaType>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace screen_sharing_gui_impl;

TEST(PictureQualityTest, FromIntAcceptsOnlyTheFiveLevels)
{
    struct Case
    {
        int value;
        int expected;
        bool logged;
    };
    // Only the exact levels pass. Everything else, including 50 between two levels, falls back to
    // 60 and is logged.
    const Case cases[] = {{20, 20, false}, {40, 40, false}, {60, 60, false}, {80, 80, false},
                          {100, 100, false}, {50, 60, true}, {0, 60, true}, {-20, 60, true}, {255, 60, true}};
    for (const Case &c : cases) {
        // A new capture for each value, so a message from an earlier pass cannot count. The
        // comparison with c.logged also fails when a valid level is logged.
        testkit::LogCapture log;
        EXPECT_EQ(ScreenSharingPictureQuality::fromInt(c.value).toInt(), c.expected) << c.value;
        EXPECT_EQ(log.containsSubstring(QStringLiteral("Unexpected intValue: %1").arg(c.value)), c.logged)
            << c.value;
    }
}

TEST(PictureQualityTest, AllIsBestFirstAndOrderingFollowsThePercentage)
{
    QList<int> values;
    for (ScreenSharingPictureQuality quality : ScreenSharingPictureQuality::all())
        values.append(quality.toInt());
    EXPECT_EQ(values, (QList<int>{100, 80, 60, 40, 20}));

    EXPECT_EQ(ScreenSharingPictureQuality().value(), ScreenSharingPictureQuality::Medium);
    const QMetaType type = QMetaType::fromType<ScreenSharingPictureQuality>();
    ASSERT_TRUE(type.isValid());
    const QList<ScreenSharingPictureQuality> ascending{ScreenSharingPictureQuality::Lowest,
                                                       ScreenSharingPictureQuality::Low,
                                                       ScreenSharingPictureQuality::Medium,
                                                       ScreenSharingPictureQuality::High,
                                                       ScreenSharingPictureQuality::Highest};
    // Comparing neighbours is enough for the whole order. QVariant::compare gives Unordered for a
    // type without a registered ordering, so this also checks that the meta type knows how to
    // compare the class.
    for (int i = 0; i + 1 < ascending.size(); ++i) {
        const QVariant lower = QVariant::fromValue(ascending[i]);
        const QVariant higher = QVariant::fromValue(ascending[i + 1]);
        EXPECT_EQ(QVariant::compare(lower, higher), QPartialOrdering::Less) << i;
        EXPECT_TRUE(lower == QVariant::fromValue(ascending[i]));
    }
    // A default-constructed value made by the meta type system is Medium too.
    void *made = type.create();
    EXPECT_EQ(static_cast<ScreenSharingPictureQuality *>(made)->toInt(), 60);
    // The meta type allocated the object behind a void pointer, so it has to be the one to destroy
    // it.
    type.destroy(made);
}

TEST(PictureQualityTest, NamesAndAValueOutsideTheLevels)
{
    const QStringList names{QStringLiteral("Highest"), QStringLiteral("High"), QStringLiteral("Medium"),
                            QStringLiteral("Low"), QStringLiteral("Lowest")};
    QStringList got;
    for (ScreenSharingPictureQuality quality : ScreenSharingPictureQuality::all())
        got.append(quality.name());
    EXPECT_EQ(got, names);

    testkit::LogCapture log;
    // The cast goes round fromInt and its fallback, so 55 stays in the object. Its name is then
    // the bare number, with a log entry.
    const auto odd = ScreenSharingPictureQuality(ScreenSharingPictureQuality::Value(55));
    EXPECT_EQ(odd.name(), QStringLiteral("55"));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected m_value: 55")));
}

TEST(DummyNeedsTest, KnowsNoViewersAndNeverGrants)
{
    DummyScreenSharingControlNeeds needs(nullptr);
    QSignalSpy changed(&needs, &ScreenSharingControlNeeds::screenViewerWithRemoteControlUserIdsChanged);
    const ScreenViewerUser viewer = needs.screenViewerUser(5);
    // An unknown viewer is returned with the id -1, not with the 5 that was asked for, so callers
    // can tell it from a real one.
    EXPECT_EQ(viewer.userId, -1);
    EXPECT_TRUE(viewer.displayName.isEmpty());
    EXPECT_TRUE(viewer.picture.isNull());
    EXPECT_TRUE(needs.screenViewerUsers().isEmpty());
    // The request is dropped without a trace: no id is listed and no change is signalled.
    needs.setRemoteControlEnabledForScreenViewerUser(5, true);
    EXPECT_TRUE(needs.screenViewerWithRemoteControlUserIds().isEmpty());
    EXPECT_EQ(changed.count(), 0);
}

TEST(RemoteControlAccessCheckerTest, ResultArrivesThroughTheEventLoopOnceAndTheCheckerGoes)
{
    struct Case
    {
        const char *name;
        ApplicationPermissionStatus status;
        bool asks;
        ApplicationPermissionStatus answer;
        RemoteControlAccessChecker::CheckResult expected;
    };
    // Only a granted status skips the request. In the last row the status is already denied, yet
    // the checker still asks before reporting the refusal.
    const Case cases[] = {
        {"granted", ApplicationPermissionStatus::Granted, false, ApplicationPermissionStatus::Granted,
         RemoteControlAccessChecker::RemoteControlEnabled},
        {"asked and granted", ApplicationPermissionStatus::NotDetermined, true, ApplicationPermissionStatus::Granted,
         RemoteControlAccessChecker::RemoteControlEnabled},
        {"asked and refused", ApplicationPermissionStatus::NotDetermined, true, ApplicationPermissionStatus::Denied,
         RemoteControlAccessChecker::RemoteControlPermissionDenied},
        {"denied before", ApplicationPermissionStatus::Denied, true, ApplicationPermissionStatus::Denied,
         RemoteControlAccessChecker::RemoteControlPermissionDenied},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testkit::ScriptedApplicationPermissions permissions;
        permissions.setStatus(c.status);
        QObject parent;
        QPointer<RemoteControlAccessChecker> checker = RemoteControlAccessChecker::createAndStartCheck(&parent);
        // Attaching the spy after the check has started loses nothing, because the result is never
        // delivered from within createAndStartCheck, not even when the permission is already
        // granted.
        QSignalSpy results(checker.data(), &RemoteControlAccessChecker::checkResultReady);
        EXPECT_EQ(permissions.pendingRequestCount(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(permissions.requestedTargets().first(), ApplicationPermissionTarget::RemoteControl);
            // The platform answers at once: the checker still reports later.
            permissions.answerAll(c.answer);
        }
        EXPECT_EQ(results.count(), 0);
        // Waits for the checker's deletion instead of its signal. The spy keeps what it recorded
        // after the sender is gone, so the count of one then also rules out a second report.
        ASSERT_TRUE(testkit::waitUntil([&] { return checker.isNull(); }));
        ASSERT_EQ(results.count(), 1);
        EXPECT_EQ(results.first().first().value<RemoteControlAccessChecker::CheckResult>(), c.expected);
    }
}

TEST(RemoteControlAccessCheckerTest, GoesSilentlyWithItsParent)
{
    testkit::ScriptedApplicationPermissions permissions;
    permissions.setStatus(ApplicationPermissionStatus::NotDetermined);
    auto parent = std::make_unique<QObject>();
    RemoteControlAccessChecker *checker = RemoteControlAccessChecker::createAndStartCheck(parent.get());
    int results = 0;
    QObject::connect(checker, &RemoteControlAccessChecker::checkResultReady, [&] { ++results; });
    // Deleting the parent deletes the checker while its request is still open. The answer given
    // next therefore comes for a checker that no longer exists and must lead to no signal.
    parent.reset();
    permissions.answerAll(ApplicationPermissionStatus::Granted);
    testkit::processEventsFor(50);
    EXPECT_EQ(results, 0);
}

TEST(DpiChangeNotifierTest, OneNotifierPerWindow)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLabel(QStringLiteral("a"));
    auto *second = new QLabel(QStringLiteral("b"));
    // addWidget makes the label a child of the window. A label without a parent would be a window
    // of its own, and the two would not share a notifier.
    layout->addWidget(first);
    layout->addWidget(second);
    DpiChangeNotifier *notifier = DpiChangeNotifier::instance(first);
    EXPECT_EQ(DpiChangeNotifier::instance(second), notifier);
    EXPECT_EQ(DpiChangeNotifier::instance(&window), notifier);
    // As a child of the window the notifier is deleted together with it.
    EXPECT_EQ(notifier->parent(), &window);
    EXPECT_EQ(notifier->dpiInfo(), DpiInfo(&window));

    QWidget other;
    EXPECT_NE(DpiChangeNotifier::instance(&other), notifier);
}
