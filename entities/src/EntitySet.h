#pragma once

#include "EntitySetAlgorithms.h"

#include "prime/FlatSet.h"

#include <QList>

#include <concepts>

// The common base of the entity sets (RoomSet, AttachmentSet, TextMessageSet, ...): one
// list ascending by primary key (EntityPrimaryKey<Entity>), searched by binary search,
// grown by a sorted insert in which a later entity replaces the stored one. Derived sets
// add their named look-ups (findByRoomId, ...) on top of the protected helpers.
template <typename Entity>
class EntitySet
{
public:
    using Key = EntityPrimaryKeyType<Entity>;
    using const_iterator = typename QList<Entity>::const_iterator;

    EntitySet() = default;
    explicit EntitySet(const QList<Entity> &entities) : m_entities(entities)
    {
        EntitySetAlgorithms::sortByPrimaryKeyAndRemoveDuplicates(&m_entities);
    }

    void insert(const Entity &entity) { EntitySetAlgorithms::sortedInsert(&m_entities, entity); }

    // A copy of the entry, or the null entity.
    Entity findByPrimaryKey(const Key &key) const
    {
        return EntitySetAlgorithms::findByPrimaryKey(m_entities, key);
    }
    bool containsPrimaryKey(const Key &key) const
    {
        const qsizetype index = EntitySetAlgorithms::lowerBound(m_entities, key);
        return index < m_entities.size() && EntityPrimaryKey<Entity>::of(m_entities.at(index)) == key;
    }
    bool removeByPrimaryKey(const Key &key) { return EntitySetAlgorithms::removeByPrimaryKey(&m_entities, key); }

    // The keys of all entries, ascending (sets keyed by one id only).
    FlatSet<long long> primaryKeys() const
        requires std::same_as<Key, long long>
    {
        QList<long long> keys;
        keys.reserve(m_entities.size());
        for (const Entity &entity : m_entities)
            keys.append(EntityPrimaryKey<Entity>::of(entity));
        return FlatSet<long long>(keys); // already ascending and unique
    }

    const QList<Entity> &list() const { return m_entities; }
    qsizetype size() const { return m_entities.size(); }
    bool isEmpty() const { return m_entities.isEmpty(); }
    const Entity &at(qsizetype index) const { return m_entities.at(index); }
    const_iterator begin() const { return m_entities.cbegin(); }
    const_iterator end() const { return m_entities.cend(); }

    friend bool operator==(const EntitySet &a, const EntitySet &b) { return a.m_entities == b.m_entities; }
    friend bool operator!=(const EntitySet &a, const EntitySet &b) { return !(a == b); }

protected:
    // Entities passing the filter, in key order (no sort needed).
    template <typename Predicate>
    QList<Entity> selected(Predicate predicate) const
    {
        QList<Entity> result;
        for (const Entity &entity : m_entities) {
            if (predicate(entity))
                result.append(entity);
        }
        return result;
    }

    QList<Entity> m_entities;
};
