#pragma once

#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomSet.h"
#include "ViewContext.h"
#include "application_config/Config.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewActionDriver.h"
#include "testkit/ViewClientProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace testkit {

// The demo organisation on a server of the test's own, with the clocks of the green
// timers under the test's control: "admin" (an administrator, moderator of "General"),
// "alice" (moderator of "Design") and "bob" (a plain member of both), each logged in on
// demand with a shown, active window whose requests the shared overlay follows.
class ViewProfilesFixture : public ConfigFixture
{
protected:
    // Changes reach other clients by a synchronisation: a wide bound.
    static constexpr int SyncTimeoutMs = 30000;

    void SetUp() override
    {
        ConfigFixture::SetUp();
        clocks = std::make_unique<FakeClocks>();
        server = std::make_unique<ServerFixture>();
        ASSERT_TRUE(server->isRunning()) << server->errorText().toStdString();
    }

    void TearDown() override
    {
        drivers.clear();
        profiles.clear();
        server.reset();
        clocks.reset();
        ConfigFixture::TearDown();
    }

    // The user's profile, logged in and synchronised on first use.
    ViewClientProfile *profile(const QString &userName)
    {
        auto it = profiles.find(userName);
        if (it != profiles.end())
            return it->second.get();
        auto profile = std::make_unique<ViewClientProfile>(*server, userName, config());
        EXPECT_TRUE(profile->loginAndWaitForFirstSync(SyncTimeoutMs)) << userName.toStdString();
        ViewClientProfile *raw = profile.get();
        profiles[userName] = std::move(profile);
        drivers[userName] = std::make_unique<ViewActionDriver>(*raw);
        return raw;
    }

    ViewContext *context(const QString &userName) { return profile(userName)->viewContext(); }

    // The driver of the user's profile, its window made the active one.
    ViewActionDriver &driver(const QString &userName)
    {
        profile(userName);
        ViewActionDriver &driver = *drivers[userName];
        driver.activate();
        return driver;
    }

    // The stored room of that name in the user's local data, or a null room.
    Room room(const QString &userName, const QString &roomName)
    {
        for (const Room &room : profile(userName)->engine()->roomEngine()->allRooms()) {
            if (room.roomName() == roomName)
                return room;
        }
        return Room();
    }

    qint64 roomId(const QString &userName, const QString &roomName) { return room(userName, roomName).roomId(); }

    template<typename Condition>
    static bool eventually(Condition condition)
    {
        return waitUntil(condition, SyncTimeoutMs);
    }

    std::unique_ptr<FakeClocks> clocks;
    std::unique_ptr<ServerFixture> server;
    std::map<QString, std::unique_ptr<ViewClientProfile>> profiles;
    std::map<QString, std::unique_ptr<ViewActionDriver>> drivers;
};

} // namespace testkit
