#include "IssueType.h"

#include "internationalization/Tr.h"

#include <QDebug>

namespace {

struct Entry
{
    IssueType::Value value;
    const char *name;
    // Display names; Spanish, French, Romanian and Chinese show the English text.
    const char *english;
    const char *german;
    const char *hungarian;
    const char *russian;
    const char *turkish;
    const char *ukrainian;
};

constexpr Entry kEntries[] = {
    {IssueType::Task, "Task", "Task", "Aufgabe", "Feladat", "Задача", "Görev", "Завдання"},
    {IssueType::Subtask, "Subtask", "Subtask", "Unteraufgabe", "Részfeladat", "Подзадача", "Alt Görev", "Підзавдання"},
    {IssueType::Bug, "Bug", "Bug", "Fehler", "Hiba", "Ошибка", "Hata", "Помилка"},
    {IssueType::Epic, "Epic", "Epic", "Epic", "Epik", "Эпик", "Epik", "Епік"},
    {IssueType::Story, "Story", "Story", "Story", "Történet", "История", "Hikâye", "Історія"},
    {IssueType::FeatureRequest, "FeatureRequest", "Feature Request", "Funktionswunsch", "Funkciókérés", "Запрос функции", "Özellik İsteği", "Запит функції"},
    {IssueType::MergeRequest, "MergeRequest", "Merge Request", "Merge-Request", "Összevonási kérelem", "Запрос на слияние", "Birleştirme İsteği", "Запит на злиття"},
};

const Entry *findEntry(int value)
{
    for (const Entry &entry : kEntries) {
        if (int(entry.value) == value)
            return &entry;
    }
    return nullptr;
}

} // namespace

IssueType IssueType::fromInt(int value)
{
    IssueType result;
    if (!fromInt(value, &result))
        return Task;
    return result;
}

bool IssueType::fromInt(int value, IssueType *result)
{
    const Entry *entry = findEntry(value);
    if (!entry) {
        qCritical() << "Unexpected value:" << value;
        return false;
    }
    *result = entry->value;
    return true;
}

QString IssueType::name() const
{
    if (const Entry *entry = findEntry(m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString IssueType::displayName() const
{
    const Entry *entry = findEntry(m_value);
    if (!entry)
        return name();
    const Tr tr({
        {Tr::German, QString::fromUtf8(entry->german)},
        {Tr::English, QString::fromUtf8(entry->english)},
        {Tr::Spanish, QString()},
        {Tr::French, QString()},
        {Tr::Hungarian, QString::fromUtf8(entry->hungarian)},
        {Tr::Romanian, QString()},
        {Tr::Russian, QString::fromUtf8(entry->russian)},
        {Tr::Turkish, QString::fromUtf8(entry->turkish)},
        {Tr::Ukrainian, QString::fromUtf8(entry->ukrainian)},
        {Tr::Chinese, QString()},
    });
    return tr.text();
}

const FlatSet<IssueType> &IssueType::all()
{
    static const FlatSet<IssueType> retVal = [] {
        QList<IssueType> values;
        for (const Entry &entry : kEntries)
            values.append(entry.value);
        return FlatSet<IssueType>(values);
    }();
    return retVal;
}
