/*
 * Declares the single in-process table of emoticons behind the EmoticonList interface. Lookups by
 * Unicode text, sign, HTML tag or category hand out pointers to const, so callers read the shared
 * entries and cannot change them. The constructor is private, and instance() gives access to the
 * object.
 */
#pragma once

#include "EmoticonList.h"

namespace emoticons_impl {

class EmoticonListImpl : public EmoticonList
{
public:
    ~EmoticonListImpl() override;
    Q_DISABLE_COPY_MOVE(EmoticonListImpl)

    const QString &htmlTagPattern() const override;
    const Emoticon *emoticonByUnicodeCharacter(const QString &text) const override;
    const Emoticon *emoticonBySign(const QString &sign) const override;
    const Emoticon *emoticonByHtmlTag(const QString &tag) const override;
    QStringList categoryNames() const override;
    const EmoticonCategory *findCategoryByName(const QString &name) const override;
    // Returns a reference, so the list given for an unknown name also has to outlive the call.
    const QList<const Emoticon *> &emoticonsByCategory(const QString &name) const override;
    const QList<const Emoticon *> &emoticonsWithSigns() const override { return m_emoticonsWithSigns; }
    const QList<const Emoticon *> &emoticonsAll() const override { return m_emoticonsAll; }

    // Built on the first call, destroyed at exit.
    static EmoticonListImpl *instance();

    static bool emoticonWithSignLessThan(const Emoticon *a, const Emoticon *b);

private:
    EmoticonListImpl();

    QList<const Emoticon *> m_emoticonsAll;
    QList<const Emoticon *> m_emoticonsWithSigns;
    QList<const EmoticonCategory *> m_categories;
};

} // namespace emoticons_impl
