/*
 * Maps issue types to and from numbers, names and display texts by looking them up in kEntries.
 * The two fromInt() overloads differ in how they report an unknown number: one returns a usable
 * default, the other a bool. Both log it, since the first calls the second.
 */
#include "IssueType.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// Spanish, French, Romanian and Chinese show the English text.
constexpr Tr::LanguageId kLanguages[] = {Tr::English, Tr::German, Tr::Hungarian, Tr::Russian, Tr::Turkish, Tr::Ukrainian};

// Each row pairs a value with its fixed name and one text per entry of kLanguages, in the same
// order. Reordering kLanguages alone would show texts in the wrong language.
constexpr EnumDisplayNameEntry<IssueType::Value, std::size(kLanguages)> kEntries[] = {
    {IssueType::Task, "Task", {"Task", "Aufgabe", "Feladat", "Задача", "Görev", "Завдання"}},
    {IssueType::Subtask, "Subtask", {"Subtask", "Unteraufgabe", "Részfeladat", "Подзадача", "Alt Görev", "Підзавдання"}},
    {IssueType::Bug, "Bug", {"Bug", "Fehler", "Hiba", "Ошибка", "Hata", "Помилка"}},
    {IssueType::Epic, "Epic", {"Epic", "Epic", "Epik", "Эпик", "Epik", "Епік"}},
    {IssueType::Story, "Story", {"Story", "Story", "Történet", "История", "Hikâye", "Історія"}},
    {IssueType::FeatureRequest, "FeatureRequest", {"Feature Request", "Funktionswunsch", "Funkciókérés", "Запрос функции", "Özellik İsteği", "Запит функції"}},
    {IssueType::MergeRequest, "MergeRequest", {"Merge Request", "Merge-Request", "Összevonási kérelem", "Запрос на слияние", "Birleştirme İsteği", "Запит на злиття"}},
};

} // namespace

// An unknown number such as 8 is logged and becomes Task.
IssueType IssueType::fromInt(int value)
{
    IssueType result;
    if (!fromInt(value, &result))
        return Task;
    return result;
}

// Writes *result only when the number is in the table; the caller's object is otherwise unchanged.
bool IssueType::fromInt(int value, IssueType *result)
{
    const auto *entry = enum_name_table::find(kEntries, value);
    if (!entry) {
        qCritical() << "Unexpected value:" << value;
        return false;
    }
    *result = entry->value;
    return true;
}

// For a value outside the table the number itself is the name, so the result is never empty.
QString IssueType::name() const
{
    if (const auto *entry = enum_name_table::find(kEntries, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString IssueType::displayName() const
{
    if (const auto *entry = enum_name_table::find(kEntries, m_value))
        return enum_name_table::displayName(*entry, kLanguages);
    return name();
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const FlatSet<IssueType> &IssueType::all()
{
    static const FlatSet<IssueType> retVal(enum_name_table::values<IssueType>(kEntries));
    return retVal;
}
