/*
 * Extracts local files and detects images in the URLs and formats of mime data. The path functions
 * skip URLs that are not local; the recursive one hands each remaining URL to
 * listFilesRecursively(), which walks folders depth-first under a file limit. Null data gives
 * false or an empty list.
 */
#include "misc/MimeUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QStringList &acceptableFormats()
{
    static const QStringList acceptableFormats = {QStringLiteral("png"), QStringLiteral("jpeg"),
                                                  QStringLiteral("jpg"), QStringLiteral("bmp")};
    return acceptableFormats;
}

} // namespace

bool MimeUtil::containsLocalFiles(const QMimeData *data)
{
    if (!data)
        return false;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
            return true;
    }
    return false;
}

QStringList MimeUtil::toLocalFilesPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data)
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo::exists(path))
            paths.append(path);
    }
    return paths;
}

QStringList MimeUtil::toLocalFilesPathsRecursively(const QMimeData *data, qint64 maxCount)
{
    QStringList paths;
    if (!data)
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        // The limit starts anew for each URL: three folders with a maxCount of 100 can give 300
        // paths.
        const QList<QFileInfo> files = listFilesRecursively(QFileInfo(url.toLocalFile()), maxCount);
        for (const QFileInfo &file : files)
            paths.append(file.absoluteFilePath());
    }
    return paths;
}

QList<QFileInfo> MimeUtil::listFilesRecursively(const QFileInfo &fileInfo, qint64 maxCount)
{
    QList<QFileInfo> files;
    if (maxCount <= 0)
        return files;
    if (fileInfo.isFile()) {
        files.append(fileInfo);
        return files;
    }
    if (!fileInfo.isDir())
        return files;

    // The iterator lists one level only; the recursion below does the descent, which lets it pass
    // on the remaining limit and skip links. Hidden entries are left out, as the filter does not
    // ask for them.
    QDirIterator it(fileInfo.absoluteFilePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // A link to a file counts as a file. Links to folders found here are skipped, since one
        // pointing at a parent would make the recursion circle.
        if (entry.isFile())
            files.append(entry);
        else if (entry.isDir() && !entry.isSymLink())
            files.append(listFilesRecursively(entry, maxCount - files.size()));
        if (files.size() >= maxCount)
            break;
    }
    return files;
}

// Tries image data first, then the image formats by mime type, then the file extension of the
// first URL.
bool MimeUtil::containsImage(const QMimeData *data)
{
    if (!data)
        return false;
    if (data->hasImage())
        return true;
    for (const QString &format : acceptableFormats()) {
        if (data->hasFormat(QStringLiteral("image/") + format))
            return true;
    }
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        static const QRegularExpression imagePathRegExp(
            QStringLiteral("^.*\\.(") + acceptableFormats().join(QLatin1Char('|')) + QStringLiteral(")$"),
            QRegularExpression::CaseInsensitiveOption);
        // Only the first URL is looked at, and only its name: "photo.JPG" matches whether or not
        // the file exists. A URL that is not local yields an empty path and cannot match.
        if (!urls.isEmpty() && imagePathRegExp.match(urls.first().toLocalFile()).hasMatch())
            return true;
    }
    return false;
}
