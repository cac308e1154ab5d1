/*
 * Stores each value as a one-element ArgList under its key and turns the whole map into bytes by
 * flattening it into one outer ArgList of alternating keys and encoded values. The inserts build
 * those small lists, and toByteArray nests their bytes. fromByteArray reverses this into a
 * temporary map, while findByteArray walks the same bytes without building one. Both decoders must
 * accept exactly the same input, so a changed check in one needs the same change in the other.
 */
#include "serialization/ArgMap.h"

#include <QtEndian>

// A fresh list per insert keeps the rule that a value is exactly one element, which the getters
// rely on when they read index 0. Inserting under an existing key replaces the old value, even one
// of another type.
#define OMBRIX_ARG_MAP_DEFINE_INSERT(Suffix, Type, Param)                                          \
    void ArgMap::insert##Suffix(short key, Param value)                                           \
    {                                                                                             \
        ArgList list;                                                                             \
        list.append##Suffix(value);                                                               \
        m_values.insert(key, list);                                                               \
    }
#define OMBRIX_ARG_MAP_DEFINE_SCALAR(Suffix, Type, ReaderName) OMBRIX_ARG_MAP_DEFINE_INSERT(Suffix, Type, Type)
#define OMBRIX_ARG_MAP_DEFINE_COMPOUND(Suffix, Type, ReaderName)                                   \
    OMBRIX_ARG_MAP_DEFINE_INSERT(Suffix, Type, const Type &)                                      \
    Type ArgMap::get##Suffix(short key, const Type &defaultValue) const                           \
    {                                                                                             \
        Type value;                                                                               \
        return get##Suffix(key, &value) ? value : defaultValue;                                   \
    }
OMBRIX_ARG_SCALAR_TYPES(OMBRIX_ARG_MAP_DEFINE_SCALAR)
OMBRIX_ARG_COMPOUND_TYPES(OMBRIX_ARG_MAP_DEFINE_COMPOUND)
#undef OMBRIX_ARG_MAP_DEFINE_INSERT
#undef OMBRIX_ARG_MAP_DEFINE_SCALAR
#undef OMBRIX_ARG_MAP_DEFINE_COMPOUND

QByteArray ArgMap::toByteArray() const
{
    // Per entry: the key as an Int16 element, then the value's encoded bytes as a
    // ByteArray element.
    ArgList outer;
    // QMap iterates in ascending key order, so the bytes don't depend on the order of insertion.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        outer.appendInt16(it.key());
        outer.appendByteArray(it.value().data());
    }
    return outer.data();
}

bool ArgMap::fromByteArray(const QByteArray &bytes, ArgMap *target)
{
    ArgList outer;
    // An odd element count means a key without its value. Empty bytes that decode to no elements
    // would pass and give an empty map.
    if (!ArgList::fromByteArray(bytes, &outer) || outer.size() % 2 != 0)
        return false;

    QMap<short, ArgList> values;
    for (qint64 i = 0; i < outer.size(); i += 2) {
        short key;
        QByteArray valueBytes;
        ArgList value;
        if (!outer.getInt16(i, &key) || !outer.getByteArray(i + 1, &valueBytes)
            || !ArgList::fromByteArray(valueBytes, &value) || value.size() != 1) {
            return false;
        }
        // A repeated key overwrites the earlier entry, so the last one wins.
        values.insert(key, value);
    }
    // Assigned only after every pair has decoded, which leaves the target unchanged on failure.
    target->m_values = values;
    return true;
}

bool ArgMap::findByteArray(const QByteArray &bytes, short key, QByteArray *value)
{
    // The same checks as fromByteArray: pairs of an Int16 key and a ByteArray holding a
    // valid list of exactly one element. The visitors capture no more than two references,
    // which std::function holds without allocating.
    struct Scan
    {
        short wanted;
        qint64 index = 0;
        bool pairsValid = true;
        short pairKey = 0;
        int valueCount = 0;
        ArgType valueType;
        QByteArrayView valuePayload;
        bool found = false;
        ArgType foundType;
        QByteArrayView foundPayload;
    } scan{key};
    const auto visitValue = [&scan](ArgType type, QByteArrayView payload) {
        scan.valueType = type;
        scan.valuePayload = payload;
        // Stops at a second element, leaving the count at 2, so the check for exactly one fails.
        return ++scan.valueCount == 1;
    };
    const bool listValid = ArgList::visitElements(bytes, [&scan, &visitValue](ArgType type, QByteArrayView payload) {
        // Even positions are keys and odd ones values; index ends as the number of elements
        // visited, so an odd total reveals a missing value.
        if (scan.index++ % 2 == 0) {
            scan.pairsValid = type == ArgType::Int16;
            if (scan.pairsValid)
                scan.pairKey = qFromLittleEndian<qint16>(payload.data());
            return scan.pairsValid;
        }
        scan.valueCount = 0;
        scan.pairsValid = type == ArgType::ByteArray && ArgList::visitElements(payload.sliced(4), visitValue)
                          && scan.valueCount == 1;
        // The scan goes on after a match, because later pairs must still be valid and may repeat
        // the key. With key 5 holding a ByteArray and then an Int32, the last match is the Int32
        // and the result is false.
        if (scan.pairsValid && scan.pairKey == scan.wanted) {
            scan.found = true;
            scan.foundType = scan.valueType;
            scan.foundPayload = scan.valuePayload;
        }
        return scan.pairsValid;
    });
    // Stopping a visit early is not itself a decoding failure, so pairsValid is tested besides
    // listValid.
    if (!listValid || !scan.pairsValid || scan.index % 2 != 0 || !scan.found || scan.foundType != ArgType::ByteArray)
        return false;
    *value = scan.foundPayload.sliced(4).toByteArray();
    return true;
}

QString ArgMap::toString() const
{
    QString text = QStringLiteral("ArgMap[");
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (it != m_values.cbegin())
            text += QStringLiteral(", ");
        text += QString::number(it.key()) + QLatin1Char('=') + it.value().toString();
    }
    return text + QLatin1Char(']');
}
