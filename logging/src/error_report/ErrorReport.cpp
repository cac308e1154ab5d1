/*
 * Gathers facts about the application, the process, the machine and the active profiles, and ends
 * with the recent log lines, all as one plain text. The system figures are fetched first, then
 * each section is written in turn through one ErrorReportWriter. Profiles pass through the masking
 * of secrets before they become text.
 */
#include "error_report/ErrorReport.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "application_logger/ApplicationLogger.h"
#include "application_logger/impl/LogTail.h"
#include "error_report/impl/ErrorReportWriter.h"
#include "error_report/impl/SecretMasking.h"

#include "CpuInfo.h"
#include "OsInfo.h"
#include "RamInfo.h"
#include "misc/DistributionChannel.h"

#include <QCoreApplication>
#include <QJsonDocument>

using error_report_impl::ErrorReportWriter;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// Whole mebibytes, rounded down: 1,572,864 bytes, one and a half, give "1".
QString megabytes(qint64 bytes)
{
    return QString::number(bytes / MiB);
}

// The store of the profiles when one exists. It is looked for among the application
// object's descendants, because asking for a store that does not exist yet ends the
// process, and a report may be asked for before the store is built.
const ApplicationConfig *applicationConfig()
{
    QCoreApplication *application = QCoreApplication::instance();
    // findChild() searches all levels below the application object and gives null when there is no
    // match.
    return application ? application->findChild<ApplicationConfig *>() : nullptr;
}

} // namespace

QString ErrorReport::text()
{
    // Each is fetched once, so that the figures taken from it in different sections belong to the
    // same reading.
    const RamInfo ram = RamInfo::fetch();
    const CpuInfo cpu = CpuInfo::fetch();
    const OsInfo os = OsInfo::fetch();

    ErrorReportWriter writer;
    writer.beginSection(QStringLiteral("Application Info"));
    writer.append(QStringLiteral("Application Name"), QCoreApplication::applicationName());
    writer.append(QStringLiteral("Application Version"), QCoreApplication::applicationVersion());
    writer.append(QStringLiteral("Distribution Channel"), DistributionChannel::channelName());
    writer.endSection();

    writer.beginSection(QStringLiteral("Process Info"));
    writer.append(QStringLiteral("Process Use RAM (MB)"), megabytes(ram.currentProcessRamUseInBytes()));
    writer.append(QStringLiteral("Process Binary Translated"),
                  cpu.isProcessBinaryTranslated() ? QStringLiteral("true") : QStringLiteral("false"));
    writer.endSection();

    writer.beginSection(QStringLiteral("Hardware Info"));
    writer.append(QStringLiteral("CPU Name"), cpu.cpuName());
    writer.append(QStringLiteral("System Total RAM (MB)"), megabytes(ram.systemTotalRamInBytes()));
    writer.append(QStringLiteral("System Free RAM (MB)"), megabytes(ram.systemFreeRamInBytes()));
    writer.endSection();

    writer.beginSection(QStringLiteral("OS Info"));
    writer.append(QStringLiteral("OS Name"), os.osName());
    // One process per line; the first name follows the key on its own line.
    writer.append(QStringLiteral("OS Processes"), os.processNames().join(QStringLiteral("\r\n")));
    writer.endSection();

    writer.beginSection(QStringLiteral("Active Profiles"));
    // Without a store the section keeps its title and has no entries.
    if (const ApplicationConfig *config = applicationConfig()) {
        for (const Profile *profile : config->profiles().activeProfiles()) {
            // The dashes are part of the key and set the profiles apart, as in "----------Profile
            // Name: Home".
            writer.append(QStringLiteral("----------Profile Name"), profile->profileName());
            // Masking works on the JSON object, because it decides by key; it has to come before
            // the conversion to text.
            const QJsonObject json = error_report_impl::maskSecrets(profile->toJson());
            // The empty key leaves out the "key: " part, so the JSON begins on a line of its own.
            writer.append(QString(), QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)));
        }
    }
    writer.endSection();

    writer.beginSection(QStringLiteral("Logs"));
    // Asks for as much as LogTail holds at most, 1,048,576 bytes, a value that fits an int.
    writer.append(QString(), ApplicationLogger::global()->logTail(int(application_logger_impl::LogTail::MaxSizeInBytes)));
    writer.endSection();
    return writer.text();
}
