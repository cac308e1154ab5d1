#pragma once

#include <QFileInfo>
#include <QList>
#include <QStringList>

class QMimeData;

// Local files and images in drag-and-drop and clipboard data.
class MimeUtil
{
public:
    MimeUtil() = delete;

    // True when a URL of the data is an existing local file or folder.
    static bool containsLocalFiles(const QMimeData *data);
    // The local paths of the URLs that exist, in URL order; folders as they are.
    static QStringList toLocalFilesPaths(const QMimeData *data);
    // The absolute paths of the files below every URL, at most maxCount per URL.
    static QStringList toLocalFilesPathsRecursively(const QMimeData *data, qint64 maxCount);
    // The files of one file or folder tree, at most maxCount of them. Links to folders
    // are not entered.
    static QList<QFileInfo> listFilesRecursively(const QFileInfo &fileInfo, qint64 maxCount);
    static bool containsImage(const QMimeData *data);
};
