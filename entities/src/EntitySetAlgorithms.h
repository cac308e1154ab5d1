#pragma once

#include <QList>

#include <algorithm>
#include <utility>

// The primary key of an entity kept in an entity set. Each entity type that has a set
// specialises it next to its set class:
//   template <> struct EntityPrimaryKey<Room> {
//       static long long of(const Room &room) { return room.roomId(); }
//   };
// The key type only needs operator< and operator== (a composite key can be a std::pair).
template <typename Entity>
struct EntityPrimaryKey;

template <typename Entity>
using EntityPrimaryKeyType = decltype(EntityPrimaryKey<Entity>::of(std::declval<const Entity &>()));

// The algorithms behind every entity set: one QList ascending by primary key, no two
// entries with the same key, a later entity replacing the stored one.
namespace EntitySetAlgorithms {

template <typename Entity>
void sortByPrimaryKeyAndRemoveDuplicates(QList<Entity> *list)
{
    using Key = EntityPrimaryKey<Entity>;
    std::sort(list->begin(), list->end(),
              [](const Entity &a, const Entity &b) { return Key::of(a) < Key::of(b); });
    const auto end = std::unique(list->begin(), list->end(), [](const Entity &a, const Entity &b) {
        return Key::of(a) == Key::of(b);
    });
    list->erase(end, list->end());
}

// Index of the first entry whose key is not less than the key.
template <typename Entity, typename KeyValue>
qsizetype lowerBound(const QList<Entity> &list, const KeyValue &key)
{
    using Key = EntityPrimaryKey<Entity>;
    const auto it = std::lower_bound(list.cbegin(), list.cend(), key,
                                     [](const Entity &e, const KeyValue &k) { return Key::of(e) < k; });
    return it - list.cbegin();
}

template <typename Entity>
void sortedInsert(QList<Entity> *list, const Entity &entity)
{
    using Key = EntityPrimaryKey<Entity>;
    const auto key = Key::of(entity);
    if (list->isEmpty() || Key::of(list->last()) < key) {
        list->append(entity);
        return;
    }
    if (Key::of(list->last()) == key) {
        list->last() = entity;
        return;
    }
    const qsizetype index = lowerBound(*list, key);
    if (index < list->size() && Key::of(list->at(index)) == key)
        (*list)[index] = entity;
    else
        list->insert(index, entity);
}

// The entry with the key, or the default-constructed (null) entity.
template <typename Entity, typename KeyValue>
Entity findByPrimaryKey(const QList<Entity> &list, const KeyValue &key)
{
    const qsizetype index = lowerBound(list, key);
    if (index < list.size() && EntityPrimaryKey<Entity>::of(list.at(index)) == key)
        return list.at(index);
    return Entity();
}

// Removes the entry with the key; false when there is none.
template <typename Entity, typename KeyValue>
bool removeByPrimaryKey(QList<Entity> *list, const KeyValue &key)
{
    const qsizetype index = lowerBound(*list, key);
    if (index < list->size() && EntityPrimaryKey<Entity>::of(list->at(index)) == key) {
        list->removeAt(index);
        return true;
    }
    return false;
}

} // namespace EntitySetAlgorithms
