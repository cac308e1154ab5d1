#pragma once

#include "opts/OrderedMap.h"

#include <QString>

// The values of one settings-tree node: text under text keys, in insertion order.
class OptsValues : public OrderedMap<QString, QString>
{
public:
    // Debug text; a value whose key names a password shows only its length.
    QString toString() const;

    static bool isPasswordKey(const QString &key);
    static QString maskedValue(const QString &value);
};
