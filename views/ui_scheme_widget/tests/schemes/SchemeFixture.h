#pragma once

// The schemes' setting: the in-process server with the demo organisation, alice (who
// knows the rooms) and bob, whose scheme the tests build.

#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class SchemeFixture : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        server = std::make_unique<testkit::ServerFixture>();
        ASSERT_TRUE(server->isRunning()) << server->errorText().toStdString();
        // Alice learns the rooms' ids; bob logs in when a test asks.
        alice = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("alice"), config());
        bob = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("bob"), config(),
                                                           alice->appContext());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        design = roomIdByName(QStringLiteral("Design"));
        general = roomIdByName(QStringLiteral("General"));
        ASSERT_TRUE(design > 0 && general > 0);
    }

    void TearDown() override
    {
        delete host.data();
        bob.reset();
        alice.reset();
        server.reset();
        // Pictures render on the global pool: let it finish before the application goes.
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    qint64 roomIdByName(const QString &name) const
    {
        for (const Room &room : alice->engine()->roomEngine()->allRooms())
            if (room.roomName() == name)
                return room.roomId();
        return -1;
    }

    void storeCurrentRoom(qint64 roomId)
    {
        MainWidgetUiConfig ui = MainWidgetUiConfig::getFrom(bob->profile());
        if (ui.m_currentRoomId == roomId)
            return; // unchanged: nothing is announced
        ui.m_currentRoomId = roomId;
        QSignalSpy updated(bob->profile(), &Profile::profileUpdated);
        ASSERT_TRUE(ui.saveTo(bob->profile()));
        ASSERT_TRUE(testkit::waitUntil([&] { return !updated.isEmpty(); }));
    }

    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ViewClientProfile> bob;
    QPointer<QWidget> host;
    qint64 design = -1;
    qint64 general = -1;
};
