/*
 * Checks a link's scheme against a fixed list before the desktop gets it.
 */
#include "widgets/common/LinkOpener.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

bool LinkOpener::isAllowed(const QString &link)
{
    // A link without a scheme, such as help.html, yields an empty string and is refused.
    const QString scheme = QUrl(link).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

bool LinkOpener::open(const QString &link)
{
    if (!isAllowed(link)) {
        qWarning().noquote() << "Link with an unsupported scheme ignored:" << QUrl(link).scheme();
        return false;
    }
    return QDesktopServices::openUrl(QUrl(link));
}
