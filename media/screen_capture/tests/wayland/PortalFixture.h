/*
 * Gives each test a bus, a scripted portal if wanted, and a client connection of its own, and
 * makes the client use it through the bus provider. Subclasses choose the parts by overriding the
 * virtual functions that SetUp() asks. TearDown() clears the provider and drops the connection
 * before it destroys the portal and the bus they depend on.
 */
#pragma once

#include "impl/PortalBus.h"

#include "testkit/EventLoopWait.h"
#include "testkit/FakeScreenCastPortal.h"
#include "testkit/LogCapture.h"
#include "testkit/PipeWireDaemon.h"
#include "testkit/PrivateSessionBus.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

// The program's portal client on a bus of the test's own, with the scripted portal there.
// With a PipeWire daemon the bus is the daemon's and the portal hands out its socket.
class PortalFixture : public testing::Test
{
protected:
    using Portal = testkit::FakeScreenCastPortal;

    void SetUp() override
    {
        if (usesPipeWire()) {
            daemon = std::make_unique<testkit::PipeWireDaemon>();
            ASSERT_TRUE(daemon->start()) << daemon->errorString().toStdString();
            address = daemon->busAddress();
        } else {
            bus = std::make_unique<testkit::PrivateSessionBus>();
            ASSERT_TRUE(bus->isRunning()) << bus->errorString().toStdString();
            address = bus->address();
        }
        if (withPortal()) {
            portal = std::make_unique<Portal>(address, withScreenCast());
            ASSERT_TRUE(portal->isRegistered());
            if (daemon) {
                // The opener holds a plain pointer, which stays valid because TearDown() resets
                // the portal before the daemon.
                testkit::PipeWireDaemon *pipewire = daemon.get();
                portal->setRemoteOpener([pipewire] { return pipewire->connectSocket(); });
            }
        }
        // Qt finds connections by name, so a number that grows across the tests of the process
        // keeps one test from picking up another's connection.
        static std::atomic<int> counter{0};
        connectionName = QStringLiteral("screen-capture-portal-client-%1").arg(++counter);
        ASSERT_TRUE(QDBusConnection::connectToBus(address, connectionName).isConnected());
        const QString name = connectionName;
        screen_capture_impl::setPortalBusProvider([name] { return QDBusConnection(name); });
    }

    void TearDown() override
    {
        // Deferred deletions (targets, sessions) still talk to the bus.
        testkit::processEventsFor(50);
        // Cleared first, so that nothing asks for the connection by name once it is gone.
        screen_capture_impl::setPortalBusProvider({});
        QDBusConnection::disconnectFromBus(connectionName);
        portal.reset();
        bus.reset();
        daemon.reset();
    }

    virtual bool usesPipeWire() const { return false; }
    virtual bool withPortal() const { return true; }
    virtual bool withScreenCast() const { return true; }

    std::unique_ptr<testkit::PipeWireDaemon> daemon;
    std::unique_ptr<testkit::PrivateSessionBus> bus;
    std::unique_ptr<Portal> portal;
    QString address;
    QString connectionName;
};
