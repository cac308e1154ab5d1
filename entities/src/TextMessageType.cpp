#include "TextMessageType.h"

#include "EnumNameTable.h"
#include "internationalization/Tr.h"

#include <QDebug>

namespace {
const EnumNameEntry<TextMessageType::Value> kNames[] = {
    {TextMessageType::Regular, "Regular"},
    {TextMessageType::Issue, "Issue"},
    {TextMessageType::Meeting, "Meeting"},
};
} // namespace

TextMessageType TextMessageType::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    return Regular;
}

QString TextMessageType::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString TextMessageType::displayName() const
{
    switch (m_value) {
    case Regular:
        return Tr({{Tr::German, QString::fromUtf8("Normale Nachricht")},
                   {Tr::English, QString::fromUtf8("Regular Message")},
                   {Tr::Spanish, QString::fromUtf8("Mensaje normal")},
                   {Tr::French, QString::fromUtf8("Message normal")},
                   {Tr::Hungarian, QString::fromUtf8("Normál üzenet")},
                   {Tr::Romanian, QString::fromUtf8("Mesaj obișnuit")},
                   {Tr::Russian, QString::fromUtf8("Обычное сообщение")},
                   {Tr::Turkish, QString::fromUtf8("Normal mesaj")},
                   {Tr::Ukrainian, QString::fromUtf8("Звичайне повідомлення")},
                   {Tr::Chinese, QString::fromUtf8("普通消息")}})
            .text();
    case Issue:
        return Tr({{Tr::German, QString::fromUtf8("Aufgabe")},
                   {Tr::English, QString::fromUtf8("Issue")},
                   {Tr::Spanish, QString::fromUtf8("Incidencia")},
                   {Tr::French, QString::fromUtf8("Ticket")},
                   {Tr::Hungarian, QString::fromUtf8("Feladat")},
                   {Tr::Romanian, QString::fromUtf8("Sarcină")},
                   {Tr::Russian, QString::fromUtf8("Задача")},
                   {Tr::Turkish, QString::fromUtf8("Görev")},
                   {Tr::Ukrainian, QString::fromUtf8("Задача")},
                   {Tr::Chinese, QString::fromUtf8("问题")}})
            .text();
    case Meeting:
        return Tr({{Tr::German, QString::fromUtf8("Besprechungsagenda")},
                   {Tr::English, QString::fromUtf8("Meeting Agenda")},
                   {Tr::Spanish, QString::fromUtf8("Agenda de reunión")},
                   {Tr::French, QString::fromUtf8("Ordre du jour de la réunion")},
                   {Tr::Hungarian, QString::fromUtf8("Megbeszélés napirendje")},
                   {Tr::Romanian, QString::fromUtf8("Agenda întâlnirii")},
                   {Tr::Russian, QString::fromUtf8("Повестка встречи")},
                   {Tr::Turkish, QString::fromUtf8("Toplantı gündemi")},
                   {Tr::Ukrainian, QString::fromUtf8("Порядок денний зустрічі")},
                   {Tr::Chinese, QString::fromUtf8("会议议程")}})
            .text();
    }
    return name();
}

const FlatSet<TextMessageType> &TextMessageType::all()
{
    static const FlatSet<TextMessageType> values = [] {
        QList<TextMessageType> list;
        for (const auto &entry : kNames)
            list.append(entry.value);
        return FlatSet<TextMessageType>(list);
    }();
    return values;
}
