#include "ScreenSaverBus.h"

#include <gtest/gtest.h>

namespace {

// Made before the first test, so that no test connects to another session bus first.
class ScreenSaverBusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ScreenSaverBus::instance(); }
};

const auto *const g_environment = ::testing::AddGlobalTestEnvironment(new ScreenSaverBusEnvironment);

} // namespace

ScreenSaverBus &ScreenSaverBus::instance()
{
    static ScreenSaverBus bus;
    return bus;
}

ScreenSaverBus::ScreenSaverBus()
{
    qunsetenv("KDE_FULL_SESSION");
    qunsetenv("DESKTOP_SESSION");
    if (!m_bus.isRunning())
        return;
    m_bus.exportAsSessionBus();
    m_saver = std::make_unique<testkit::FakeScreenSaver>(m_bus.address(), testkit::FakeScreenSaver::Setup{});
}
