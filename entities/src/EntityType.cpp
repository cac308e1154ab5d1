/*
 * Converts entity kinds between number, value and name, with kNames as the single source. A new
 * enumerator therefore needs a row there, or fromInt rejects its number and all() omits it.
 */
#include "EntityType.h"

#include "EnumNameTable.h"

#include "prime/StringUtil.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<EntityType::Value> kNames[] = {
    {EntityType::Unknown, "Unknown"},
    {EntityType::User, "User"},
    {EntityType::Room, "Room"},
    {EntityType::TextMessage, "TextMessage"},
    {EntityType::Attachment, "Attachment"},
    {EntityType::LocalDataItem, "LocalDataItem"},
};

} // namespace

EntityType EntityType::fromInt(int value)
{
    EntityType result;
    // The result is ignored on purpose: a failed conversion leaves the default, so 4 is logged and
    // comes back as Unknown.
    fromInt(value, &result);
    return result;
}

bool EntityType::fromInt(int value, EntityType *entityType)
{
    const auto *entry = enum_name_table::find(kNames, value);
    if (!entry) {
        qCritical() << "Unexpected value:" << value;
        // The target keeps its previous value on this path.
        return false;
    }
    *entityType = entry->value;
    return true;
}

QString EntityType::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

QString EntityType::displayName() const
{
    return StringUtil::splitCamelCase(name()).join(QLatin1Char(' '));
}

const QList<EntityType> &EntityType::all()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const QList<EntityType> retVal = enum_name_table::values<EntityType>(kNames);
    return retVal;
}
