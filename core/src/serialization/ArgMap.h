#pragma once

#include "serialization/ArgList.h"

#include <QMap>

#include <type_traits>

// A keyed property bag: signed 16-bit keys, each holding one typed value kept as a
// one-element ArgList. The byte form (toByteArray) is a stored and sent format.
//
// Operations per value type (see ArgValueTypes.h), e.g. for Int32 and String:
//   void insertInt32(short key, int value);
//   bool getInt32(short key, int *value) const;        // value untouched on false
//   int getInt32(short key, int defaultValue) const;
//   void insertString(short key, const QString &value);
//   bool getString(short key, QString *value) const;
//   QString getString(short key, const QString &defaultValue) const;
// A getter finds a value only when it was stored with exactly that type.
class ArgMap
{
public:
    ArgMap() = default;

    // The out-parameter forms are templates only so that a braced default such as
    // getStringList(key, {}) picks the default-value form instead of a null pointer.
#define OMBRIX_ARG_MAP_DECLARE_GET(Suffix, Type)                                                \
    template <typename P, std::enable_if_t<std::is_same_v<P, Type>, int> = 0>                  \
    bool get##Suffix(short key, P *value) const                                                \
    {                                                                                          \
        return getValue(key, value, &ArgList::get##Suffix);                                    \
    }
#define OMBRIX_ARG_MAP_DECLARE_SCALAR(Suffix, Type, ReaderName)                                 \
    void insert##Suffix(short key, Type value);                                                \
    OMBRIX_ARG_MAP_DECLARE_GET(Suffix, Type)                                                   \
    template <typename D, std::enable_if_t<std::is_convertible_v<D, Type>                      \
                                               && !std::is_pointer_v<D>                        \
                                               && !std::is_null_pointer_v<D>, int> = 0>       \
    Type get##Suffix(short key, D defaultValue) const                                          \
    {                                                                                          \
        Type value;                                                                            \
        return get##Suffix(key, &value) ? value : static_cast<Type>(defaultValue);             \
    }
#define OMBRIX_ARG_MAP_DECLARE_COMPOUND(Suffix, Type, ReaderName)                               \
    void insert##Suffix(short key, const Type &value);                                         \
    OMBRIX_ARG_MAP_DECLARE_GET(Suffix, Type)                                                   \
    Type get##Suffix(short key, const Type &defaultValue) const;
    OMBRIX_ARG_SCALAR_TYPES(OMBRIX_ARG_MAP_DECLARE_SCALAR)
    OMBRIX_ARG_COMPOUND_TYPES(OMBRIX_ARG_MAP_DECLARE_COMPOUND)
#undef OMBRIX_ARG_MAP_DECLARE_GET
#undef OMBRIX_ARG_MAP_DECLARE_SCALAR
#undef OMBRIX_ARG_MAP_DECLARE_COMPOUND

    qint64 size() const { return m_values.size(); }
    void clear() { m_values.clear(); }

    QByteArray toByteArray() const;
    // Decodes the bytes into the target; on failure the target keeps its content.
    static bool fromByteArray(const QByteArray &bytes, ArgMap *target);
    // The byte array under the key, read straight from the byte form without building a
    // map: true exactly when fromByteArray would accept the bytes and the map would hold
    // a byte array under the key (the last one where the key repeats).
    static bool findByteArray(const QByteArray &bytes, short key, QByteArray *value);

    QString toString() const;

    friend bool operator==(const ArgMap &a, const ArgMap &b) { return a.m_values == b.m_values; }
    friend bool operator!=(const ArgMap &a, const ArgMap &b) { return !(a == b); }

private:
    template <typename T>
    bool getValue(short key, T *value, bool (ArgList::*getter)(qint64, T *) const) const
    {
        const auto it = m_values.constFind(key);
        return it != m_values.cend() && ((*it).*getter)(0, value);
    }

    QMap<short, ArgList> m_values;
};
