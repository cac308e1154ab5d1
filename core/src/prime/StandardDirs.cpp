/*
 * Finds the resource folder from the place the program runs in and makes folders on request.
 */
#include "prime/StandardDirs.h"

#include <QCoreApplication>
#include <QDebug>

QDir StandardDirs::resourcesDir()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString generatedFiles = QStringLiteral("/GeneratedFiles/");
    // "/p/GeneratedFiles/bin" gives "/p", the part before the first match.
    const qsizetype index = appDir.indexOf(generatedFiles);
    if (index >= 0)
        return QDir(appDir.left(index));
    if (appDir == QLatin1String("/usr/bin"))
        return QDir(QStringLiteral("/usr/share/") + QCoreApplication::applicationName());
    return QDir(QDir::homePath() + QStringLiteral("/.") + QCoreApplication::applicationName());
}

QDir StandardDirs::ensureDir(const QString &path, const QDir &fallback)
{
    const QString cleanPath = QDir::cleanPath(path);
    // The result of mkpath is not needed: exists() below decides, and it also accepts a folder
    // that was there before.
    QDir().mkpath(cleanPath);
    const QDir dir(cleanPath);
    if (!dir.exists()) {
        qCritical().noquote() << QStringLiteral("Cannot create directory: \"%1\".").arg(cleanPath);
        return fallback;
    }
    return dir;
}
