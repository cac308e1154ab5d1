#include "RoomSection.h"

#include "internationalization/Tr.h"

#include <QDebug>

RoomSection RoomSection::fromInt(int intValue)
{
    RoomSection section;
    fromInt(intValue, &section);
    return section;
}

bool RoomSection::fromInt(int intValue, RoomSection *section)
{
    if (intValue < Pinned || intValue > Archived) {
        qCritical().noquote() << "Unexpected value:" << intValue;
        return false;
    }
    *section = RoomSection(Value(intValue));
    return true;
}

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
    qCritical().noquote() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString RoomSection::displayName() const
{
    switch (m_value) {
    case Pinned:
        return Tr({{Tr::German, "Fixiert"}, {Tr::English, "Pinned"}}).text();
    case Private:
        return Tr({{Tr::German, "Privat"}, {Tr::English, "Private"}}).text();
    case Group:
        return Tr({{Tr::German, "Gruppen"}, {Tr::English, "Group"}}).text();
    case Archived:
        return Tr({{Tr::German, "Archived"}, {Tr::English, "Archived"}}).text();
    }
    return name();
}
