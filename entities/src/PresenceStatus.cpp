/*
 * Answers every look-up from one table, kEntries, which ties a status to its name and its ten
 * display texts. fromInt() searches it by number, name() and displayName() search it by the held
 * value, and all() collects the values of its rows, so a status without a row is unknown to all
 * four. A failed search is logged and answered with a fallback; the caller gets no error.
 */
#include "PresenceStatus.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// There is no Vietnamese column, so Vietnamese shows the English text.
constexpr Tr::LanguageId kLanguages[] = {Tr::English, Tr::German, Tr::Spanish, Tr::French, Tr::Hungarian,
                                         Tr::Romanian, Tr::Russian, Tr::Turkish, Tr::Ukrainian, Tr::Chinese};

// The texts of a row stand in the order of kLanguages: German is second in both. A new language
// needs its text at the same position in each row.
constexpr EnumDisplayNameEntry<PresenceStatus::Value, std::size(kLanguages)> kEntries[] = {
    {PresenceStatus::Undefined, "Undefined", {"Undefined", "Undefiniert", "Indefinido", "Indéfini", "Nem meghatározott", "Nedefinit", "Не определено", "Tanımsız", "Не визначено", "未定义"}},
    {PresenceStatus::Offline, "Offline", {"Offline", "Offline", "Desconectado", "Hors ligne", "Offline", "Deconectat", "Не в сети", "Çevrimdışı", "Не в мережі", "离线"}},
    {PresenceStatus::Available, "Available", {"Available", "Verfügbar", "Disponible", "Disponible", "Elérhető", "Disponibil", "Доступен", "Müsait", "Доступний", "在线"}},
    {PresenceStatus::Away, "Away", {"Away", "Abwesend", "Ausente", "Absent", "Távol", "Plecat", "Отошёл", "Uzakta", "Відійшов", "离开"}},
    {PresenceStatus::BusyWorking, "BusyWorking", {"Busy Working", "Beschäftigt", "Ocupado trabajando", "Occupé à travailler", "Elfoglalt (munka)", "Ocupat cu lucrul", "Занят работой", "Meşgul (çalışıyor)", "Зайнятий роботою", "忙于工作"}},
    {PresenceStatus::Sleeping, "Sleeping", {"Sleeping", "Schläft", "Durmiendo", "Endormi", "Alszik", "Doarme", "Спит", "Uyuyor", "Спить", "睡眠中"}},
    {PresenceStatus::BusyMeeting, "BusyMeeting", {"Busy Meeting", "In einer Besprechung", "En una reunión", "En réunion", "Megbeszélésen", "În ședință", "На встрече", "Toplantıda", "На зустрічі", "会议中"}},
};

} // namespace

PresenceStatus PresenceStatus::fromInt(int intValue)
{
    if (const auto *entry = enum_name_table::find(kEntries, intValue))
        return entry->value;
    // Numbers without a row end here: 5 gives BusyWorking, but 4 is logged and gives Undefined.
    qCritical() << "Unexpected intValue:" << intValue;
    return Undefined;
}

QString PresenceStatus::name() const
{
    if (const auto *entry = enum_name_table::find(kEntries, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unhandled case:" << int(m_value);
    return QString::number(int(m_value));
}

QString PresenceStatus::displayName() const
{
    const auto *entry = enum_name_table::find(kEntries, m_value);
    if (!entry) {
        qCritical() << "Unhandled case:" << int(m_value);
        // name() searches again, fails too and logs a second line, so the text shown is the bare
        // number.
        return name();
    }
    return enum_name_table::displayName(*entry, kLanguages);
}

const FlatSet<PresenceStatus> &PresenceStatus::all()
{
    // Built from the table on the first call and then shared; the reference stays valid until the
    // program ends.
    static const FlatSet<PresenceStatus> retVal(enum_name_table::values<PresenceStatus>(kEntries));
    return retVal;
}
