#pragma once

#include "AppContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/ServerFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace testkit {

// The application shell's setting: a real configuration store, the test's own server
// with the demo organisation, the clocks under the test's control and a main window with
// its AppContext. Profiles are made with the server's login stored in them; their names
// are unique in the run, so that database folders of earlier tests never match.
class ShellFixture : public ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        clocks = std::make_unique<FakeClocks>();
        server = std::make_unique<ServerFixture>();
        ASSERT_TRUE(server->isRunning()) << server->errorText().toStdString();
        window = std::make_unique<QMainWindow>();
        window->resize(1000, 700);
        appContext = new AppContext(window.get());
    }

    void TearDown() override
    {
        window.reset();
        flushDeferredDeletes();
        server.reset();
        clocks.reset();
        ConfigFixture::TearDown();
    }

    static QString uniqueName(const QString &base)
    {
        static int counter = 0;
        return base + QStringLiteral("-") + QString::number(++counter);
    }

    // A profile named after the base, logging in as the demo user (the server's password
    // unless another is given).
    Profile *createLoginProfile(const QString &base, const QString &userName, bool isAutoLoginEnabled = true,
                                const QString &password = QString())
    {
        Profile *profile = ApplicationConfig::global()->getOrCreateProfile(uniqueName(base));
        LoginConfig login = LoginConfig::getFrom(profile);
        login.setOmbrixServerHost(server->host());
        login.setOmbrixServerPort(server->port());
        login.setUserName(userName);
        login.setPassword(password.isNull() ? server->password() : password);
        login.setAutoLoginEnabled(isAutoLoginEnabled);
        QSignalSpy updated(profile, &Profile::profileUpdated);
        EXPECT_TRUE(login.saveTo(profile));
        // The change is announced on a later turn; let it pass before anything watches.
        EXPECT_TRUE(waitUntil([&] { return !updated.isEmpty(); }));
        return profile;
    }

    // Deletions scheduled with deleteLater, and those they schedule in turn.
    static void flushDeferredDeletes()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            processEventsFor(1);
        }
    }

    std::unique_ptr<FakeClocks> clocks;
    std::unique_ptr<ServerFixture> server;
    std::unique_ptr<QMainWindow> window;
    AppContext *appContext = nullptr;
};

} // namespace testkit
