/*
 * Creates, finds, copies, measures and prunes folder trees. The tree walks recurse by hand instead
 * of letting Qt descend, which lets them decide at each entry whether it is a real folder or a
 * link. copy() prepares the destination and leaves the walk to copyTree().
 */
#include "misc/DirUtil.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

bool isRealDir(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

void copyTree(const QString &sourcePath, const QString &destinationPath, const QString &destinationRoot)
{
    const QDir source(sourcePath);
    if (!source.exists())
        return;
    // mkdir() makes a single level, so the parent must be there already; the recursion ensures
    // this by creating each folder before its contents.
    if (!QFileInfo::exists(destinationPath))
        QDir().mkdir(destinationPath);

    const QFileInfoList entries = source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = destinationPath + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // Neither links to folders nor the destination itself (when it lies inside the
            // source) are entered.
            if (entry.isSymLink() || entry.canonicalFilePath() == destinationRoot)
                continue;
            copyTree(entry.absoluteFilePath(), target, destinationRoot);
        } else {
            // QFile::copy() refuses an existing target. The result is not looked at, so one file
            // that cannot be copied does not end the walk.
            QFile::copy(entry.absoluteFilePath(), target);
        }
    }
}

} // namespace

bool DirUtil::mkpath(const QString &path)
{
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = normalized.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    bool allEmpty = true;
    for (const QString &part : parts) {
        if (!part.isEmpty()) {
            allEmpty = false;
            break;
        }
    }
    // An empty path, or one of slashes only, names nothing to create.
    if (allEmpty)
        return false;

    // The path is rooted with or without a leading slash, but the base differs: "/data/x" has an
    // empty first part and the base "/", so data may be created, while "data/x" has the base
    // "/data", which must exist.
    const QString base = QLatin1Char('/') + parts.takeFirst();
    const QDir baseDir(base);
    if (!baseDir.exists())
        return false;
    if (parts.isEmpty())
        return true;
    // Anchored at the base: a remainder that starts with "/" (as in "a//b") would
    // otherwise be taken as an absolute path.
    return baseDir.mkpath(QDir::cleanPath(base + QLatin1Char('/') + parts.join(QLatin1Char('/'))));
}

QString DirUtil::reposDir()
{
    QDir dir(QCoreApplication::applicationDirPath());
    // Climbs one folder at a time until the marker folder is found below the current one; the root
    // ends the search.
    for (;;) {
        if (dir.exists(QStringLiteral("devkit/cpp/ombrix")))
            return dir.absolutePath();
        if (dir.isRoot() || !dir.cdUp())
            return QString();
    }
}

void DirUtil::copy(const QString &sourcePath, const QString &destinationPath)
{
    if (!QDir(sourcePath).exists())
        return;
    if (!QFileInfo::exists(destinationPath))
        QDir().mkdir(destinationPath);
    // canonicalFilePath() is empty for a missing path, so the folder has to be created first;
    // otherwise copyTree() could not recognise the destination inside the source and would descend
    // into it.
    copyTree(sourcePath, destinationPath, QFileInfo(destinationPath).canonicalFilePath());
}

qint64 DirUtil::totalSizeOfAllFilesInDirectory(const QString &path)
{
    qint64 total = 0;
    QDirIterator it(path, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // A link to a folder adds nothing, while a link to a file adds the size of its target.
        if (isRealDir(entry))
            total += totalSizeOfAllFilesInDirectory(entry.absoluteFilePath());
        else if (entry.isFile())
            total += entry.size();
    }
    return total;
}

void DirUtil::deleteEmptyDirsRecursively(const QDir &dir)
{
    const QFileInfoList subDirs = dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &subDir : subDirs) {
        if (isRealDir(subDir))
            deleteEmptyDirsRecursively(QDir(subDir.absoluteFilePath()));
    }
    // Tested after the subfolders are handled, so a chain of otherwise empty folders vanishes from
    // the innermost outwards. Hidden and system entries count as content and keep their folder.
    if (dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QDir().rmdir(dir.absolutePath());
}
