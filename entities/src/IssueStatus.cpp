#include "IssueStatus.h"

#include "internationalization/Tr.h"

#include <QDebug>

namespace {

struct Entry
{
    IssueStatus::Value value;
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
    {IssueStatus::Backlog, "Backlog", "Backlog", "Backlog", "Várólista", "Бэклог", "Bekleyen İşler", "Беклог"},
    {IssueStatus::ToDo, "ToDo", "To Do", "Zu erledigen", "Teendő", "К выполнению", "Yapılacak", "До виконання"},
    {IssueStatus::InProgress, "InProgress", "In Progress", "In Bearbeitung", "Folyamatban", "В работе", "Devam Ediyor", "В роботі"},
    {IssueStatus::ToVerify, "ToVerify", "To Verify", "Zu prüfen", "Ellenőrzésre vár", "На проверке", "Doğrulanacak", "На перевірці"},
    {IssueStatus::Done, "Done", "Done", "Erledigt", "Kész", "Готово", "Tamamlandı", "Готово"},
    {IssueStatus::Declined, "Declined", "Declined", "Abgelehnt", "Elutasítva", "Отклонено", "Reddedildi", "Відхилено"},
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

IssueStatus IssueStatus::fromInt(int value)
{
    IssueStatus result;
    if (!fromInt(value, &result))
        return Backlog;
    return result;
}

bool IssueStatus::fromInt(int value, IssueStatus *result)
{
    const Entry *entry = findEntry(value);
    if (!entry) {
        qCritical() << "Unexpected value:" << value;
        return false;
    }
    *result = entry->value;
    return true;
}

QString IssueStatus::name() const
{
    if (const Entry *entry = findEntry(m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString IssueStatus::displayName() const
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

const FlatSet<IssueStatus> &IssueStatus::all()
{
    static const FlatSet<IssueStatus> retVal = [] {
        QList<IssueStatus> values;
        for (const Entry &entry : kEntries)
            values.append(entry.value);
        return FlatSet<IssueStatus>(values);
    }();
    return retVal;
}
