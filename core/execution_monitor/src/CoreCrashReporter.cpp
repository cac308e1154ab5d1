/*
 * Writes a finished crash report to the critical log; noquote() keeps its line breaks from being
 * escaped.
 */
#include "CoreCrashReporter.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {

const QLoggingCategory &crashCategory()
{
    static const QLoggingCategory category("crash");
    return category;
}

} // namespace

void CoreCrashReporter::onCrashReport(const QString &report)
{
    qCCritical(crashCategory).noquote() << report;
}
