/*
 * Sets the application names that QSettings uses, empties those settings and opens a Config over
 * them before each test.
 */
#include "testkit/ConfigFixture.h"

#include "application_config/Config.h"

#include <QCoreApplication>
#include <QSettings>

namespace testkit {

ConfigFixture::ConfigFixture() = default;
ConfigFixture::~ConfigFixture() = default;

void ConfigFixture::SetUp()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ombrix-test-bus");
    {
        QSettings settings;
        settings.clear();
        // Writes the clearing out before Config reads the settings.
        settings.sync();
    }
    reopen();
}

void ConfigFixture::TearDown()
{
    m_config.reset();
}

Config *ConfigFixture::reopen()
{
    // The old store is destroyed before its successor is built.
    m_config.reset();
    m_config = std::make_unique<Config>(nullptr);
    return m_config.get();
}

} // namespace testkit
