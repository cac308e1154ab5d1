#include "TextMessagePriority.h"

#include "EnumNameTable.h"
#include "internationalization/Tr.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <QDebug>

namespace {
const EnumNameEntry<TextMessagePriority::Value> kNames[] = {
    {TextMessagePriority::Blocker, "Blocker"},
    {TextMessagePriority::Critical, "Critical"},
    {TextMessagePriority::High, "High"},
    {TextMessagePriority::Normal, "Normal"},
    {TextMessagePriority::Low, "Low"},
    {TextMessagePriority::Trivial, "Trivial"},
};
} // namespace

TextMessagePriority TextMessagePriority::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    return Normal;
}

QString TextMessagePriority::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString TextMessagePriority::displayName() const
{
    switch (m_value) {
    case Blocker:
        return Tr({{Tr::German, QString::fromUtf8("Blockierend")},
                   {Tr::English, QString::fromUtf8("Blocker")},
                   {Tr::Hungarian, QString::fromUtf8("Blokkoló")},
                   {Tr::Russian, QString::fromUtf8("Блокирующий")},
                   {Tr::Turkish, QString::fromUtf8("Engelleyici")},
                   {Tr::Ukrainian, QString::fromUtf8("Блокуючий")}})
            .text();
    case Critical:
        return Tr({{Tr::German, QString()},
                   {Tr::English, QString::fromUtf8("Critical")},
                   {Tr::Hungarian, QString::fromUtf8("Kritikus")},
                   {Tr::Russian, QString::fromUtf8("Критический")},
                   {Tr::Turkish, QString::fromUtf8("Kritik")},
                   {Tr::Ukrainian, QString::fromUtf8("Критичний")}})
            .text();
    case High:
        return Tr({{Tr::German, QString::fromUtf8("Hoch")},
                   {Tr::English, QString::fromUtf8("High")},
                   {Tr::Hungarian, QString::fromUtf8("Magas")},
                   {Tr::Russian, QString::fromUtf8("Высокий")},
                   {Tr::Turkish, QString::fromUtf8("Yüksek")},
                   {Tr::Ukrainian, QString::fromUtf8("Високий")}})
            .text();
    case Normal:
        return Tr({{Tr::German, QString::fromUtf8("Normal")},
                   {Tr::English, QString::fromUtf8("Normal")},
                   {Tr::Hungarian, QString::fromUtf8("Normál")},
                   {Tr::Russian, QString::fromUtf8("Обычный")},
                   {Tr::Turkish, QString::fromUtf8("Normal")},
                   {Tr::Ukrainian, QString::fromUtf8("Звичайний")}})
            .text();
    case Low:
        return Tr({{Tr::German, QString::fromUtf8("Niedrig")},
                   {Tr::English, QString::fromUtf8("Low")},
                   {Tr::Hungarian, QString::fromUtf8("Alacsony")},
                   {Tr::Russian, QString::fromUtf8("Низкий")},
                   {Tr::Turkish, QString::fromUtf8("Düşük")},
                   {Tr::Ukrainian, QString::fromUtf8("Низький")}})
            .text();
    case Trivial:
        return Tr({{Tr::German, QString::fromUtf8("Unwesentlich")},
                   {Tr::English, QString::fromUtf8("Trivial")},
                   {Tr::Hungarian, QString::fromUtf8("Jelentéktelen")},
                   {Tr::Russian, QString::fromUtf8("Незначительный")},
                   {Tr::Turkish, QString::fromUtf8("Önemsiz")},
                   {Tr::Ukrainian, QString::fromUtf8("Незначний")}})
            .text();
    }
    return name();
}

const QList<TextMessagePriority> &TextMessagePriority::all()
{
    static const QList<TextMessagePriority> values = [] {
        QList<TextMessagePriority> list;
        for (const auto &entry : kNames)
            list.append(entry.value);
        return list;
    }();
    return values;
}

QString TextMessagePriority::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_value", name());
    return helper.toString();
}
