#pragma once

#include <QString>

// Logs a crash report as one critical message of the category "crash", which the
// application logger stores as a crash report file.
class CoreCrashReporter
{
public:
    CoreCrashReporter() = delete;

    static void onCrashReport(const QString &report);
};
