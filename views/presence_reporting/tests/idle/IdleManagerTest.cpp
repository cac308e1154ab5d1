/*
 * Tests both directions of IdleManager with two connected profiles and an adjustable clock. One
 * test emits the detector's signal by hand and watches what another user's model receives. The
 * other saves settings to the profile and reads the detector's resulting idle reason, without
 * rebuilding the manager.
 */
#include "IdleManager.h"

#include "Model.h"
#include "ModelEvents.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "misc/IdleDetector.h"

#include "testkit/ViewProfilesFixture.h"

#include <gtest/gtest.h>

using main_widget_impl::IdleManager;

namespace {

class IdleManagerTest : public testkit::ViewProfilesFixture
{
};

TEST_F(IdleManagerTest, IdleChangesReachTheServerAndOtherUsers)
{
    ViewContext *alice = context(QStringLiteral("alice"));
    ViewContext *bob = context(QStringLiteral("bob"));
    const qint64 aliceId = profile(QStringLiteral("alice"))->model()->myUserId();
    ASSERT_GT(aliceId, 0);
    QList<PresenceStatus> seen;
    // Listens on bob's side, so a status counts only after it has travelled through the server.
    // The type check has to precede the cast, and the id check drops the status changes of other
    // users.
    QObject::connect(bob->model(), &Model::modelEvent, [&](const ModelEvent &event) {
        if (event.type() == ModelEventType::PresenceStatusChanged) {
            const auto &changed = static_cast<const PresenceStatusChangedModelEvent &>(event);
            if (changed.userId() == aliceId)
                seen << changed.presenceStatus();
        }
    });

    IdleManager manager(alice, nullptr);
    // Emitting the signal directly leaves the detector's own timing out of this test.
    emit manager.idleDetector()->idleStateChanged(true);
    ASSERT_TRUE(eventually([&] { return !seen.isEmpty(); }));
    // Copied, because the list grows when the next status arrives.
    const PresenceStatus idle = seen.last();
    EXPECT_TRUE(idle.isLoggedIn());

    emit manager.idleDetector()->idleStateChanged(false);
    ASSERT_TRUE(eventually([&] { return seen.size() >= 2; }));
    EXPECT_NE(seen.last().value(), idle.value());
}

TEST_F(IdleManagerTest, SettingsReachTheDetectorWithoutARestart)
{
    ViewContext *alice = context(QStringLiteral("alice"));
    IdleManager manager(alice, nullptr);
    Profile *profile = alice->profile();
    MyPresenceStatusConfig config = MyPresenceStatusConfig::getFrom(profile);
    // With the screensaver and lock reasons switched off, inactivity is the only one left,
    // whatever the state of the machine running the test.
    config.setUserIdleWhenScreensaverIsActiveEnabled(false);
    config.setUserIdleWhenSystemIsLockedEnabled(false);
    config.saveTo(profile);
    testkit::processEventsFor(50);
    // The default 15 minutes: a minute without input is not idle.
    clocks->advance(61'000);
    EXPECT_EQ(manager.idleDetector()->idleReason(), IdleDetector::NotIdle);

    // One minute, taken at once. Each look moves the clock past a minute since any input.
    config.setUserIdleDetectorEnabled(true);
    // 61 seconds now exceed the limit of 60, where they were far below the earlier 900.
    config.setUserIdleDetectorTimeoutInMinutes(1);
    config.saveTo(profile);
    testkit::processEventsFor(50);
    ASSERT_TRUE(eventually([&] {
        clocks->advance(61'000);
        return manager.idleDetector()->idleReason() == IdleDetector::Inactivity;
    }));

    config.setUserIdleDetectorEnabled(false);
    config.saveTo(profile);
    testkit::processEventsFor(50);
    // The clock is not moved back: switching the detector off must end the idle state by itself,
    // although the last input is still long past.
    ASSERT_TRUE(eventually([&] { return manager.idleDetector()->idleReason() == IdleDetector::NotIdle; }));
}

} // namespace
