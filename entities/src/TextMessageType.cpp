/*
 * Converts message types from numbers and to fixed names or translated texts, all from one table.
 * A number or value without a row is logged, and the functions still return something usable
 * instead of failing.
 */
#include "TextMessageType.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// There is no Vietnamese column, so Vietnamese shows the English text.
constexpr Tr::LanguageId kLanguages[] = {Tr::English, Tr::German, Tr::Spanish, Tr::French, Tr::Hungarian,
                                         Tr::Romanian, Tr::Russian, Tr::Turkish, Tr::Ukrainian, Tr::Chinese};

// The texts follow the order of kLanguages, so the two have to change together: in the Issue row
// the second text, "Aufgabe", is the German one.
constexpr EnumDisplayNameEntry<TextMessageType::Value, std::size(kLanguages)> kNames[] = {
    {TextMessageType::Regular, "Regular", {"Regular Message", "Normale Nachricht", "Mensaje normal", "Message normal", "Normál üzenet", "Mesaj obișnuit", "Обычное сообщение", "Normal mesaj", "Звичайне повідомлення", "普通消息"}},
    {TextMessageType::Issue, "Issue", {"Issue", "Aufgabe", "Incidencia", "Ticket", "Feladat", "Sarcină", "Задача", "Görev", "Задача", "问题"}},
    {TextMessageType::Meeting, "Meeting", {"Meeting Agenda", "Besprechungsagenda", "Agenda de reunión", "Ordre du jour de la réunion", "Megbeszélés napirendje", "Agenda întâlnirii", "Повестка встречи", "Toplantı gündemi", "Порядок денний зустрічі", "会议议程"}},
};

} // namespace

TextMessageType TextMessageType::fromInt(int value)
{
    // 256 finds the Issue row; 1 has none, so it is logged and the message counts as Regular.
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    return Regular;
}

QString TextMessageType::name() const
{
    // The name is the same in every interface language; displayName() gives the translated text.
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString TextMessageType::displayName() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return enum_name_table::displayName(*entry, kLanguages);
    // For a value without a row, name() writes the log entry and supplies the number as text.
    return name();
}

const FlatSet<TextMessageType> &TextMessageType::all()
{
    // Made once from the table, on the first call, and shared by all later callers.
    static const FlatSet<TextMessageType> values(enum_name_table::values<TextMessageType>(kNames));
    return values;
}
