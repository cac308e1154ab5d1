#include "PresenceStatus.h"

#include "internationalization/Tr.h"

#include <QDebug>

namespace {

struct Entry
{
    PresenceStatus::Value value;
    const char *name;
    // Display names; there is no Vietnamese entry, so Vietnamese shows the English text.
    const char *english;
    const char *german;
    const char *spanish;
    const char *french;
    const char *hungarian;
    const char *romanian;
    const char *russian;
    const char *turkish;
    const char *ukrainian;
    const char *chinese;
};

constexpr Entry kEntries[] = {
    {PresenceStatus::Undefined, "Undefined", "Undefined", "Undefiniert", "Indefinido", "Indéfini", "Nem meghatározott", "Nedefinit", "Не определено", "Tanımsız", "Не визначено", "未定义"},
    {PresenceStatus::Offline, "Offline", "Offline", "Offline", "Desconectado", "Hors ligne", "Offline", "Deconectat", "Не в сети", "Çevrimdışı", "Не в мережі", "离线"},
    {PresenceStatus::Available, "Available", "Available", "Verfügbar", "Disponible", "Disponible", "Elérhető", "Disponibil", "Доступен", "Müsait", "Доступний", "在线"},
    {PresenceStatus::Away, "Away", "Away", "Abwesend", "Ausente", "Absent", "Távol", "Plecat", "Отошёл", "Uzakta", "Відійшов", "离开"},
    {PresenceStatus::BusyWorking, "BusyWorking", "Busy Working", "Beschäftigt", "Ocupado trabajando", "Occupé à travailler", "Elfoglalt (munka)", "Ocupat cu lucrul", "Занят работой", "Meşgul (çalışıyor)", "Зайнятий роботою", "忙于工作"},
    {PresenceStatus::Sleeping, "Sleeping", "Sleeping", "Schläft", "Durmiendo", "Endormi", "Alszik", "Doarme", "Спит", "Uyuyor", "Спить", "睡眠中"},
    {PresenceStatus::BusyMeeting, "BusyMeeting", "Busy Meeting", "In einer Besprechung", "En una reunión", "En réunion", "Megbeszélésen", "În ședință", "На встрече", "Toplantıda", "На зустрічі", "会议中"},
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

PresenceStatus PresenceStatus::fromInt(int intValue)
{
    if (const Entry *entry = findEntry(intValue))
        return entry->value;
    qCritical() << "Unexpected intValue:" << intValue;
    return Undefined;
}

QString PresenceStatus::name() const
{
    if (const Entry *entry = findEntry(m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unhandled case:" << int(m_value);
    return QString::number(int(m_value));
}

QString PresenceStatus::displayName() const
{
    const Entry *entry = findEntry(m_value);
    if (!entry) {
        qCritical() << "Unhandled case:" << int(m_value);
        return name();
    }
    const Tr tr({
        {Tr::German, QString::fromUtf8(entry->german)},
        {Tr::English, QString::fromUtf8(entry->english)},
        {Tr::Spanish, QString::fromUtf8(entry->spanish)},
        {Tr::French, QString::fromUtf8(entry->french)},
        {Tr::Hungarian, QString::fromUtf8(entry->hungarian)},
        {Tr::Romanian, QString::fromUtf8(entry->romanian)},
        {Tr::Russian, QString::fromUtf8(entry->russian)},
        {Tr::Turkish, QString::fromUtf8(entry->turkish)},
        {Tr::Ukrainian, QString::fromUtf8(entry->ukrainian)},
        {Tr::Chinese, QString::fromUtf8(entry->chinese)},
    });
    return tr.text();
}

const FlatSet<PresenceStatus> &PresenceStatus::all()
{
    static const FlatSet<PresenceStatus> retVal = [] {
        QList<PresenceStatus> values;
        for (const Entry &entry : kEntries)
            values.append(entry.value);
        return FlatSet<PresenceStatus>(values);
    }();
    return retVal;
}
