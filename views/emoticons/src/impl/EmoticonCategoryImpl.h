/*
 * Collects one category's emoticons while the list is being built, in the order they are appended.
 */
#pragma once

#include "EmoticonCategory.h"

namespace emoticons_impl {

class EmoticonCategoryImpl : public EmoticonCategory
{
public:
    EmoticonCategoryImpl(const QString &name, const QString &displayName);

    const QString &name() const override { return m_name; }
    const QString &displayName() const override;
    const QList<const Emoticon *> &emoticons() const override { return m_emoticons; }

    // Not owned: the list owns its emoticons.
    void appendEmoticon(const Emoticon *emoticon) { m_emoticons.append(emoticon); }

private:
    QString m_name;
    // Null when the list has no title for the category; displayName() then falls back to the name.
    QString m_displayName;
    QList<const Emoticon *> m_emoticons;
};

} // namespace emoticons_impl
