/*
 * Converts room list sections between their number, a fixed English name and a text for display.
 * Numbers are checked before they become a section, and both text methods have a fallback for a
 * value outside the enum.
 */
#include "RoomSection.h"

#include "internationalization/Tr.h"

#include <QDebug>

// The result of the checked overload is ignored on purpose: on failure it leaves the section
// untouched, so the default Pinned is returned.
RoomSection RoomSection::fromInt(int intValue)
{
    RoomSection section;
    fromInt(intValue, &section);
    return section;
}

bool RoomSection::fromInt(int intValue, RoomSection *section)
{
    // The range test relies on the enum being contiguous with Pinned lowest and Archived highest:
    // -1 and 4 are rejected, 0 to 3 pass. A section added after Archived needs this bound moved.
    if (intValue < Pinned || intValue > Archived) {
        qCritical().noquote() << "Unexpected value:" << intValue;
        return false;
    }
    *section = RoomSection(Value(intValue));
    return true;
}

// Built on the first call and shared afterwards. A new section must be added here as well, or code
// that walks this set will miss it.
const FlatSet<RoomSection> &RoomSection::all()
{
    static const FlatSet<RoomSection> sections{Pinned, Private, Group, Archived};
    return sections;
}

QString RoomSection::name() const
{
    switch (m_value) {
    case Pinned:
        return QStringLiteral("Pinned");
    case Private:
        return QStringLiteral("Private");
    case Group:
        return QStringLiteral("Group");
    case Archived:
        return QStringLiteral("Archived");
    }
    // Reached only when the stored value matches no enumerator; the number itself then serves as
    // the name, such as "7".
    qCritical().noquote() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString RoomSection::displayName() const
{
    switch (m_value) {
    case Pinned:
        return Tr({{Tr::German, "Fixiert"}, {Tr::English, "Pinned"}, {Tr::Spanish, "Fijadas"}, {Tr::French, "Épinglées"},
                   {Tr::Hungarian, "Kitűzött"}, {Tr::Romanian, "Fixate"}, {Tr::Russian, "Закреплённые"},
                   {Tr::Turkish, "Sabitlenmiş"}, {Tr::Ukrainian, "Закріплені"}, {Tr::Chinese, "置顶"}})
            .text();
    case Private:
        return Tr({{Tr::German, "Privat"}, {Tr::English, "Private"}, {Tr::Spanish, "Privadas"}, {Tr::French, "Privées"},
                   {Tr::Hungarian, "Privát"}, {Tr::Romanian, "Private"}, {Tr::Russian, "Личные"}, {Tr::Turkish, "Özel"},
                   {Tr::Ukrainian, "Особисті"}, {Tr::Chinese, "私聊"}})
            .text();
    case Group:
        return Tr({{Tr::German, "Gruppen"}, {Tr::English, "Group"}, {Tr::Spanish, "Grupos"}, {Tr::French, "Groupes"},
                   {Tr::Hungarian, "Csoportok"}, {Tr::Romanian, "Grupuri"}, {Tr::Russian, "Группы"}, {Tr::Turkish, "Gruplar"},
                   {Tr::Ukrainian, "Групи"}, {Tr::Chinese, "群组"}})
            .text();
    case Archived:
        return Tr({{Tr::German, "Archived"}, {Tr::English, "Archived"}, {Tr::Spanish, "Archivadas"}, {Tr::French, "Archivées"},
                   {Tr::Hungarian, "Archivált"}, {Tr::Romanian, "Arhivate"}, {Tr::Russian, "Архив"}, {Tr::Turkish, "Arşivlenmiş"},
                   {Tr::Ukrainian, "Архів"}, {Tr::Chinese, "已归档"}})
            .text();
    }
    // An unlisted value ends here and takes the fallback of name(), which also logs it.
    return name();
}
