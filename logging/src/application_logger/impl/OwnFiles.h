#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <memory>

namespace application_logger_impl {

// What the log files and the crash report files share: the folder with its fallbacks,
// listing by name pattern, and opening a new file under a free name.
class OwnFiles
{
public:
    OwnFiles() = delete;

    // `preferred` when it is not empty and can be made, else `fallback`, else the
    // current folder; the logger's own folders are narrowed to mode 0700.
    static QDir folder(const QString &preferred, const QString &fallback);
    // The files of `dir` whose names match `namePattern`, by modification time, oldest first.
    static QList<QFileInfo> listByTime(const QDir &dir, const QRegularExpression &namePattern);
    // Opens `baseName` + ".log" in `dir` as a new file of mode 0600, unbuffered, taking
    // baseName-1.log, baseName-2.log... when the name exists. Null when none could be made.
    static std::unique_ptr<QFile> openNew(const QDir &dir, const QString &baseName);
    static QString appDataFolder(const QString &name);
};

} // namespace application_logger_impl
