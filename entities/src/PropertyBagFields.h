#pragma once

#include "prime/FlatSet.h"
#include "serialization/ArgMap.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstddef>

// Describes a property bag as one table of (key, member, codec) rows; the table writes every
// key into an ArgMap and reads every key back with the member's default for a key that is
// missing or holds another type.
namespace property_bag {

struct BoolCodec
{
    static void write(ArgMap *map, short key, bool value) { map->insertBool(key, value); }
    static void append(ArgList *list, bool value) { list->appendBool(value); }
    static bool read(const ArgMap &map, short key, bool defaultValue) { return map.getBool(key, defaultValue); }
};

struct Int64Codec
{
    static void write(ArgMap *map, short key, qint64 value) { map->insertInt64(key, value); }
    static void append(ArgList *list, qint64 value) { list->appendInt64(value); }
    static qint64 read(const ArgMap &map, short key, qint64 defaultValue) { return map.getInt64(key, defaultValue); }
};

struct StringCodec
{
    static void write(ArgMap *map, short key, const QString &value) { map->insertString(key, value); }
    static void append(ArgList *list, const QString &value) { list->appendString(value); }
    static QString read(const ArgMap &map, short key, const QString &defaultValue)
    {
        return map.getString(key, defaultValue);
    }
};

struct StringListCodec
{
    static void write(ArgMap *map, short key, const QList<QString> &value) { map->insertStringList(key, value); }
    static void append(ArgList *list, const QList<QString> &value) { list->appendStringList(value); }
    static QList<QString> read(const ArgMap &map, short key, const QList<QString> &defaultValue)
    {
        return map.getStringList(key, defaultValue);
    }
};

struct ByteArrayCodec
{
    static void write(ArgMap *map, short key, const QByteArray &value) { map->insertByteArray(key, value); }
    static void append(ArgList *list, const QByteArray &value) { list->appendByteArray(value); }
    static QByteArray read(const ArgMap &map, short key, const QByteArray &defaultValue)
    {
        return map.getByteArray(key, defaultValue);
    }
};

// A set of ids stored as an Int64List; read back sorted and without repeats.
struct Int64SetCodec
{
    static void write(ArgMap *map, short key, const FlatSet<qint64> &value)
    {
        map->insertInt64List(key, value.values());
    }
    static void append(ArgList *list, const FlatSet<qint64> &value) { list->appendInt64List(value.values()); }
    static FlatSet<qint64> read(const ArgMap &map, short key, const FlatSet<qint64> &defaultValue)
    {
        return FlatSet<qint64>(map.getInt64List(key, defaultValue.values()));
    }
};

// An enumeration wrapper stored as its Int8 number; RawDefault stands in for a missing key
// and goes through fromInt like a stored number.
template <typename Enum, int RawDefault>
struct Int8EnumCodec
{
    static void write(ArgMap *map, short key, const Enum &value)
    {
        map->insertInt8(key, static_cast<signed char>(value.value()));
    }
    static void append(ArgList *list, const Enum &value) { list->appendInt8(static_cast<signed char>(value.value())); }
    static Enum read(const ArgMap &map, short key, const Enum &)
    {
        return Enum::fromInt(int(map.getInt8(key, static_cast<signed char>(RawDefault))));
    }
};

// A value with its own byte form (toByteArray / static fromByteArray), stored as a ByteArray;
// a missing key reads as the value of empty bytes.
template <typename T>
struct ByteFormCodec
{
    static void write(ArgMap *map, short key, const T &value) { map->insertByteArray(key, value.toByteArray()); }
    static void append(ArgList *list, const T &value) { list->appendByteArray(value.toByteArray()); }
    static T read(const ArgMap &map, short key, const T &)
    {
        return T::fromByteArray(map.getByteArray(key, QByteArray()));
    }
};

// A date stored as its Julian day number, -1 for an invalid date.
struct JulianDateCodec
{
    static void write(ArgMap *map, short key, const QDate &value)
    {
        map->insertInt32(key, value.isValid() ? int(value.toJulianDay()) : -1);
    }
    static void append(ArgList *list, const QDate &value)
    {
        list->appendInt32(value.isValid() ? int(value.toJulianDay()) : -1);
    }
    static QDate read(const ArgMap &map, short key, const QDate &)
    {
        const int julianDay = map.getInt32(key, -1);
        return julianDay == -1 ? QDate() : QDate::fromJulianDay(julianDay);
    }
};

template <short Key, auto Member, typename Codec>
struct Field
{
    static constexpr short key = Key;

    template <typename Bag>
    static void write(const Bag &bag, ArgMap *map)
    {
        Codec::write(map, Key, bag.*Member);
    }
    template <typename Bag>
    static void read(const ArgMap &map, Bag *bag)
    {
        bag->*Member = Codec::read(map, Key, bag->*Member);
    }
    // The map entry's byte form: the key as an Int16 element, then the one-element list of
    // the value as a ByteArray element; value is scratch space, left empty.
    template <typename Bag>
    static void appendEntry(const Bag &bag, ArgList *entries, ArgList *value)
    {
        Codec::append(value, bag.*Member);
        entries->appendInt16(Key);
        entries->appendByteArray(value->data());
        value->removeLast();
    }
};

template <typename... Fields>
struct Table
{
    template <typename Bag>
    static ArgMap toArgMap(const Bag &bag)
    {
        ArgMap map;
        (Fields::write(bag, &map), ...);
        return map;
    }
    template <typename Bag>
    static void read(const ArgMap &map, Bag *bag)
    {
        (Fields::read(map, bag), ...);
    }
    // The bytes of toArgMap(bag).toByteArray(), written straight, without a map or a list
    // per value. The map writes its keys in ascending order, so the table must list them so.
    template <typename Bag>
    static QByteArray toByteArray(const Bag &bag)
    {
        static_assert(keysAscend(), "a table written straight lists its keys in ascending order");
        ArgList entries;
        ArgList value;
        (Fields::appendEntry(bag, &entries, &value), ...);
        return entries.data();
    }

private:
    static constexpr bool keysAscend()
    {
        constexpr short keys[] = {Fields::key...};
        for (std::size_t i = 1; i < sizeof...(Fields); ++i) {
            if (keys[i - 1] >= keys[i])
                return false;
        }
        return true;
    }
};

} // namespace property_bag
