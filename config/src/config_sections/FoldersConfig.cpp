/*
 * Keeps the user's folder paths and fills in a standard location where none is stored. The table
 * gives each path a codec that carries its own default function, so the default is worked out when
 * the section is loaded, not when the table is built. A new section therefore already holds usable
 * defaults where the system offers them.
 */
#include "config_sections/FoldersConfig.h"

#include "application_config/ConfigSectionFields.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// A path whose empty value is replaced by a default computed on every read.
template <QString (*defaultPath)()>
struct PathCodec
{
    // Writes the path it is given, with no mark for a default, so one filled in by get looks like
    // a chosen path.
    static void put(Opts *o, const QString &k, const QString &v) { o->putString(k, v); }
    static QString get(const Opts &o, const QString &k, const QString &)
    {
        // Missing and empty values are treated alike. The table's own default, the unnamed last
        // parameter, is ignored.
        const QString path = o.getString(k, QString());
        return path.isEmpty() ? defaultPath() : path;
    }
};

} // namespace

const QString FoldersConfig::ClassName = QStringLiteral("FoldersConfig");

const auto &FoldersConfig::fields()
{
    using namespace config_section_fields;
    using C = FoldersConfig;
    // The save dialog's folder shares the download default but has its own key, so changing one
    // path leaves the other alone.
    static const auto table = std::make_tuple(
        field<PathCodec<&C::defaultFileShareDirPath>>("m_fileShareDirPath", &C::m_fileShareDirPath, QString()),
        field<PathCodec<&C::defaultDownloadDirPath>>("m_downloadDirPath", &C::m_downloadDirPath, QString()),
        field<PathCodec<&C::defaultMeetingRecordsDirPath>>("m_meetingRecordsDirPath", &C::m_meetingRecordsDirPath,
                                                           QString()),
        field<PathCodec<&C::defaultDownloadDirPath>>("m_saveAsDialogStartingDirPath",
                                                     &C::m_saveAsDialogStartingDirPath, QString()));
    return table;
}

FoldersConfig::FoldersConfig()
    : TypedConfigSection(QStringLiteral("folders-config"))
{
    fromOpts(Opts());
}

Opts FoldersConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void FoldersConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool FoldersConfig::operator==(const FoldersConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}

QString FoldersConfig::defaultFileShareDirPath()
{
    // An empty file name makes locate look for the desktop folder itself. The result is empty if
    // that folder does not exist, and the path then stays empty too.
    const QString desktop = QStandardPaths::locate(QStandardPaths::DesktopLocation, QString(),
                                                   QStandardPaths::LocateDirectory);
    return desktop.isEmpty() ? QString() : QDir::cleanPath(desktop);
}

QString FoldersConfig::defaultDownloadDirPath()
{
    // Only composes a path; the folder may not exist yet and is not created here.
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + QStringLiteral("/Ombrix");
}

QString FoldersConfig::defaultMeetingRecordsDirPath()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                           + QStringLiteral("/Ombrix_Records"));
}
