/*
 * Saves a logger configuration as hex text in one store and reads it back through another, which
 * shows that it survives in the settings and not just in memory. The log folder is the one value
 * that does not come back.
 */
#include "application_logger/ApplicationLoggerConfig.h"

#include "application_config/ApplicationConfig.h"
#include "config_sections/DiagnosticsConfig.h"

#include "testkit/TempHome.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

// The logger's configuration kept as the text of the common "diagnostics" section, read
// back by a second store from the real settings file.
TEST(StoredConfigurationTest, TravelsThroughTheDiagnosticsSection)
{
    testkit::TempHome home;
    // Set before a store is made, since Qt derives the default settings location from these two
    // names.
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
    // No bus listens at this path, so the test does not depend on a desktop session.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ombrix-test-bus");

    const ApplicationLoggerConfig stored(false, true, LogSeverity::Warning, 4 * 1024 * 1024, 12, true,
                                         QStringLiteral("Room*\nNetwork"), QStringLiteral("/not/stored"));
    {
        // This store is destroyed at the end of the block, before the second one is made. Until
        // something is saved, the section holds an empty text, which reads as a null
        // configuration.
        auto config = std::make_unique<ApplicationConfig>(nullptr);
        config->registerCommonConfigSection(DiagnosticsConfig());
        EXPECT_TRUE(DiagnosticsConfig::getFrom(config.get()).applicationLoggerConfig().isEmpty());
        EXPECT_TRUE(ApplicationLoggerConfig::fromHex(DiagnosticsConfig::getFrom(config.get()).applicationLoggerConfig()).isNull());
        DiagnosticsConfig diagnostics = DiagnosticsConfig::getFrom(config.get());
        diagnostics.setApplicationLoggerConfig(stored.toHex());
        diagnostics.saveTo(config.get());
    }
    auto config = std::make_unique<ApplicationConfig>(nullptr);
    config->registerCommonConfigSection(DiagnosticsConfig());
    const QString text = DiagnosticsConfig::getFrom(config.get()).applicationLoggerConfig();
    EXPECT_EQ(text, stored.toHex());
    const ApplicationLoggerConfig read = ApplicationLoggerConfig::fromHex(text);
    EXPECT_FALSE(read.isNull());
    // Equal to the stored configuration except for the last argument: the folder is empty.
    EXPECT_EQ(read, ApplicationLoggerConfig(false, true, LogSeverity::Warning, 4 * 1024 * 1024, 12, true,
                                           QStringLiteral("Room*\nNetwork"), QString()));
}
