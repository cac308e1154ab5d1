/*
 * Checks, names and lists the markup types through a single table, so a new enumerator needs a row
 * here to be accepted by fromInt() and to appear in all().
 */
#include "TextMarkupType.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {
const EnumNameEntry<TextMarkupType::Value> kNames[] = {
    {TextMarkupType::TextPlain, "TextPlain"},
    {TextMarkupType::TextHtml, "TextHtml"},
    {TextMarkupType::TextMarkdown, "TextMarkdown"},
    {TextMarkupType::TextCode, "TextCode"},
    {TextMarkupType::TextLatex, "TextLatex"},
};
} // namespace

TextMarkupType TextMarkupType::fromInt(int value)
{
    // 5 finds the TextLatex row; 0 or 6 has no row, so it is logged and becomes TextPlain.
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    return TextPlain;
}

QString TextMarkupType::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

const QList<TextMarkupType> &TextMarkupType::all()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<TextMarkupType> values = enum_name_table::values<TextMarkupType>(kNames);
    return values;
}
