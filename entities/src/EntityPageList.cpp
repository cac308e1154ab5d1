/*
 * Condenses a list of pages into a single checksum and renders the list as text.
 */
#include "EntityPageList.h"

#include <QCryptographicHash>
#include <QStringList>

QByteArray EntityPageList::calculateChecksum() const
{
    // Only the page checksums are hashed, not the bounds. An empty list gives the SHA-1 of no
    // data, which is still 20 bytes.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const EntityPage &page : *this)
        hash.addData(page.checksum());
    return hash.result();
}

QString EntityPageList::toString() const
{
    QStringList items;
    items.reserve(size());
    for (const EntityPage &page : *this) {
        items.append(QLatin1Char('{') + QString::number(page.minEntityId()) + QLatin1Char('-')
                     + QString::number(page.maxEntityId()) + QLatin1Char(':')
                     + QString::fromLatin1(page.checksum().toHex()) + QLatin1Char('}'));
    }
    return QStringLiteral("EntityPageList[") + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
