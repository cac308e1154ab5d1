#pragma once

#include "testkit/FakeScreenSaver.h"
#include "testkit/PrivateSessionBus.h"

// The session bus of the whole test process: a private bus, exported before anything
// connects to the session bus, with the default desktop's screen saver on it (it
// announces its changes). The desktop variables are unset, so that this is the screen
// saver the process-wide observer asks.
class ScreenSaverBus
{
public:
    static ScreenSaverBus &instance();

    bool isReady() const { return m_bus.isRunning() && m_saver && m_saver->isRegistered(); }
    QString address() const { return m_bus.address(); }
    testkit::FakeScreenSaver &saver() { return *m_saver; }

private:
    ScreenSaverBus();

    testkit::PrivateSessionBus m_bus;
    std::unique_ptr<testkit::FakeScreenSaver> m_saver;
};
