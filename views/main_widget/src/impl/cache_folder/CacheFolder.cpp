#include "impl/cache_folder/CacheFolder.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

namespace main_widget_impl {

namespace {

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
    return composeCacheRootDirPath() + QLatin1Char('/') + escapeInvalidCharactersInPath(name);
}

QString CacheFolder::createDatabaseDir(const DatabaseKey &key, int n)
{
    const QString path = composeDatabaseDirPath(key, n);
    if (!QDir().mkpath(path)) {
        qCritical().noquote() << QStringLiteral("Cannot create cache directory: \"%1\".").arg(path);
        return QString();
    }
    return path;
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
        if (staysInPath(c.unicode()))
            result += c;
        else
            result += QLatin1Char('_') + QString::number(c.unicode(), 16) + QLatin1Char('_');
    }
    return result;
}

} // namespace main_widget_impl
