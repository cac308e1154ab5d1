/*
 * Holds two id bounds and a null flag that the two-argument constructor clears. There are no
 * setters, so a range changes only by assignment.
 */
#pragma once

#include <QString>

// An inclusive range of entity ids.
class EntityIdRange
{
public:
    EntityIdRange() = default;
    // The bounds are neither checked nor swapped: with 9 and 3, isInRange is false for every id.
    EntityIdRange(long long minEntityId, long long maxEntityId)
        : m_isNull(false)
        , m_minEntityId(minEntityId)
        , m_maxEntityId(maxEntityId)
    {
    }

    bool isNull() const { return m_isNull; }
    long long minEntityId() const { return m_minEntityId; }
    long long maxEntityId() const { return m_maxEntityId; }

    // Both bounds included; the null flag is not consulted.
    bool isInRange(long long entityId) const { return m_minEntityId <= entityId && entityId <= m_maxEntityId; }

    friend bool operator==(const EntityIdRange &a, const EntityIdRange &b)
    {
        // The flag counts too, so a null range differs from an explicit 0..0.
        return a.m_isNull == b.m_isNull && a.m_minEntityId == b.m_minEntityId && a.m_maxEntityId == b.m_maxEntityId;
    }
    friend bool operator!=(const EntityIdRange &a, const EntityIdRange &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isNull = true;
    long long m_minEntityId = 0;
    long long m_maxEntityId = 0;
};
