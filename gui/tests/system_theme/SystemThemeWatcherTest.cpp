/*
 * Checks the fallback on a platform without theme watching: one shared watcher that reports a
 * light theme once, through the event loop.
 */
#include "system_theme/SystemThemeWatcher.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(SystemThemeWatcherTest, LinuxReportsALightThemeOnce)
{
    EXPECT_FALSE(SystemThemeWatcher::isWatcherSupported());
    SystemThemeWatcher *watcher = SystemThemeWatcher::globalInstance();
    EXPECT_EQ(SystemThemeWatcher::globalInstance(), watcher);
    EXPECT_EQ(watcher->parent(), nullptr);
    EXPECT_FALSE(watcher->isDarkTheme());

    QList<bool> received;
    QObject::connect(watcher, &SystemThemeWatcher::darkThemeChanged, [&](bool dark) { received << dark; });
    EXPECT_TRUE(received.isEmpty()); // never during the call
    QCoreApplication::processEvents();
    // The second round would deliver a repeated report, so the list below shows that there was
    // just one.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, QList<bool>{false});

    // A destroyed global watcher is created anew.
    delete watcher;
    SystemThemeWatcher *again = SystemThemeWatcher::globalInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isDarkTheme());
}

} // namespace
