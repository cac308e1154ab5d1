/*
 * Keeps typed values in one run of bytes, each element being a type byte and a little-endian
 * payload, with a list of element offsets beside it for access by index. Appends make room with
 * beginElement and then write the payload; the getters check index and type byte, then decode.
 * fromByteArray walks outside bytes with validate before it takes them over, which is why the
 * readers need no bounds checks. m_data and m_offsets describe the same elements and must change
 * together. The toString code at the end reads through the same getters.
 */
#include "serialization/ArgList.h"

#include "serialization/impl/ArgListToStringHelper.h"

#include <QStringEncoder>
#include <QtEndian>

#include <cstring>
#include <type_traits>

// Encoding and decoding of element payloads. Reads trust the bytes: they come either
// from the append operations or from a successful fromByteArray.
class ArgListCodec
{
public:
    // Nothing is checked here: the caller must know that enough bytes follow p. p need not be
    // aligned, which matters because the type bytes put payloads at odd positions.
    template <typename N>
    static N getNumber(const char *p)
    {
        if constexpr (std::is_same_v<N, bool>) {
            return *p != 0;
        } else if constexpr (std::is_floating_point_v<N>) {
            using Bits = std::conditional_t<sizeof(N) == 4, quint32, quint64>;
            // The byte order is handled on an unsigned integer of the same size and the bits are
            // then copied, so a floating point value comes back bit for bit.
            const Bits bits = qFromLittleEndian<Bits>(p);
            N value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        } else {
            return qFromLittleEndian<N>(p);
        }
    }

    static qint32 getLength(const char *p) { return getNumber<qint32>(p); }

    // Stores a number little-endian at dst and returns the position behind it.
    template <typename N>
    static char *store(char *dst, N value)
    {
        // The type N alone decides how many bytes are written, so callers cast to the exact width
        // they want. An integer such as qint32 258 is stored as 02 01 00 00.
        if constexpr (std::is_same_v<N, bool>) {
            *dst = char(value ? 1 : 0);
            return dst + 1;
        } else if constexpr (std::is_floating_point_v<N>) {
            using Bits = std::conditional_t<sizeof(N) == 4, quint32, quint64>;
            Bits bits;
            std::memcpy(&bits, &value, sizeof bits);
            return store(dst, bits);
        } else {
            qToLittleEndian(value, dst);
            return dst + sizeof(N);
        }
    }
    // Length fields are 32 bits wide whatever the width of qsizetype, matching getLength.
    static char *storeLength(char *dst, qsizetype length) { return store(dst, qint32(length)); }
    static char *storeBytes(char *dst, const QByteArray &bytes)
    {
        dst = storeLength(dst, bytes.size());
        // An empty array may have nothing to copy from; its length field of 0 is still written.
        if (!bytes.isEmpty())
            std::memcpy(dst, bytes.constData(), size_t(bytes.size()));
        return dst + bytes.size();
    }

    // Payload sizes and writers of the fixed and counted types. Strings are turned into
    // UTF-8 first and written as byte arrays.
    template <typename N>
    static std::enable_if_t<std::is_arithmetic_v<N>, qsizetype> payloadSize(N)
    {
        // A bool takes one byte in the format, whatever sizeof(bool) is. This has to agree with
        // store, which moves on by one.
        return std::is_same_v<N, bool> ? 1 : qsizetype(sizeof(N));
    }
    // Four bytes of count, then the numbers without gaps: three 16-bit values take 4 + 3 * 2 = 10
    // bytes.
    template <typename N>
    static qsizetype payloadSize(const QList<N> &values) { return 4 + values.size() * qsizetype(sizeof(N)); }
    static qsizetype payloadSize(const QByteArray &bytes) { return 4 + bytes.size(); }
    // Not a template, so it is preferred over the number list version, whose sizeof would measure
    // the QByteArray objects and not their contents.
    static qsizetype payloadSize(const QList<QByteArray> &items)
    {
        qsizetype size = 4;
        // Items vary in size, so each carries its own 4 length bytes on top of the 4 for the
        // count.
        for (const QByteArray &item : items)
            size += 4 + item.size();
        return size;
    }
    static qsizetype payloadSize(const QPoint &) { return 8; }
    static qsizetype payloadSize(const QSize &) { return 8; }
    static qsizetype payloadSize(const QRect &) { return 16; }

    template <typename N>
    static std::enable_if_t<std::is_arithmetic_v<N>> putPayload(char *dst, N value)
    {
        store(dst, value);
    }
    template <typename N>
    static void putPayload(char *dst, const QList<N> &values)
    {
        // dst moves on with each store; the bytes written must come to exactly what payloadSize
        // gave, since the room was made from that.
        dst = storeLength(dst, values.size());
        for (const N value : values)
            dst = store(dst, value);
    }
    static void putPayload(char *dst, const QByteArray &bytes) { storeBytes(dst, bytes); }
    static void putPayload(char *dst, const QList<QByteArray> &items)
    {
        dst = storeLength(dst, items.size());
        for (const QByteArray &item : items)
            dst = storeBytes(dst, item);
    }
    static void putPayload(char *dst, const QPoint &value)
    {
        store(store(dst, qint32(value.x())), qint32(value.y()));
    }
    static void putPayload(char *dst, const QSize &value)
    {
        store(store(dst, qint32(value.width())), qint32(value.height()));
    }
    static void putPayload(char *dst, const QRect &value)
    {
        dst = store(store(dst, qint32(value.left())), qint32(value.top()));
        // Width and height are stored, not the right and bottom edges that QRect holds; the reader
        // turns them back.
        store(store(dst, rectWidth(value)), rectHeight(value));
    }

    // Payload readers; p points behind the type byte.
    template <typename N>
    static std::enable_if_t<std::is_arithmetic_v<N>, bool> getPayload(const char *p, N *value)
    {
        *value = getNumber<N>(p);
        return true;
    }
    template <typename N>
    static bool getPayload(const char *p, QList<N> *values)
    {
        // validate has made sure that count is not negative and that all its numbers lie within
        // the list.
        const qint32 count = getLength(p);
        QList<N> result(qMax(count, 0));
        const char *item = p + 4;
        for (N &value : result) {
            // Items follow each other without padding, so the step is sizeof(N).
            value = getNumber<N>(item);
            item += sizeof(N);
        }
        *values = std::move(result);
        return true;
    }
    static bool getPayload(const char *p, QList<QString> *values)
    {
        values->clear();
        // A negative count passes validation as an empty list, so the reserve below has to clamp
        // it; the loop then simply does not run.
        const qint32 count = getLength(p);
        // Validated: every item has its 4 length bytes within the list.
        values->reserve(qMax(count, 0));
        const char *item = p + 4;
        for (qint32 i = 0; i < count; ++i) {
            const qint32 length = getLength(item);
            values->append(QString::fromUtf8(item + 4, length));
            // Steps over the item's length field and its bytes to the next length field.
            item += 4 + qint64(length);
        }
        return true;
    }
    static bool getPayload(const char *p, QByteArray *value)
    {
        *value = QByteArray(p + 4, getLength(p));
        return true;
    }
    static bool getPayload(const char *p, QString *value)
    {
        *value = QString::fromUtf8(p + 4, getLength(p));
        return true;
    }
    static bool getPayload(const char *p, ArgList *value)
    {
        // The inner bytes are copied and checked again as a list of their own, starting at depth
        // 0. That pass also builds the inner offsets, which the outer list does not keep. On
        // failure the target is not changed.
        return ArgList::fromByteArray(QByteArray(p + 4, getLength(p)), value);
    }
    static bool getPayload(const char *p, QPoint *value)
    {
        *value = QPoint(getNumber<qint32>(p), getNumber<qint32>(p + 4));
        return true;
    }
    static bool getPayload(const char *p, QSize *value)
    {
        *value = QSize(getNumber<qint32>(p), getNumber<qint32>(p + 4));
        return true;
    }
    static bool getPayload(const char *p, QRect *value)
    {
        // QRect is built from its corners, so the right edge is x + width - 1: x = 10 and width 5
        // give right = 14, and rectWidth turns that back into 14 - 10 + 1 = 5.
        const qint32 x = getNumber<qint32>(p);
        const qint32 y = getNumber<qint32>(p + 4);
        *value = QRect(QPoint(x, y), QPoint(wrapped(x, getNumber<qint32>(p + 8) - 1LL),
                                            wrapped(y, getNumber<qint32>(p + 12) - 1LL)));
        return true;
    }

    // QRect's width, height and (x, y, w, h) constructor overflow on extreme values
    // from outside; these do the same arithmetic modulo 2^32, so every stored
    // rectangle reads back with the width and height it was written with.
    static qint32 wrapped(qint64 a, qint64 b) { return qint32(quint32(quint64(a + b))); }
    // The difference is taken in 64 bits and then cut to 32. With left at -2^31 and right at 2^31
    // - 1 the sum is 2^32, which wraps to 0.
    static qint32 rectWidth(const QRect &r) { return wrapped(qint64(r.right()) - r.left(), 1); }
    static qint32 rectHeight(const QRect &r) { return wrapped(qint64(r.bottom()) - r.top(), 1); }

    // Strings up to this many UTF-16 units (and without surrogates) are encoded straight
    // into the list's bytes
    // (room for the longest UTF-8 form is made first, then the bytes are cut to size);
    // longer ones go through a temporary, so that no list grows to three times a huge text.
    static constexpr qsizetype DirectEncodingLimit = 64 * 1024;

    // Texts without surrogates, which the encoder and QString::toUtf8 write alike
    // (toUtf8 turns a lone surrogate into '?', the encoder into U+FFFD).
    static bool isDirectlyEncodable(QStringView text)
    {
        bool surrogate = false;
        for (const QChar c : text)
            surrogate |= c.isSurrogate();
        return !surrogate;
    }

    // Writes the length and the UTF-8 form of a text without surrogates behind dst and
    // returns the end.
    static char *putUtf8(char *dst, QStringView text)
    {
        QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        // The text goes in 4 bytes further on, because its length in bytes is known only after
        // encoding. The caller must have made room for 3 bytes per unit.
        char *end = encoder.appendToBuffer(dst + 4, text);
        storeLength(dst, end - (dst + 4));
        return end;
    }

    // Picks the way of writing by the value's type. Strings are encoded in place where possible,
    // lists and byte arrays are held by a copy first, and the rest goes straight to appendPayload.
    template <typename T>
    static void append(ArgList *list, ArgType type, const T &value)
    {
        if constexpr (std::is_same_v<T, QString>) {
            if (value.size() > DirectEncodingLimit || !isDirectlyEncodable(value)) {
                appendPayload(list, type, value.toUtf8());
                return;
            }
            // A unit that is not a surrogate needs at most 3 bytes in UTF-8. For "é" the room is 4
            // + 3 = 7 bytes, of which 6 are used and one is cut off again.
            const qsizetype offset = beginElement(list, type, 4 + 3 * value.size());
            // Fetched after beginElement, since growing the data can move it.
            char *begin = list->m_data.data();
            list->m_data.truncate(putUtf8(begin + offset + 1, value) - begin);
        } else if constexpr (std::is_same_v<T, QList<QString>>) {
            // The limit applies to all items together, so the whole list is measured before
            // anything is written. One item with a surrogate sends the whole list the slower way.
            qsizetype units = 0;
            bool direct = true;
            for (const QString &item : value) {
                units += item.size();
                direct = direct && isDirectlyEncodable(item);
            }
            if (direct && units <= DirectEncodingLimit) {
                // Count field, one length field per item and the worst case for the text: two
                // items of 5 units together reserve 4 + 8 + 15 = 27 bytes.
                const qsizetype offset = beginElement(list, type, 4 + 4 * value.size() + 3 * units);
                char *begin = list->m_data.data();
                char *dst = storeLength(begin + offset + 1, value.size());
                for (const QString &item : value)
                    dst = putUtf8(dst, item);
                // Drops the unused rest, so that the next element starts right behind this one.
                list->m_data.truncate(dst - begin);
                return;
            }
            QList<QByteArray> items;
            items.reserve(value.size());
            for (const QString &item : value)
                items.append(item.toUtf8());
            appendPayload(list, type, items);
        } else if constexpr (std::is_same_v<T, ArgList>) {
            // Taken by value: the list may be this list.
            appendPayload(list, type, QByteArray(value.m_data));
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            // The copy shares the bytes, and so keeps them alive and unchanged while the list's
            // own data grows into another buffer.
            appendPayload(list, type, QByteArray(value)); // may be this list's own bytes
        } else {
            appendPayload(list, type, value);
        }
    }

    // Adds an element of the type with room for payloadBytes; returns its offset.
    static qsizetype beginElement(ArgList *list, ArgType type, qsizetype payloadBytes)
    {
        // The old end of the data is where the new element starts. The bytes that resize adds have
        // no set value, so the caller has to fill them or cut them off before the list is used
        // again.
        const qsizetype offset = list->m_data.size();
        list->m_offsets.append(offset);
        list->m_data.resize(offset + 1 + payloadBytes); // grows geometrically
        list->m_data.data()[offset] = char(type.value());
        return offset;
    }

    template <typename T>
    static void appendPayload(ArgList *list, ArgType type, const T &payload)
    {
        // payloadSize and putPayload must have matching overloads: a size that is too small lets
        // the write run past the end, one too large leaves stray bytes that later decode as
        // elements.
        const qsizetype offset = beginElement(list, type, payloadSize(payload));
        putPayload(list->m_data.data() + offset + 1, payload);
    }

    template <typename T>
    static bool get(const ArgList &list, qint64 index, ArgType type, T *value)
    {
        if (index < 0 || index >= list.m_offsets.size())
            return false;
        const char *element = list.m_data.constData() + list.m_offsets.at(index);
        // The type must match exactly; an Int16 element cannot be read as Int32. Like a bad index,
        // a mismatch returns false and leaves the value alone.
        if (*element != char(type.value()))
            return false;
        return getPayload(element + 1, value);
    }

    // Checks one encoded list in a single pass and records the element offsets
    // (when offsets is given). Nested lists are checked down to MaxNestingDepth.
    static bool validate(const char *bytes, qint64 n, int depth, QList<qint64> *offsets);
    // The position behind the element at p, or -1 when it does not decode.
    static qint64 elementEnd(const char *bytes, qint64 n, qint64 p, int depth);
};

qint64 ArgListCodec::elementEnd(const char *bytes, qint64 n, qint64 p, int depth)
{
    constexpr qint64 Invalid = -1;
    // One negative answer covers both cases: fewer than 4 bytes left, or a negative number stored
    // there. The result is 64 bits wide so that the sums and products made from it cannot
    // overflow.
    const auto lengthAt = [&](qint64 q) -> qint64 { return q + 4 <= n ? getLength(bytes + q) : Invalid; };

    // Needs p < n. For fixed sizes, numbers and plain bytes the returned end may lie beyond n;
    // callers have to compare it themselves.
    switch (ArgType::fromInt(static_cast<signed char>(bytes[p])).value()) {
    case ArgType::Bool:
    case ArgType::Int8:
    case ArgType::UInt8:
        // The type byte plus one byte of payload; the fixed sizes below count the same way.
        return p + 2;
    case ArgType::Int16:
    case ArgType::UInt16:
        return p + 3;
    case ArgType::Int32:
    case ArgType::UInt32:
    case ArgType::Float:
        return p + 5;
    case ArgType::Int64:
    case ArgType::UInt64:
    case ArgType::Double:
    case ArgType::Point:
    case ArgType::Size:
        return p + 9;
    case ArgType::Rect:
        return p + 17;
    case ArgType::Int8List:
    case ArgType::UInt8List:
    case ArgType::ByteArray:
    case ArgType::String: {
        const qint64 length = lengthAt(p + 1);
        // One type byte and 4 length bytes make the 5.
        return length < 0 ? Invalid : p + 5 + length;
    }
    case ArgType::Int16List:
    case ArgType::UInt16List: {
        const qint64 count = lengthAt(p + 1);
        // The field counts numbers, not bytes: three 16-bit numbers at p = 10 end at 10 + 5 + 6 =
        // 21.
        return count < 0 ? Invalid : p + 5 + 2 * count;
    }
    case ArgType::Int32List:
    case ArgType::UInt32List:
    case ArgType::FloatList: {
        const qint64 count = lengthAt(p + 1);
        return count < 0 ? Invalid : p + 5 + 4 * count;
    }
    case ArgType::Int64List:
    case ArgType::UInt64List:
    case ArgType::DoubleList: {
        const qint64 count = lengthAt(p + 1);
        return count < 0 ? Invalid : p + 5 + 8 * count;
    }
    case ArgType::ArgList: {
        const qint64 length = lengthAt(p + 1);
        // The upper bound is checked here and not left to the caller, because validate reads the
        // inner bytes at once. The depth test limits the recursion, so deeply nested input cannot
        // use up the stack.
        if (length < 0 || p + 5 + length > n || depth >= ArgList::MaxNestingDepth)
            return Invalid;
        // Inner offsets are not recorded; only the verdict counts here.
        if (!validate(bytes + p + 5, length, depth + 1, nullptr))
            return Invalid;
        return p + 5 + length;
    }
    case ArgType::StringList: {
        if (p + 5 > n)
            return Invalid;
        const qint64 count = getLength(bytes + p + 1);
        // Zero and negative counts both stand for an empty list, and the element ends behind its
        // count field.
        if (count <= 0)
            return p + 5;
        // Every item needs at least its 4 length bytes, so the loop ends within n / 4 steps.
        qint64 q = p + 5;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 length = lengthAt(q);
            if (length < 0)
                return Invalid;
            // Checked after each item, so a huge count with too few bytes behind it stops at the
            // end of the data.
            q += 4 + length;
            if (q > n)
                return Invalid;
        }
        return q;
    }
    default:
        // Without a known type there is no way to tell where the next element starts, so the whole
        // input is refused.
        return Invalid;
    }
}

bool ArgListCodec::validate(const char *bytes, qint64 n, int depth, QList<qint64> *offsets)
{
    qint64 p = 0;
    // Each valid element is at least 2 bytes long, so p moves on and the loop ends. Empty input is
    // a valid list without elements.
    while (p < n) {
        const qint64 end = elementEnd(bytes, n, p, depth);
        // Covers both a refused element and one that runs past the end. The offsets found so far
        // stay in the caller's list.
        if (end < 0 || end > n)
            return false;
        if (offsets)
            offsets->append(p);
        p = end;
    }
    return true;
}

// Suffix forms both the method name and the ArgType constant, so the type written and the type
// expected by the getter cannot drift apart.
#define OMBRIX_ARG_DEFINE_APPEND_SCALAR(Suffix, Type, ReaderName)                                    \
    void ArgList::append##Suffix(Type value) { ArgListCodec::append(this, ArgType::Suffix, value); }
#define OMBRIX_ARG_DEFINE_APPEND_COMPOUND(Suffix, Type, ReaderName)                                  \
    void ArgList::append##Suffix(const Type &value) { ArgListCodec::append(this, ArgType::Suffix, value); }
#define OMBRIX_ARG_DEFINE_GET(Suffix, Type, ReaderName)                                              \
    bool ArgList::get##Suffix(qint64 index, Type *value) const                                       \
    {                                                                                                \
        return ArgListCodec::get(*this, index, ArgType::Suffix, value);                              \
    }
// The type tables are expanded three times: scalars are appended by value, compound types by const
// reference, and every type gets a getter.
OMBRIX_ARG_SCALAR_TYPES(OMBRIX_ARG_DEFINE_APPEND_SCALAR)
OMBRIX_ARG_COMPOUND_TYPES(OMBRIX_ARG_DEFINE_APPEND_COMPOUND)
OMBRIX_ARG_TYPES(OMBRIX_ARG_DEFINE_GET)
#undef OMBRIX_ARG_DEFINE_APPEND_SCALAR
#undef OMBRIX_ARG_DEFINE_APPEND_COMPOUND
#undef OMBRIX_ARG_DEFINE_GET

void ArgList::appendInt64List(const FlatSet<long long> &values)
{
    // Stored as an ordinary Int64List element, so it is read back with getInt64List.
    appendInt64List(values.values());
}

ArgType ArgList::argTypeAt(qint64 index) const
{
    if (index < 0 || index >= m_offsets.size())
        return ArgType::Invalid;
    // The type byte is read as signed, as elementEnd does, so both see the same type.
    return ArgType::fromInt(static_cast<signed char>(m_data.at(m_offsets.at(index))));
}

bool ArgList::fromByteArray(const QByteArray &bytes, ArgList *target)
{
    // Filled apart from the target, so that refused bytes leave the target as it was.
    QList<qint64> offsets;
    if (!ArgListCodec::validate(bytes.constData(), bytes.size(), 0, &offsets))
        return false;
    target->m_offsets = std::move(offsets);
    target->m_data = bytes;
    return true;
}

bool ArgList::visitElements(QByteArrayView bytes, const std::function<bool(ArgType, QByteArrayView)> &visit)
{
    // One pass: each element is checked as fromByteArray checks it, then handed on.
    const char *data = bytes.data();
    const qint64 n = bytes.size();
    for (qint64 p = 0; p < n;) {
        // A nested list is checked in full here but handed on as one element.
        const qint64 end = ArgListCodec::elementEnd(data, n, p, 0);
        if (end < 0 || end > n)
            return false;
        // The visitor gets the payload without the type byte but with its length or count field.
        // If it returns false the walk stops and the result is still true, so true says nothing
        // about the elements after that point. Before a false result, earlier elements have
        // already been visited.
        if (!visit(ArgType::fromInt(static_cast<signed char>(data[p])), bytes.sliced(p + 1, end - p - 1)))
            return true;
        p = end;
    }
    return true;
}

bool ArgList::removeAt(qint64 index)
{
    if (index < 0 || index >= m_offsets.size())
        return false;
    const qint64 start = m_offsets.at(index);
    // An element ends where the next one starts, the last one at the end of the data.
    const qint64 end = index + 1 < m_offsets.size() ? m_offsets.at(index + 1) : m_data.size();
    const qint64 length = end - start;
    // start and length are taken before this, as they depend on the old offsets. With offsets 0,
    // 2, 7 and 12 bytes, removing index 1 cuts 5 bytes at 2 and leaves offsets 0, 2.
    m_offsets.remove(index);
    for (qint64 i = index; i < m_offsets.size(); ++i)
        m_offsets[i] -= length;
    m_data.remove(start, length);
    return true;
}

bool ArgList::removeLast()
{
    // On an empty list the index is -1, which removeAt refuses.
    return removeAt(size() - 1);
}

void ArgList::clear()
{
    m_offsets.clear();
    m_data.clear();
}

namespace {

using serialization_impl::ArgListToStringHelper;

// The macros below choose among these by the static type. Without the bool version a bool would be
// promoted to int and print as 1 or 0.
QString numberText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString numberText(signed char value) { return QString::number(int(value)); }
QString numberText(unsigned char value) { return QString::number(uint(value)); }
QString numberText(short value) { return QString::number(value); }
QString numberText(unsigned short value) { return QString::number(value); }
QString numberText(int value) { return QString::number(value); }
QString numberText(unsigned int value) { return QString::number(value); }
QString numberText(long long value) { return QString::number(value); }
QString numberText(unsigned long long value) { return QString::number(value); }
// Six significant digits are for reading, not for getting the value back: 1234567 shows as
// 1.23457e+06.
QString numberText(float value) { return QString::number(double(value), 'g', 6); }
QString numberText(double value) { return QString::number(value, 'g', 6); }

QString valueText(const QList<signed char> &v) { return ArgListToStringHelper::toStringInt8List(v); }
QString valueText(const QList<unsigned char> &v) { return ArgListToStringHelper::toStringUInt8List(v); }
QString valueText(const QList<short> &v) { return ArgListToStringHelper::toStringInt16List(v); }
QString valueText(const QList<unsigned short> &v) { return ArgListToStringHelper::toStringUInt16List(v); }
QString valueText(const QList<int> &v) { return ArgListToStringHelper::toStringInt32List(v); }
QString valueText(const QList<unsigned int> &v) { return ArgListToStringHelper::toStringUInt32List(v); }
QString valueText(const QList<long long> &v) { return ArgListToStringHelper::toStringInt64List(v); }
QString valueText(const QList<unsigned long long> &v) { return ArgListToStringHelper::toStringUInt64List(v); }
QString valueText(const QList<float> &v) { return ArgListToStringHelper::toStringFloatList(v); }
QString valueText(const QList<double> &v) { return ArgListToStringHelper::toStringDoubleList(v); }
QString valueText(const QByteArray &v) { return ArgListToStringHelper::toStringByteArray(v); }
// The text is put in as it is, without escaping, so a bracket or comma inside it looks like one of
// the format.
QString valueText(const QString &v) { return QStringLiteral("String[") + v + QLatin1Char(']'); }
QString valueText(const QList<QString> &v)
{
    return QStringLiteral("StringList[") + v.join(QStringLiteral(", ")) + QLatin1Char(']');
}
QString valueText(const QPoint &v)
{
    return QStringLiteral("Point[%1, %2]").arg(v.x()).arg(v.y());
}
QString valueText(const QSize &v)
{
    return QStringLiteral("Size[%1, %2]").arg(v.width()).arg(v.height());
}
QString valueText(const QRect &v)
{
    // Width and height come from the codec, so extreme rectangles show the same numbers that are
    // stored.
    return QStringLiteral("Rect[%1, %2, %3x%4]")
        .arg(v.x())
        .arg(v.y())
        .arg(ArgListCodec::rectWidth(v))
        .arg(ArgListCodec::rectHeight(v));
}

// Declared ahead because the element and list functions call each other for nested lists.
void appendListText(QString *out, const ArgList &list, int depth);

void appendElementText(QString *out, const ArgList &list, qint64 index, int depth)
{
    const ArgType type = list.argTypeAt(index);
    switch (type.value()) {
// Makes one case per scalar type, printed as name, colon and value; "?" takes the place of a value
// that cannot be read.
#define OMBRIX_ARG_SCALAR_TEXT(Suffix, Type, ReaderName)                                            \
    case ArgType::Suffix: {                                                                         \
        Type value;                                                                                 \
        *out += type.name() + QLatin1Char(':')                                                      \
            + (list.get##Suffix(index, &value) ? numberText(value) : QStringLiteral("?"));          \
        return;                                                                                     \
    }
        OMBRIX_ARG_SCALAR_TYPES(OMBRIX_ARG_SCALAR_TEXT)
#undef OMBRIX_ARG_SCALAR_TEXT
    case ArgType::ArgList: {
        ArgList nested;
        // The depth test ends the recursion, and a list that is too deep or does not decode is
        // shown as "[?]" while the rest of the text goes on.
        if (depth < ArgList::MaxNestingDepth && list.getArgList(index, &nested))
            appendListText(out, nested, depth + 1);
        else
            *out += type.name() + QStringLiteral("[?]");
        return;
    }
// The same for types with a bracketed text; valueText supplies the name along with the contents,
// so the name is added here only for the unreadable case.
#define OMBRIX_ARG_COMPOUND_TEXT(Suffix, Type, ReaderName)                                          \
    case ArgType::Suffix: {                                                                         \
        Type value;                                                                                 \
        *out += list.get##Suffix(index, &value) ? valueText(value) : type.name() + QStringLiteral("[?]"); \
        return;                                                                                     \
    }
        OMBRIX_ARG_NUMBER_LIST_TYPES(OMBRIX_ARG_COMPOUND_TEXT)
        OMBRIX_ARG_COMPOUND_TEXT(ByteArray, QByteArray, "")
        OMBRIX_ARG_COMPOUND_TEXT(String, QString, "")
        OMBRIX_ARG_COMPOUND_TEXT(StringList, QList<QString>, "")
        OMBRIX_ARG_COMPOUND_TEXT(Point, QPoint, "")
        OMBRIX_ARG_COMPOUND_TEXT(Size, QSize, "")
        OMBRIX_ARG_COMPOUND_TEXT(Rect, QRect, "")
#undef OMBRIX_ARG_COMPOUND_TEXT
    default:
        *out += type.name() + QStringLiteral(":?");
        return;
    }
}

void appendListText(QString *out, const ArgList &list, int depth)
{
    *out += QStringLiteral("ArgList[");
    for (qint64 i = 0; i < list.size(); ++i) {
        if (i > 0)
            *out += QStringLiteral(", ");
        // Passes depth on unchanged; it grows only where a nested list is entered.
        appendElementText(out, list, i, depth);
    }
    *out += QLatin1Char(']');
}

} // namespace

QString ArgList::toString() const
{
    QString text;
    appendListText(&text, *this, 0);
    return text;
}
