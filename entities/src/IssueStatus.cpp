/*
 * Converts issue statuses between their numbers, fixed names and translated texts. One table,
 * kEntries, feeds all of it: fromInt() searches it by number, name() and displayName() by the held
 * value, and all() takes its set from it. A status missing from the table is therefore rejected by
 * fromInt().
 */
#include "IssueStatus.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// Spanish, French, Romanian and Chinese show the English text.
constexpr Tr::LanguageId kLanguages[] = {Tr::English, Tr::German, Tr::Hungarian, Tr::Russian, Tr::Turkish, Tr::Ukrainian};

// The texts in the inner braces stand in the order of kLanguages, so the third is the Hungarian
// one. A new language needs its text at the same place in every row.
constexpr EnumDisplayNameEntry<IssueStatus::Value, std::size(kLanguages)> kEntries[] = {
    {IssueStatus::Backlog, "Backlog", {"Backlog", "Backlog", "Várólista", "Бэклог", "Bekleyen İşler", "Беклог"}},
    {IssueStatus::ToDo, "ToDo", {"To Do", "Zu erledigen", "Teendő", "К выполнению", "Yapılacak", "До виконання"}},
    {IssueStatus::InProgress, "InProgress", {"In Progress", "In Bearbeitung", "Folyamatban", "В работе", "Devam Ediyor", "В роботі"}},
    {IssueStatus::ToVerify, "ToVerify", {"To Verify", "Zu prüfen", "Ellenőrzésre vár", "На проверке", "Doğrulanacak", "На перевірці"}},
    {IssueStatus::Done, "Done", {"Done", "Erledigt", "Kész", "Готово", "Tamamlandı", "Готово"}},
    {IssueStatus::Declined, "Declined", {"Declined", "Abgelehnt", "Elutasítva", "Отклонено", "Reddedildi", "Відхилено"}},
};

} // namespace

// Falls back to Backlog for an unknown number; fromInt(6) logs and gives Backlog. Use the other
// overload to tell that case from a real Backlog.
IssueStatus IssueStatus::fromInt(int value)
{
    IssueStatus result;
    if (!fromInt(value, &result))
        return Backlog;
    return result;
}

// On failure *result keeps its old value.
bool IssueStatus::fromInt(int value, IssueStatus *result)
{
    const auto *entry = enum_name_table::find(kEntries, value);
    if (!entry) {
        qCritical() << "Unexpected value:" << value;
        return false;
    }
    *result = entry->value;
    return true;
}

QString IssueStatus::name() const
{
    if (const auto *entry = enum_name_table::find(kEntries, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

// A value without a table row ends in name(), which logs it and returns its number as text.
QString IssueStatus::displayName() const
{
    if (const auto *entry = enum_name_table::find(kEntries, m_value))
        return enum_name_table::displayName(*entry, kLanguages);
    return name();
}

const FlatSet<IssueStatus> &IssueStatus::all()
{
    static const FlatSet<IssueStatus> retVal(enum_name_table::values<IssueStatus>(kEntries));
    return retVal;
}
