#pragma once

#include <QList>
#include <QMultiMap>
#include <QString>

// Round-trip time lists that the server reports per user id; one id may carry several lists.
class PingTimes : public QMultiMap<qint64, QList<qint16>>
{
public:
    PingTimes() = default;

    QString toString() const;
};
