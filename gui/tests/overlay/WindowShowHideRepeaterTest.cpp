/*
 * Checks how one repeater per master window carries the master's hide and show over to slave
 * windows and keeps a list of them in activation order, the last activated at the end. The tests
 * show and hide real widgets, send WindowActivate events by hand, and read windows() and
 * visibility afterwards. Results that may need the event loop are read after turn().
 */
#include "widgets/common/WindowShowHideRepeater.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void turn()
{
    QCoreApplication::processEvents();
    // processEvents() does not handle DeferredDelete events here, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowShowHideRepeaterTest, OneRepeaterPerMaster)
{
    QWidget master;
    auto *repeater = WindowShowHideRepeater::instance(&master);
    EXPECT_EQ(WindowShowHideRepeater::instance(&master), repeater);
    EXPECT_EQ(repeater->parent(), &master);
    EXPECT_EQ(repeater->windows(), QList<QWidget *>{&master});
}

TEST(WindowShowHideRepeaterTest, HidingTheMasterHidesSlavesAndShowingRestoresThemInActivationOrder)
{
    QWidget master;
    QWidget slaveA;
    QWidget slaveB;
    master.show();
    slaveA.show();
    slaveB.show();
    auto *repeater = WindowShowHideRepeater::instance(&master);
    repeater->addSlaveWindow(&slaveA);
    repeater->addSlaveWindow(&slaveB);

    // The user activates A last.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&slaveA, &activate);
    EXPECT_EQ(repeater->windows(), (QList<QWidget *>{&master, &slaveB, &slaveA}));

    master.hide();
    EXPECT_FALSE(slaveA.isVisible());
    EXPECT_FALSE(slaveB.isVisible());

    master.show();
    turn();
    EXPECT_TRUE(slaveA.isVisible());
    EXPECT_TRUE(slaveB.isVisible());
    // The re-show's own activations did not reorder the list: A stays last, on top.
    EXPECT_EQ(repeater->windows(), (QList<QWidget *>{&master, &slaveB, &slaveA}));
    QCoreApplication::sendEvent(&master, &activate);
    EXPECT_EQ(repeater->windows().last(), &master);
}

TEST(WindowShowHideRepeaterTest, MinimizingTheMasterLeavesSlavesAlone)
{
    QWidget master;
    QWidget slave;
    master.show();
    slave.show();
    WindowShowHideRepeater::instance(&master)->addSlaveWindow(&slave);
    // The minimized state is set before hide(), which sets this case apart from the plain hide
    // above that takes the slaves along.
    master.setWindowState(Qt::WindowMinimized);
    master.hide();
    EXPECT_TRUE(slave.isVisible());
}

TEST(WindowShowHideRepeaterTest, DestroyedSlaveLeavesAndDoublesAreRefused)
{
    testkit::LogCapture log;
    QWidget master;
    auto *repeater = WindowShowHideRepeater::instance(&master);
    auto *slave = new QWidget;
    repeater->addSlaveWindow(slave);
    repeater->addSlaveWindow(slave);
    repeater->addSlaveWindow(&master);
    // One refusal is for the second add of the slave, the other for the master, which is listed
    // from the start.
    EXPECT_EQ(log.messages(QtCriticalMsg).count("This slaveWindow already added"), 2);
    EXPECT_EQ(repeater->windows().size(), 2);
    delete slave;
    // No event turn runs in between, so the slave leaves the list during its own destruction.
    EXPECT_EQ(repeater->windows(), QList<QWidget *>{&master});
    master.show();
    turn();
    EXPECT_TRUE(master.isVisible());
}

} // namespace
