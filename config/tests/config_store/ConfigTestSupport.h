#pragma once

#include "opts/Opts.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace config_test {

// Every test works on the real settings file of the organisation and application
// names, emptied before the test. No session bus: the secret store is unavailable,
// so saving falls back at once.
class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ombrix-test-bus");
        qunsetenv("DISPLAY");
        QSettings settings;
        settings.clear();
        settings.sync();
    }

    static QString settingsFileName() { return QSettings().fileName(); }

    static QByteArray settingsFileBytes()
    {
        QFile file(settingsFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // All keys and values below the group, read by a fresh settings object.
    static QStringList storedValues(const QString &group)
    {
        QSettings settings;
        settings.beginGroup(group);
        QStringList result;
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            result << key + QLatin1Char('=') + settings.value(key).toString();
        return result;
    }
};

// "key=value" lines of a tree's own values, in order.
inline QStringList valueLines(const Opts &opts)
{
    QStringList lines;
    for (const auto &e : opts.values().entries())
        lines << e.key + QLatin1Char('=') + e.value;
    return lines;
}

} // namespace config_test
