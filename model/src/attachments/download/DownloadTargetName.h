#pragma once

#include <QString>

// File names that come from other users become base names inside the download folder:
// no folder separators, no "." or "..", no control characters.
class DownloadTargetName
{
public:
    DownloadTargetName() = delete;

    static bool isSafe(const QString &fileName);
    // The name with unsafe characters replaced by "_"; "download" when nothing usable is left.
    static QString sanitized(const QString &fileName);
    // The sanitized name inside the folder.
    static QString filePathName(const QString &downloadFolder, const QString &fileName);
};
