/*
 * Empties a folder tree from the leaves up and turns each outcome into a line of HTML.
 * recursiveDelete calls itself for a real subfolder before removing it, so a folder is removed
 * only after its listed contents have been tried. Each result goes to the caller's callback at
 * once, on the calling thread, as a successLine or a failureLine; both end in the coloured word
 * from resultText.
 */
#include "CacheFolderDeleter.h"

#include "internationalization/TrCommon.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

QString resultText(bool isDeleted)
{
    return QStringLiteral("<b><font color=%1>%2</font>")
        .arg(isDeleted ? QStringLiteral("#77dd77") : QStringLiteral("#ff6961"),
             isDeleted ? TrCommon::ok() : QStringLiteral("failed"));
}

} // namespace

QString CacheFolderDeleter::startLine()
{
    return QStringLiteral("<b>Starting delete cache files from profile's folders:</b></br>");
}

QString CacheFolderDeleter::successLine(const QString &entryPath)
{
    return QStringLiteral("%1...%2").arg(entryPath.toHtmlEscaped(), resultText(true));
}

QString CacheFolderDeleter::failureLine(const QString &containingFolderPath)
{
    // The path is percent-encoded for the address and then HTML-escaped for the attribute, while
    // the visible text is only escaped and stays readable.
    const QString address = QUrl::fromLocalFile(containingFolderPath).toString(QUrl::FullyEncoded);
    const QString link =
        QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), containingFolderPath.toHtmlEscaped());
    return QStringLiteral("%1...%2").arg(link, resultText(false));
}

void CacheFolderDeleter::recursiveDelete(const QString &folderPath, const LogLine &log)
{
    QDirIterator it(folderPath, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        bool isDeleted = false;
        if (info.isDir() && !info.isSymLink()) {
            recursiveDelete(path, log);
            // rmdir removes only an empty folder, so a hidden file or a failed deletion inside
            // makes it fail too.
            isDeleted = QDir().rmdir(path);
        } else {
            // A link goes as a file; its target is not touched.
            isDeleted = QFile::remove(path);
        }
        log(isDeleted ? successLine(path) : failureLine(info.absolutePath()));
    }
}
