#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// The kind of an entity. The numbers are stored in the local database; 4 is no kind.
class EntityType
{
public:
    enum Value : quint8 {
        Unknown = 0,
        User = 1,
        Room = 2,
        TextMessage = 3,
        Attachment = 5,
        LocalDataItem = 6,
    };

    EntityType() = default;
    EntityType(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static EntityType fromInt(int value);
    static bool fromInt(int value, EntityType *entityType);
    QString name() const;
    // The name cut into words: "Text Message".
    QString displayName() const;
    // All six values in table order, Unknown first.
    static const QList<EntityType> &all();

    friend bool operator==(EntityType a, EntityType b) { return a.m_value == b.m_value; }
    friend bool operator!=(EntityType a, EntityType b) { return a.m_value != b.m_value; }
    friend bool operator<(EntityType a, EntityType b) { return a.m_value < b.m_value; }

private:
    Value m_value = Unknown;
};

Q_DECLARE_METATYPE(EntityType)
