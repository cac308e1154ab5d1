#pragma once

#include <QString>

#include <functional>

// Empties a folder, depth first, and reports each entry as one line of HTML. Hidden
// entries are neither listed nor deleted; a link is removed as a file, so the folder it
// points to is left alone. The folder itself stays.
class CacheFolderDeleter
{
public:
    using LogLine = std::function<void(const QString &html)>;

    CacheFolderDeleter() = delete;

    static void recursiveDelete(const QString &folderPath, const LogLine &log);

    static QString startLine();
    static QString successLine(const QString &entryPath);
    static QString failureLine(const QString &containingFolderPath);
};
