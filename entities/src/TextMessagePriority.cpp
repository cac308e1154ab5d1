/*
 * Converts issue priorities from numbers and to stable names or translated texts. Everything goes
 * through one table: fromInt() and name() use its number and name, displayName() its language
 * columns, and all() its values.
 */
#include "TextMessagePriority.h"

#include "EnumNameTable.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <QDebug>

namespace {

// Spanish, French, Romanian, Vietnamese and Chinese show the English text, as does German for Critical.
constexpr Tr::LanguageId kLanguages[] = {Tr::English, Tr::German, Tr::Hungarian, Tr::Russian, Tr::Turkish, Tr::Ukrainian};

// The texts of a row stand in the order of kLanguages, so a language added there needs its text at
// the same position in every row. In the High row the third text, "Magas", belongs to the third
// language, Hungarian.
constexpr EnumDisplayNameEntry<TextMessagePriority::Value, std::size(kLanguages)> kNames[] = {
    {TextMessagePriority::Blocker, "Blocker", {"Blocker", "Blockierend", "Blokkoló", "Блокирующий", "Engelleyici", "Блокуючий"}},
    {TextMessagePriority::Critical, "Critical", {"Critical", nullptr, "Kritikus", "Критический", "Kritik", "Критичний"}},
    {TextMessagePriority::High, "High", {"High", "Hoch", "Magas", "Высокий", "Yüksek", "Високий"}},
    {TextMessagePriority::Normal, "Normal", {"Normal", "Normal", "Normál", "Обычный", "Normal", "Звичайний"}},
    {TextMessagePriority::Low, "Low", {"Low", "Niedrig", "Alacsony", "Низкий", "Düşük", "Низький"}},
    {TextMessagePriority::Trivial, "Trivial", {"Trivial", "Unwesentlich", "Jelentéktelen", "Незначительный", "Önemsiz", "Незначний"}},
};

} // namespace

TextMessagePriority TextMessagePriority::fromInt(int value)
{
    // 2 finds the High row; 6 or -1 has none, so it is logged and becomes Normal, the same value a
    // default-constructed priority has.
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    return Normal;
}

QString TextMessagePriority::name() const
{
    // The name is independent of the interface language, which makes it fit for logs, unlike
    // displayName().
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString TextMessagePriority::displayName() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return enum_name_table::displayName(*entry, kLanguages);
    // Reached only when the value has no row; name() then logs it and returns the number as text.
    return name();
}

const QList<TextMessagePriority> &TextMessagePriority::all()
{
    // Filled once, on the first call; later calls return the same list.
    static const QList<TextMessagePriority> values = enum_name_table::values<TextMessagePriority>(kNames);
    return values;
}

QString TextMessagePriority::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_value", name());
    return helper.toString();
}
