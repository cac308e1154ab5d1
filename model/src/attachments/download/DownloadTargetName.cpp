/*
 * Turns a file name received from elsewhere into an absolute path inside the download folder:
 * filePathName joins the folder with what sanitized returns, and sanitized lets isSafe decide
 * whether its result can be used.
 */
#include "DownloadTargetName.h"

#include <QDir>

namespace {

bool isUnsafeCharacter(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
        || c.category() == QChar::Other_Format || c == QChar(0);
}

} // namespace

bool DownloadTargetName::isSafe(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == QStringLiteral(".") || fileName == QStringLiteral(".."))
        return false;
    for (const QChar c : fileName) {
        if (isUnsafeCharacter(c))
            return false;
    }
    return true;
}

QString DownloadTargetName::sanitized(const QString &fileName)
{
    QString name;
    name.reserve(fileName.size());
    for (const QChar c : fileName)
        name.append(isUnsafeCharacter(c) ? QLatin1Char('_') : c);
    // Trimming comes before the isSafe test because it can produce a reserved name: " .. " has no
    // character to replace, but trims to ".." and so becomes "download".
    name = name.trimmed();
    if (!isSafe(name))
        return QStringLiteral("download");
    return name;
}

QString DownloadTargetName::filePathName(const QString &downloadFolder, const QString &fileName)
{
    return QDir(downloadFolder).absoluteFilePath(sanitized(fileName));
}
