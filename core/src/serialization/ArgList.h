#pragma once

#include "prime/FlatSet.h"
#include "serialization/ArgType.h"
#include "serialization/ArgValueTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// An ordered list of typed elements kept in its encoded byte form: per element one
// type byte (the ArgType number) followed by the little-endian payload. The bytes are
// the wire and storage format. Elements are appended and read by index and exact
// type; outside bytes become an ArgList only through fromByteArray, which validates
// them once.
//
// Operations per value type (see ArgValueTypes.h), e.g. for Int32:
//   void appendInt32(int value);
//   bool getInt32(qint64 index, int *value) const;   // value untouched on false
class ArgList
{
public:
    // Deepest nesting of lists that decoding and the debug text accept.
    static constexpr int MaxNestingDepth = 64;

    ArgList() = default;

#define OMBRIX_ARG_DECLARE_APPEND_SCALAR(Suffix, Type, ReaderName) void append##Suffix(Type value);
#define OMBRIX_ARG_DECLARE_APPEND_COMPOUND(Suffix, Type, ReaderName) void append##Suffix(const Type &value);
#define OMBRIX_ARG_DECLARE_GET(Suffix, Type, ReaderName) bool get##Suffix(qint64 index, Type *value) const;
    OMBRIX_ARG_SCALAR_TYPES(OMBRIX_ARG_DECLARE_APPEND_SCALAR)
    OMBRIX_ARG_COMPOUND_TYPES(OMBRIX_ARG_DECLARE_APPEND_COMPOUND)
    OMBRIX_ARG_TYPES(OMBRIX_ARG_DECLARE_GET)
#undef OMBRIX_ARG_DECLARE_APPEND_SCALAR
#undef OMBRIX_ARG_DECLARE_APPEND_COMPOUND
#undef OMBRIX_ARG_DECLARE_GET

    // Writes the set's elements as an Int64List element, in ascending order.
    void appendInt64List(const FlatSet<long long> &values);

    qint64 size() const { return m_offsets.size(); }
    ArgType argTypeAt(qint64 index) const;
    const QByteArray &data() const { return m_data; }

    // Validates the bytes and, on success, makes them the target's content (shared,
    // not copied). On failure the target is left unchanged.
    static bool fromByteArray(const QByteArray &bytes, ArgList *target);
    // Hands each element's type and payload (the bytes after its type byte) to visit, in
    // order, each checked as fromByteArray checks it, until visit returns false; nothing is
    // copied. False when an element before that point does not decode: what visit gathered
    // holds only on true, and on true after the last element the bytes are a valid list.
    static bool visitElements(QByteArrayView bytes, const std::function<bool(ArgType, QByteArrayView)> &visit);

    bool removeAt(qint64 index);
    bool removeLast();
    void clear();

    QString toString() const;

    friend bool operator==(const ArgList &a, const ArgList &b) { return a.m_data == b.m_data; }
    friend bool operator!=(const ArgList &a, const ArgList &b) { return !(a == b); }

private:
    friend class ArgListCodec;

    QList<qint64> m_offsets;
    QByteArray m_data;
};
