#pragma once

#include <QDir>
#include <QString>

// Folders of the program: where its loose resources lie, and folders made on demand.
class StandardDirs
{
public:
    StandardDirs() = delete;

    static QDir resourcesDir();
    // The folder of the cleaned path, created with its parents; the fallback when it
    // cannot be created.
    static QDir ensureDir(const QString &path, const QDir &fallback);
};
