/*
 * Works out where the files of a profile's local database lie and creates the folders for them. A
 * path grows in steps: application data location, cache root, escaped key name with its number,
 * then the database, lock or key file. Composing a path only builds text; createDatabaseDir()
 * makes the folders, and restrictToOwner() narrows files that callers have made in them.
 */
#include "impl/cache_folder/CacheFolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace main_widget_impl {

namespace {

// Compares with ASCII ranges, as QChar::isLetter() would also let letters such as é through.
bool staysInPath(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return true;
    switch (c) {
    case u'(':
    case u')':
    case u'-':
    case u'.':
    case u'_':
    case u'@':
        return true;
    default:
        return false;
    }
}

constexpr QFile::Permissions OwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions OwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions GroupAndOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// The folder exists and only its owner may enter it; its parents are made as mkpath
// makes them.
bool ensureOwnerOnlyFolder(const QString &path)
{
    if (!QFileInfo(path).isDir()) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        // mkdir also fails when another process has just made the folder, so a folder that is
        // there by now counts as success.
        if (!QDir().mkdir(path, OwnerOnlyFolder) && !QFileInfo(path).isDir())
            return false;
    }
    // Failing to narrow the mode only warns; the folder is still used.
    if ((QFile::permissions(path) & GroupAndOthers) && !QFile::setPermissions(path, OwnerOnlyFolder))
        qWarning().noquote() << QStringLiteral("Cannot make the folder \"%1\" owner-only.").arg(path);
    return true;
}

// Schema number 9 gives database_v9.db and database_v9.lock, so another number opens a new
// database beside the old one in the same folder.
QString databaseFileBaseName(const QString &databaseDirPath)
{
    return databaseDirPath + QStringLiteral("/database_v") + QString::number(CacheFolder::kDatabaseSchemaNumber);
}

} // namespace

QString CacheFolder::composeCacheRootDirPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/cache");
}

QString CacheFolder::composeDatabaseDirPath(const DatabaseKey &key, int n)
{
    QString name = key.toDatabaseDirName();
    if (n > 1)
        name += QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    // The number is already in the name here; its parentheses are among the kept characters, so
    // "(2)" survives the escaping.
    return composeCacheRootDirPath() + QLatin1Char('/') + escapeInvalidCharactersInPath(name);
}

QString CacheFolder::createDatabaseDir(const DatabaseKey &key, int n)
{
    const QString path = composeDatabaseDirPath(key, n);
    // The root goes first: made by mkpath as the parent of the folder, it would start with the
    // default mode.
    if (!ensureOwnerOnlyFolder(composeCacheRootDirPath()) || !ensureOwnerOnlyFolder(path)) {
        qCritical().noquote() << QStringLiteral("Cannot create cache directory: \"%1\".").arg(path);
        return QString();
    }
    return path;
}

bool CacheFolder::restrictToOwner(const QString &filePath)
{
    const QFile::Permissions permissions = QFile::permissions(filePath);
    return (permissions & GroupAndOthers) == 0 || QFile::setPermissions(filePath, OwnerOnlyFile);
}

QString CacheFolder::databaseFilePathName(const QString &databaseDirPath)
{
    return databaseFileBaseName(databaseDirPath) + QStringLiteral(".db");
}

QString CacheFolder::lockFilePathName(const QString &databaseDirPath)
{
    return databaseFileBaseName(databaseDirPath) + QStringLiteral(".lock");
}

QString CacheFolder::keyFilePathName(const QString &databaseDirPath)
{
    return databaseDirPath + QStringLiteral("/database_key.json");
}

QString CacheFolder::escapeInvalidCharactersInPath(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // An underscore in the input is kept, so the result cannot be turned back: " " and "_20_"
        // both give "_20_".
        if (staysInPath(c.unicode()))
            result += c;
        else
            result += QLatin1Char('_') + QString::number(c.unicode(), 16) + QLatin1Char('_');
    }
    return result;
}

} // namespace main_widget_impl
