/*
 * Builds the process list by walking the numeric folders of a proc tree and taking a name from the
 * first line of each status file. The names keep the order of the directory listing, and equal
 * names stay in the list.
 */
#include "impl/OsInfoFetcher.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSysInfo>

namespace system_info_kit_impl {

OsInfo OsInfoFetcher::fetch(const QString &procPath)
{
    QList<QString> processNames;
    const QStringList entries =
        QDir(procPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries) {
        bool isNumber = false;
        // The conversion serves as a filter: "1234" passes, "self" does not.
        entry.toInt(&isNumber, 10);
        if (!isNumber)
            continue;
        const QString path = procPath + QLatin1Char('/') + entry + QStringLiteral("/status");
        QFile file(path);
        // A process can end between the listing and this open, so a failure drops one entry and
        // not the whole list.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qCritical().noquote() << QStringLiteral("Error open ") + path;
            continue;
        }
        QString name;
        if (!parseProcessName(file.readAll(), &name)) {
            qCritical().noquote() << QStringLiteral("Error read 'Name:' line in ") + path;
            continue;
        }
        processNames.append(name);
    }
    return OsInfo(QSysInfo::prettyProductName(), processNames);
}

bool OsInfoFetcher::parseProcessName(const QByteArray &statusText, QString *name)
{
    const qsizetype lineFeed = statusText.indexOf('\n');
    const QByteArray firstLine = lineFeed >= 0 ? statusText.left(lineFeed) : statusText;
    if (!firstLine.contains("Name"))
        return false;
    // "Name:\tbash" splits into "Name" and "\tbash"; simplified() then drops the tab.
    const QList<QByteArray> pieces = firstLine.split(':');
    if (pieces.size() < 2)
        return false;
    *name = QString::fromUtf8(pieces.at(1)).simplified();
    return true;
}

} // namespace system_info_kit_impl
