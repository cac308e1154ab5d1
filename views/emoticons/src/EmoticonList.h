#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Emoticon;
class EmoticonCategory;

// The process-wide emoticon set: built once on first use, read-only afterwards, so any
// thread may read it. Look-ups compare case-sensitively; returned pointers and references
// stay valid until the process ends.
class EmoticonList
{
public:
    virtual ~EmoticonList() = default;

    // The regular expression source finding an emoticon image tag of the older format.
    virtual const QString &htmlTagPattern() const = 0;
    virtual const Emoticon *emoticonByUnicodeCharacter(const QString &text) const = 0;
    virtual const Emoticon *emoticonBySign(const QString &sign) const = 0;
    virtual const Emoticon *emoticonByHtmlTag(const QString &tag) const = 0;
    virtual QStringList categoryNames() const = 0;
    virtual const EmoticonCategory *findCategoryByName(const QString &name) const = 0;
    // A shared empty list for an unknown name.
    virtual const QList<const Emoticon *> &emoticonsByCategory(const QString &name) const = 0;
    // By ascending order of their sign information.
    virtual const QList<const Emoticon *> &emoticonsWithSigns() const = 0;
    virtual const QList<const Emoticon *> &emoticonsAll() const = 0;

    static EmoticonList *instance();
};
