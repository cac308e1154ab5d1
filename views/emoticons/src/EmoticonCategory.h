#pragma once

#include <QList>
#include <QString>

class Emoticon;

// One category of the emoticon set, in table order.
class EmoticonCategory
{
public:
    virtual ~EmoticonCategory() = default;

    virtual const QString &name() const = 0;
    // The translated title fixed when the set was built; the name when it has none.
    virtual const QString &displayName() const = 0;
    virtual const QList<const Emoticon *> &emoticons() const = 0;
};
