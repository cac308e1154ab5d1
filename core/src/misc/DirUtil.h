#pragma once

#include <QDir>
#include <QString>

// Folder helpers. The recursive walkers never follow a symbolic link to a folder, so
// a link loop cannot trap them and a copy cannot run into itself.
class DirUtil
{
public:
    DirUtil() = delete;

    // Creates the missing folders of the path below its first part, which must exist.
    static bool mkpath(const QString &path);
    // The root of the development source tree above the application's folder, or a
    // null string.
    static QString reposDir();
    // Copies the tree without hidden entries; existing files are not overwritten.
    static void copy(const QString &sourcePath, const QString &destinationPath);
    static qint64 totalSizeOfAllFilesInDirectory(const QString &path);
    // Removes the empty folders of the tree, the given folder included.
    static void deleteEmptyDirsRecursively(const QDir &dir);
};
