/*
 * Finds the folder for the logger's files, lists the files in it that belong to a caller, and
 * creates new ones without touching those already there. Callers pass the result of folder() to
 * listByTime() or openNew(), and tell their own files apart by a name pattern. No state is kept
 * between calls.
 */
#include "application_logger/impl/OwnFiles.h"

#include "application_logger/impl/PrivateFolder.h"

#include <QDateTime>
#include <QStandardPaths>

#include <algorithm>

namespace application_logger_impl {

namespace {

// The plain name and 999 numbered ones are tried, 1000 in all.
constexpr int MaxNameSuffix = 999;

// The first group is lazy, so that a trailing number lands in the second: "a-10.log" gives "a" and
// "10". Compared as numbers, "a-2.log" comes before "a-10.log", which text order would reverse.
const QRegularExpression NameSuffix(QStringLiteral("^(.*?)(?:-(\\d+))?\\.log$"),
                                    QRegularExpression::CaseInsensitiveOption);

// Files of one modification time in name order, "-N" numbers counted.
std::pair<QString, int> nameKey(const QString &fileName)
{
    const QRegularExpressionMatch match = NameSuffix.match(fileName);
    if (!match.hasMatch())
        return {fileName, 0};
    return {match.captured(1), match.captured(2).isEmpty() ? 0 : match.captured(2).toInt()};
}

} // namespace

QString OwnFiles::appDataFolder(const QString &name)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        return QString();
    return QDir::toNativeSeparators(base + QLatin1Char('/') + name);
}

QDir OwnFiles::folder(const QString &preferred, const QString &fallback)
{
    const QString configured = QDir::toNativeSeparators(preferred);
    // A configured folder belongs to the user, so one that exists keeps its permissions; the
    // fallback is the logger's own and is narrowed.
    if (!configured.isEmpty() && ensurePrivateFolder(configured, false))
        return QDir(configured);
    if (!fallback.isEmpty() && ensurePrivateFolder(fallback, true))
        return QDir(fallback);
    // An empty path stands for the current folder in QDir.
    return QDir(QString());
}

QList<QFileInfo> OwnFiles::listByTime(const QDir &dir, const QRegularExpression &namePattern)
{
    QList<QFileInfo> files;
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (namePattern.match(entry.fileName()).hasMatch())
            files.append(entry);
    }
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime timeA = a.lastModified();
        const QDateTime timeB = b.lastModified();
        if (timeA != timeB)
            return timeA < timeB;
        // Files made in quick succession can share a modification time; the name then decides, so
        // the order does not vary between calls.
        return nameKey(a.fileName()) < nameKey(b.fileName());
    });
    return files;
}

std::unique_ptr<QFile> OwnFiles::openNew(const QDir &dir, const QString &baseName)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    for (int n = 0; n <= MaxNameSuffix; ++n) {
        const QString name = n == 0 ? baseName + QStringLiteral(".log")
                                    : baseName + QLatin1Char('-') + QString::number(n) + QStringLiteral(".log");
        const QString path = QDir::toNativeSeparators(dir.absolutePath() + QLatin1Char('/') + name);
        auto file = std::make_unique<QFile>(path);
        // NewOnly makes the opening fail on an existing file instead of emptying it. Unbuffered
        // hands each write to the system at once, so written lines do not wait in the process.
        if (file->open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::NewOnly, ownerOnly))
            return file;
        // The name is free, so the failure has another cause, such as a folder that cannot be
        // written, and further numbers would not help.
        if (!QFileInfo::exists(path))
            return nullptr;
    }
    return nullptr;
}

} // namespace application_logger_impl
