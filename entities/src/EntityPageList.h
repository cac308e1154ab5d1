#pragma once

#include "EntityPage.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The pages of a paginated last-modified map, in id order.
class EntityPageList : public QList<EntityPage>
{
public:
    EntityPageList() = default;
    explicit EntityPageList(const QList<EntityPage> &pages) : QList<EntityPage>(pages) {}

    // SHA-1 over the checksums of all pages, in order (20 raw bytes).
    QByteArray calculateChecksum() const;

    QString toString() const;
};
