/*
 * Fixes the byte format of ArgList and its behaviour at the edges. An element is a type byte
 * followed by a little-endian payload, and variable-sized payloads start with a four-byte length
 * or count; elements follow one another without a list header. A shared table of hand-written
 * bytes drives the encoding, decoding and type-refusal tests, and seeded random lists then mix the
 * same types. Throughout, a refused read or decode must leave the caller's target as it was.
 */
#include "TestBytes.h"
#include "serialization/ArgList.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

namespace {

// Hides the value type behind two callables, so that rows for different types fit in one vector
// and one loop can run them.
struct GoldenRow
{
    // Also the expected result of argTypeAt(0).name(), so it must match the type's printed name
    // exactly.
    const char *name;
    ArgType type;
    std::function<void(ArgList *)> append;
    // Reads element 0 back and compares it with the appended value.
    std::function<bool(const ArgList &)> readsBack;
    // The whole element including its type byte, written by hand so that it does not depend on the
    // encoder.
    const char *hex;
};

// T is deduced from both the getter and the value, so the two must agree exactly; this is why the
// table casts its small integers. P is separate because appenders take their argument either by
// value or by const reference. The lambdas copy what they use, as they outlive this call, while
// name and hex stay plain pointers and need string literals.
template <typename T, typename P>
GoldenRow row(const char *name, ArgType type, void (ArgList::*append)(P),
              bool (ArgList::*get)(qint64, T *) const, T value, const char *hex)
{
    return GoldenRow{name, type, [=](ArgList *list) { (list->*append)(value); },
                     [=](const ArgList &list) {
                         // Succeeds only when the getter accepts the element and the value
                         // matches, so false can mean either a refusal or a different value.
                         T read{};
                         return (list.*get)(0, &read) && read == value;
                     },
                     hex};
}

// Gives the ArgList row a nested value of three bytes, 04 FE FF, which appear after the length 03
// 00 00 00.
ArgList nestedInt16(short value)
{
    ArgList list;
    list.appendInt16(value);
    return list;
}

// The table is built on the first call and then shared, so callers can hold references to its
// rows.
const std::vector<GoldenRow> &goldenRows()
{
    using L = ArgList;
    // Values are picked so that byte order and sign show: 0x1234 is stored as 34 12 and the Int16
    // -2 as FE FF. List counts are numbers of items, while the String length is in UTF-8 bytes, so
    // "é" has length 2. The cast in the Int64List row picks one overload, as the appender also
    // accepts a FlatSet.
    static const std::vector<GoldenRow> rows = {
        row("Bool", ArgType::Bool, &L::appendBool, &L::getBool, true, "01 01"),
        row("Int8", ArgType::Int8, &L::appendInt8, &L::getInt8, static_cast<signed char>(-2), "02 FE"),
        row("UInt8", ArgType::UInt8, &L::appendUInt8, &L::getUInt8, static_cast<unsigned char>(200), "03 C8"),
        row("Int16", ArgType::Int16, &L::appendInt16, &L::getInt16, short(-2), "04 FE FF"),
        row("UInt16", ArgType::UInt16, &L::appendUInt16, &L::getUInt16, static_cast<unsigned short>(0x1234),
            "05 34 12"),
        row("Int32", ArgType::Int32, &L::appendInt32, &L::getInt32, 7, "06 07 00 00 00"),
        row("UInt32", ArgType::UInt32, &L::appendUInt32, &L::getUInt32, 0xDEADBEEFu, "07 EF BE AD DE"),
        row("Int64", ArgType::Int64, &L::appendInt64, &L::getInt64, -2LL, "08 FE FF FF FF FF FF FF FF"),
        row("UInt64", ArgType::UInt64, &L::appendUInt64, &L::getUInt64, 0x0102030405060708ULL,
            "09 08 07 06 05 04 03 02 01"),
        row("Float", ArgType::Float, &L::appendFloat, &L::getFloat, 1.5f, "0A 00 00 C0 3F"),
        row("Double", ArgType::Double, &L::appendDouble, &L::getDouble, 1.0, "0B 00 00 00 00 00 00 F0 3F"),
        row("Int8List", ArgType::Int8List, &L::appendInt8List, &L::getInt8List,
            QList<signed char>{-1, 2}, "0C 02 00 00 00 FF 02"),
        row("UInt8List", ArgType::UInt8List, &L::appendUInt8List, &L::getUInt8List,
            QList<unsigned char>{255}, "0D 01 00 00 00 FF"),
        row("Int16List", ArgType::Int16List, &L::appendInt16List, &L::getInt16List, QList<short>{-2},
            "0E 01 00 00 00 FE FF"),
        row("UInt16List", ArgType::UInt16List, &L::appendUInt16List, &L::getUInt16List,
            QList<unsigned short>{1, 2}, "0F 02 00 00 00 01 00 02 00"),
        row("Int32List", ArgType::Int32List, &L::appendInt32List, &L::getInt32List, QList<int>{1},
            "10 01 00 00 00 01 00 00 00"),
        row("UInt32List", ArgType::UInt32List, &L::appendUInt32List, &L::getUInt32List,
            QList<unsigned int>{0xFFFFFFFFu}, "11 01 00 00 00 FF FF FF FF"),
        row("Int64List", ArgType::Int64List,
            static_cast<void (L::*)(const QList<long long> &)>(&L::appendInt64List), &L::getInt64List,
            QList<long long>{1}, "12 01 00 00 00 01 00 00 00 00 00 00 00"),
        row("UInt64List", ArgType::UInt64List, &L::appendUInt64List, &L::getUInt64List,
            QList<unsigned long long>{2}, "13 01 00 00 00 02 00 00 00 00 00 00 00"),
        row("FloatList", ArgType::FloatList, &L::appendFloatList, &L::getFloatList, QList<float>{1.5f},
            "14 01 00 00 00 00 00 C0 3F"),
        row("DoubleList", ArgType::DoubleList, &L::appendDoubleList, &L::getDoubleList, QList<double>{-2.0},
            "15 01 00 00 00 00 00 00 00 00 00 00 C0"),
        row("ArgList", ArgType::ArgList, &L::appendArgList, &L::getArgList, nestedInt16(-2),
            "16 03 00 00 00 04 FE FF"),
        row("ByteArray", ArgType::ByteArray, &L::appendByteArray, &L::getByteArray, QByteArray("ab"),
            "18 02 00 00 00 61 62"),
        row("String", ArgType::String, &L::appendString, &L::getString, QStringLiteral("é"),
            "1A 02 00 00 00 C3 A9"),
        row("StringList", ArgType::StringList, &L::appendStringList, &L::getStringList,
            QList<QString>{QStringLiteral("a"), QString()}, "1B 02 00 00 00 01 00 00 00 61 00 00 00 00"),
        row("Point", ArgType::Point, &L::appendPoint, &L::getPoint, QPoint(1, -1),
            "1C 01 00 00 00 FF FF FF FF"),
        row("Size", ArgType::Size, &L::appendSize, &L::getSize, QSize(3, 4), "1E 03 00 00 00 04 00 00 00"),
        row("Rect", ArgType::Rect, &L::appendRect, &L::getRect, QRect(10, 20, 300, 400),
            "22 0A 00 00 00 14 00 00 00 2C 01 00 00 90 01 00 00"),
    };
    return rows;
}

// The elements take 5, 8 and 2 bytes, 15 in total: a type byte with a 4-byte value, a type byte
// with a 4-byte length and three characters, and a type byte with one byte.
ArgList exampleList()
{
    ArgList list;
    list.appendInt32(7);
    list.appendString(QStringLiteral("abc"));
    list.appendBool(true);
    return list;
}

} // namespace

TEST(ArgListTest, EveryElementTypeHasItsGoldenBytes)
{
    // Catches a row that was dropped by mistake. The random builder further down draws from the
    // same number of kinds, so a new type has to be added in both places.
    ASSERT_EQ(goldenRows().size(), 28u);
    for (const GoldenRow &r : goldenRows()) {
        SCOPED_TRACE(r.name);
        ArgList written;
        r.append(&written);
        // Both sides go through the same hex formatting, so a mismatch shows readable bytes.
        EXPECT_EQ(spacedHex(written.data()), spacedHex(hexBytes(r.hex)));
        EXPECT_EQ(written.size(), 1);
        EXPECT_EQ(written.argTypeAt(0).value(), r.type.value());
        EXPECT_EQ(written.argTypeAt(0).name(), QLatin1String(r.name));

        ArgList decoded;
        // Decodes the hand-written bytes and not the encoder's output; an error made the same way
        // in writer and reader would otherwise cancel out.
        ASSERT_TRUE(ArgList::fromByteArray(hexBytes(r.hex), &decoded));
        EXPECT_EQ(decoded, written);
        EXPECT_TRUE(r.readsBack(decoded));
    }
}

TEST(ArgListTest, GettersRefuseEveryOtherType)
{
    // Each golden element is read by its own getter only; no conversions.
    for (const GoldenRow &element : goldenRows()) {
        // With 28 types this covers 28 * 27 = 756 pairs of element and foreign getter.
        ArgList list;
        element.append(&list);
        for (const GoldenRow &reader : goldenRows()) {
            if (reader.type.value() == element.type.value())
                continue;
            EXPECT_FALSE(reader.readsBack(list)) << element.name << " read as " << reader.name;
        }
    }
    ArgList list;
    list.appendInt32(5);
    // The presets show that the refused getters wrote nothing. Neither widening to 64 bits nor
    // reading the same 4 bytes as unsigned is allowed, although 5 would fit in both.
    long long wide = 99;
    unsigned int unsignedValue = 99;
    EXPECT_FALSE(list.getInt64(0, &wide));
    EXPECT_FALSE(list.getUInt32(0, &unsignedValue));
    EXPECT_EQ(wide, 99);
    EXPECT_EQ(unsignedValue, 99u);

    // String and ByteArray share the layout of length plus bytes, so the type byte alone must keep
    // them apart.
    ArgList text;
    text.appendString(QStringLiteral("x"));
    QByteArray bytes("untouched");
    EXPECT_FALSE(text.getByteArray(0, &bytes));
    EXPECT_EQ(bytes, QByteArray("untouched"));
}

TEST(ArgListTest, WorkedExampleEncodesAndReadsBack)
{
    const ArgList list = exampleList();
    // 06 starts the Int32 7, 1A the String of length 3 with 61 62 63, and 01 01 is the Bool true.
    EXPECT_EQ(spacedHex(list.data()), spacedHex(hexBytes("06 07 00 00 00 1A 03 00 00 00 61 62 63 01 01")));

    ArgList decoded;
    ASSERT_TRUE(ArgList::fromByteArray(list.data(), &decoded));
    ASSERT_EQ(decoded.size(), 3);
    int i = 0;
    QString s;
    bool b = false;
    EXPECT_TRUE(decoded.getInt32(0, &i));
    EXPECT_TRUE(decoded.getString(1, &s));
    EXPECT_TRUE(decoded.getBool(2, &b));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(s, QStringLiteral("abc"));
    EXPECT_TRUE(b);

    // Offsets 0, 5, 13: removing element 0 shifts the rest by 5.
    ArgList removed = decoded;
    // Works on a copy so that the original can be checked afterwards; the string moves from index
    // 1 to 0 and the flag from 2 to 1.
    ASSERT_TRUE(removed.removeAt(0));
    EXPECT_EQ(spacedHex(removed.data()), spacedHex(hexBytes("1A 03 00 00 00 61 62 63 01 01")));
    EXPECT_TRUE(removed.getString(0, &s));
    EXPECT_TRUE(removed.getBool(1, &b));
    EXPECT_EQ(decoded.size(), 3) << "copies are independent";

    // Element 0 is the Int32 7, so a getter that read its payload as a flag would turn this true.
    bool untouched = false;
    EXPECT_FALSE(decoded.getBool(0, &untouched));
    EXPECT_FALSE(untouched);
}

TEST(ArgListTest, IndexOutsideTheListIsRefused)
{
    const ArgList list = exampleList();
    int value = 42;
    // The list has indexes 0 to 2, so 3 is the first one past the end. The extreme values catch
    // narrowing: cut to 32 bits, the smallest qint64 becomes 0, which would be a valid index.
    for (qint64 index : {qint64(-1), qint64(3), std::numeric_limits<qint64>::min(),
                         std::numeric_limits<qint64>::max()}) {
        EXPECT_FALSE(list.getInt32(index, &value)) << index;
        EXPECT_EQ(list.argTypeAt(index).value(), ArgType::Invalid) << index;
    }
    EXPECT_EQ(value, 42);
    EXPECT_EQ(list.argTypeAt(1).value(), ArgType::String);

    ArgList empty;
    EXPECT_EQ(empty.size(), 0);
    EXPECT_TRUE(empty.data().isEmpty());
    // Removing from an empty list reports false and has no other effect.
    EXPECT_FALSE(empty.removeLast());
    EXPECT_FALSE(empty.removeAt(0));
    // Starts with three elements to show that empty input is a valid encoding of an empty list and
    // replaces the old content, unlike refused input.
    ArgList decodedEmpty = list;
    ASSERT_TRUE(ArgList::fromByteArray(QByteArray(), &decodedEmpty));
    EXPECT_EQ(decodedEmpty.size(), 0);
    EXPECT_EQ(decodedEmpty, ArgList());
}

TEST(ArgListTest, RemoveKeepsOffsetsConsistent)
{
    // The elements take 10, 9, 15 and 2 bytes, so they start at 0, 10, 19 and 34. The differing
    // sizes make a wrong offset visible after a removal.
    ArgList list;
    list.appendString(QStringLiteral("first"));
    list.appendInt64(1);
    list.appendByteArray(QByteArray(10, 'x'));
    list.appendInt8(-3);

    // Taking out the 9-byte Int64 must move the later starts from 19 and 34 to 10 and 25; the two
    // reads below fail if either one is stale.
    ASSERT_TRUE(list.removeAt(1));
    ASSERT_EQ(list.size(), 3);
    QByteArray bytes;
    signed char small = 0;
    EXPECT_TRUE(list.getByteArray(1, &bytes));
    EXPECT_EQ(bytes, QByteArray(10, 'x'));
    EXPECT_TRUE(list.getInt8(2, &small));
    EXPECT_EQ(small, -3);

    ASSERT_TRUE(list.removeLast());
    ASSERT_TRUE(list.removeLast());
    ASSERT_EQ(list.size(), 1);
    ArgList decoded;
    // Decoding the remaining bytes shows that the removals cut the buffer at element borders and
    // not just the index.
    ASSERT_TRUE(ArgList::fromByteArray(list.data(), &decoded));
    EXPECT_EQ(decoded, list);
    // With one element left, index 1 is already past the end. A refused removal must not change
    // the size.
    EXPECT_FALSE(list.removeAt(1));
    EXPECT_FALSE(list.removeAt(-1));
    EXPECT_EQ(list.size(), 1);

    // A cleared list must equal a new one, with no leftover bytes.
    list.clear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_TRUE(list.data().isEmpty());
    EXPECT_EQ(list, ArgList());
}

TEST(ArgListTest, ValueSemanticsOfSpecialElements)
{
    // Any non-zero Bool payload reads as true.
    ArgList list;
    ASSERT_TRUE(ArgList::fromByteArray(hexBytes("01 02"), &list));
    bool flag = false;
    EXPECT_TRUE(list.getBool(0, &flag));
    EXPECT_TRUE(flag);

    // Empty StringList forms: count 0 and count -1 are both 5 bytes.
    for (const char *hex : {"1B 00 00 00 00", "1B FF FF FF FF"}) {
        // The Bool appended after the list shows that exactly 5 bytes were consumed; another width
        // would misplace it or fail the decode.
        ArgList strings;
        ASSERT_TRUE(ArgList::fromByteArray(hexBytes(hex) + hexBytes("01 01"), &strings)) << hex;
        ASSERT_EQ(strings.size(), 2);
        // Reading an empty list must clear what the target held before.
        QList<QString> items{QStringLiteral("stale")};
        EXPECT_TRUE(strings.getStringList(0, &items));
        EXPECT_TRUE(items.isEmpty());
    }

    // Rect width/height follow QRect; a null QRect reads back at 0,0 with size 0x0.
    ArgList rects;
    // QRect's right and bottom edges are inclusive, so the width is 309 - 10 + 1 = 300 and the
    // height 419 - 20 + 1 = 400, stored as 2C 01 and 90 01.
    rects.appendRect(QRect(QPoint(10, 20), QPoint(309, 419)));
    // A default QRect has its right and bottom at -1, which gives width and height 0, and those
    // are the values stored.
    rects.appendRect(QRect());
    EXPECT_EQ(rects.data().mid(0, 17), hexBytes("22 0A 00 00 00 14 00 00 00 2C 01 00 00 90 01 00 00"));
    QRect rect;
    EXPECT_TRUE(rects.getRect(0, &rect));
    EXPECT_EQ(rect, QRect(QPoint(10, 20), QPoint(309, 419)));
    EXPECT_TRUE(rects.getRect(1, &rect));
    EXPECT_EQ(rect, QRect(0, 0, 0, 0));

    // Extreme stored values read back and re-encode to the same bytes (no overflow).
    const QByteArray extreme = hexBytes("22 FF FF FF 7F 00 00 00 80 02 00 00 00 00 00 00 80");
    ArgList extremes;
    ASSERT_TRUE(ArgList::fromByteArray(extreme, &extremes));
    ASSERT_TRUE(extremes.getRect(0, &rect));
    EXPECT_EQ(rect.left(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in int and the minus sign is
    // applied after the literal is read.
    EXPECT_EQ(rect.top(), -2147483647 - 1);
    ArgList reencoded;
    reencoded.appendRect(rect);
    EXPECT_EQ(spacedHex(reencoded.data()), spacedHex(extreme));
    EXPECT_EQ(extremes.toString(), QStringLiteral("ArgList[Rect[2147483647, -2147483648, 2x-2147483648]]"));

    // A null and an empty string both encode as length 0.
    ArgList strings;
    // The difference between null and empty is therefore lost in the encoding.
    strings.appendString(QString());
    strings.appendString(QStringLiteral(""));
    EXPECT_EQ(strings.data(), hexBytes("1A 00 00 00 00 1A 00 00 00 00"));

    // FlatSet writes the same element as its sorted QList.
    ArgList fromSet;
    // The duplicate 5 is stored once, so three items are written.
    fromSet.appendInt64List(FlatSet<long long>{5, 1, 5, 3});
    ArgList fromList;
    fromList.appendInt64List(QList<long long>{1, 3, 5});
    EXPECT_EQ(fromSet, fromList);

    // Equality is by encoded bytes: Int32 5 differs from Int64 5.
    ArgList int32;
    int32.appendInt32(5);
    ArgList int64;
    int64.appendInt64(5);
    EXPECT_NE(int32, int64);
}

TEST(ArgListTest, NestedListsReadBackAndSelfAppendNestsEarlierContent)
{
    ArgList inner = exampleList();
    ArgList outer;
    outer.appendArgList(inner);
    // An empty nested list is still an element of its own, with length 0.
    outer.appendArgList(ArgList());
    ArgList readBack;
    ASSERT_TRUE(outer.getArgList(0, &readBack));
    EXPECT_EQ(readBack, inner);
    // Reuses a target that already holds three elements, so they have to be replaced and not added
    // to.
    ASSERT_TRUE(outer.getArgList(1, &readBack));
    EXPECT_EQ(readBack.size(), 0);

    ArgList self = exampleList();
    // Source and target are the same object. The nested copy must hold the three elements from
    // before the call, so the append may not read its source after it has begun to change it.
    self.appendArgList(self);
    ASSERT_EQ(self.size(), 4);
    ASSERT_TRUE(self.getArgList(3, &readBack));
    EXPECT_EQ(readBack, exampleList());

    ArgList ownBytes = exampleList();
    // The argument comes from the list's own buffer, which the append must extend while still
    // writing the 15 earlier bytes intact.
    ownBytes.appendByteArray(ownBytes.data());
    QByteArray bytes;
    ASSERT_TRUE(ownBytes.getByteArray(3, &bytes));
    EXPECT_EQ(bytes, exampleList().data());
}

TEST(ArgListTest, MalformedInputIsRefusedAndTargetUnchanged)
{
    const QByteArray validExample = exampleList().data();
    // The rows cover refused type bytes, negative or oversized lengths and counts, payloads cut
    // short and stray trailing bytes. For the scaled count, 0x20000000 items of 8 bytes make 2^32,
    // which becomes 0 in 32 bits and would pass a size check done at that width. Bounds therefore
    // need wider arithmetic, and a count must be checked against the bytes left before anything is
    // reserved for it.
    const QList<QByteArray> inputs = {
        hexBytes("06"),                                  // Int32 without payload
        hexBytes("00"),                                  // Invalid
        hexBytes("17"),                                  // BitArray
        hexBytes("19 00 00 00 00"),                      // ByteArrayList
        hexBytes("1D 00 00 00 00 00 00 00 00"),          // PointF
        hexBytes("1F"), hexBytes("20"), hexBytes("21"), hexBytes("23"), // unwritten types
        hexBytes("24 00"), hexBytes("7F"), hexBytes("80"), hexBytes("FF 00"),
        hexBytes("18 05 00 00 00 01 02"),                // ByteArray shorter than its length
        hexBytes("18 FF FF FF FF"),                      // negative length
        hexBytes("18 00 00 00 80"),                      // most negative length
        hexBytes("18 00 00"),                            // truncated length field
        hexBytes("1A 02 00 00 00 C3"),                   // String truncated
        hexBytes("0C FF FF FF FF"),                      // negative count
        hexBytes("10 02 00 00 00 01 00 00 00 02 00 00"), // Int32List truncated
        hexBytes("12 FF FF FF 7F 00"),                   // huge Int64List count
        hexBytes("15 00 00 00 20"),                      // count overflows 32 bits when scaled
        hexBytes("16 02 00 00 00 06 00"),                // nested list truncated inside
        hexBytes("16 05 00 00 00 04 FE FF"),             // nested length beyond the input
        hexBytes("16 FF FF FF FF"),                      // nested negative length
        hexBytes("1B 01 00 00 00"),                      // StringList without its first length
        hexBytes("1B 01 00 00 00 FF FF FF FF"),          // negative item length
        hexBytes("1B 01 00 00 00 05 00 00 00 61"),       // item shorter than its length
        hexBytes("1B 02 00 00 00 01 00 00 00 61"),       // second item length missing
        hexBytes("1B FF FF FF 7F 00 00 00 00 00 00 00 00"), // many items announced, two present
        hexBytes("1C 01 00 00 00 02 00 00"),             // Point truncated
        hexBytes("1E 01 00 00 00"),                      // Size truncated
        hexBytes("22 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"), // Rect one byte short
        hexBytes("0B 00 00 00 00 00 00 F0"),             // Double truncated
        hexBytes("04 01"),                               // Int16 truncated
        validExample + hexBytes("01"),                   // valid list, then a stray byte
        validExample + hexBytes("00"),
        validExample.left(validExample.size() - 1),
    };

    const ArgList original = exampleList();
    for (const QByteArray &input : inputs) {
        SCOPED_TRACE(spacedHex(input).toStdString());
        // Every input gets its own filled target, so a decoder that clears or partly fills it
        // before failing is noticed.
        ArgList target = original;
        EXPECT_FALSE(ArgList::fromByteArray(input, &target));
        EXPECT_EQ(target, original);
        EXPECT_EQ(target.size(), original.size());
        QString s;
        // Equality compares encoded bytes, so this read is needed to show that the element offsets
        // survived as well.
        EXPECT_TRUE(target.getString(1, &s));
    }
}

namespace {

// Nested lists by bytes: 'levels' ArgList headers around one Bool element.
QByteArray nestedBytes(int levels)
{
    QByteArray bytes;
    // A nested list header takes 5 bytes, one for the type and four for the length, and the
    // innermost Bool takes 2.
    bytes.reserve(qsizetype(levels) * 5 + 2);
    for (int level = 0; level < levels; ++level) {
        // The length covers the headers still to come plus the Bool. For 3 levels that gives 12, 7
        // and 2.
        const qint32 length = qint32(5) * (levels - 1 - level) + 2;
        bytes.append(char(ArgType::ArgList));
        // Writes the length lowest byte first, as the format requires.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((length >> shift) & 0xFF));
    }
    return bytes + hexBytes("01 01");
}

} // namespace

TEST(ArgListTest, NestingDepthIsBounded)
{
    ArgList target;
    // The bound itself is still accepted; one level more is refused below.
    EXPECT_TRUE(ArgList::fromByteArray(nestedBytes(ArgList::MaxNestingDepth), &target));
    EXPECT_EQ(target.size(), 1);
    EXPECT_TRUE(target.toString().startsWith(QStringLiteral("ArgList[ArgList[ArgList[")));
    EXPECT_TRUE(target.toString().contains(QStringLiteral("Bool:true")));

    // Kept for comparison after both refusals, which must not disturb the list decoded above.
    const ArgList before = target;
    EXPECT_FALSE(ArgList::fromByteArray(nestedBytes(ArgList::MaxNestingDepth + 1), &target));
    // Hostile depth: refused without exhausting the stack.
    EXPECT_FALSE(ArgList::fromByteArray(nestedBytes(200000), &target));
    EXPECT_EQ(target, before);

    // Lists nested deeper by appending still print, cut at the bound.
    ArgList deep;
    deep.appendBool(true);
    // Appending does not enforce the decoder's bound, so printing needs a limit of its own to
    // avoid unbounded recursion.
    for (int i = 0; i < 300; ++i) {
        ArgList wrapper;
        wrapper.appendArgList(deep);
        deep = wrapper;
    }
    const QString text = deep.toString();
    // The question mark stands for the content below the cut; the Bool sits at the innermost level
    // and so must not appear.
    EXPECT_TRUE(text.contains(QStringLiteral("ArgList[?]")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bool")));
}

namespace {

// Builds random elements of every type and keeps a check per element.
class RandomListBuilder
{
public:
    // A fixed seed repeats the same sequence in each run, so a failure can be reproduced from the
    // seed in its trace.
    explicit RandomListBuilder(quint32 seed) : m_rng(seed) {}

    using Check = std::function<bool(const ArgList &, qint64)>;

    // Appends one element and records exactly one check for it, so position i in the checks
    // matches element i in the list. Callers start at depth 0; the depth limits how far nested
    // lists recurse.
    void appendRandom(ArgList *list, std::vector<Check> *checks, int depth)
    {
        // Draws 0 to 27, one number per element type, with 27 handled by the default branch. A new
        // type needs both a case and a larger bound.
        const int kind = int(m_rng.bounded(28));
        switch (kind) {
        case 0: add(list, checks, &ArgList::appendBool, &ArgList::getBool, bool(m_rng.bounded(2))); break;
        case 1: add(list, checks, &ArgList::appendInt8, &ArgList::getInt8, static_cast<signed char>(m_rng.generate())); break;
        case 2: add(list, checks, &ArgList::appendUInt8, &ArgList::getUInt8, static_cast<unsigned char>(m_rng.generate())); break;
        case 3: add(list, checks, &ArgList::appendInt16, &ArgList::getInt16, static_cast<short>(m_rng.generate())); break;
        case 4: add(list, checks, &ArgList::appendUInt16, &ArgList::getUInt16, static_cast<unsigned short>(m_rng.generate())); break;
        case 5: add(list, checks, &ArgList::appendInt32, &ArgList::getInt32, static_cast<int>(m_rng.generate())); break;
        case 6: add(list, checks, &ArgList::appendUInt32, &ArgList::getUInt32, m_rng.generate()); break;
        case 7: add(list, checks, &ArgList::appendInt64, &ArgList::getInt64, static_cast<long long>(m_rng.generate64())); break;
        case 8: add(list, checks, &ArgList::appendUInt64, &ArgList::getUInt64, static_cast<unsigned long long>(m_rng.generate64())); break;
        case 9: add(list, checks, &ArgList::appendFloat, &ArgList::getFloat, randomFloat()); break;
        case 10: add(list, checks, &ArgList::appendDouble, &ArgList::getDouble, randomDouble()); break;
        case 11: add(list, checks, &ArgList::appendInt8List, &ArgList::getInt8List, randomList<signed char>()); break;
        case 12: add(list, checks, &ArgList::appendUInt8List, &ArgList::getUInt8List, randomList<unsigned char>()); break;
        case 13: add(list, checks, &ArgList::appendInt16List, &ArgList::getInt16List, randomList<short>()); break;
        case 14: add(list, checks, &ArgList::appendUInt16List, &ArgList::getUInt16List, randomList<unsigned short>()); break;
        case 15: add(list, checks, &ArgList::appendInt32List, &ArgList::getInt32List, randomList<int>()); break;
        case 16: add(list, checks, &ArgList::appendUInt32List, &ArgList::getUInt32List, randomList<unsigned int>()); break;
        case 17:
            // The appender is overloaded, so its address needs a cast before the template can
            // deduce the types.
            add(list, checks, static_cast<void (ArgList::*)(const QList<long long> &)>(&ArgList::appendInt64List),
                &ArgList::getInt64List, randomList<long long>());
            break;
        case 18: add(list, checks, &ArgList::appendUInt64List, &ArgList::getUInt64List, randomList<unsigned long long>()); break;
        case 19: add(list, checks, &ArgList::appendFloatList, &ArgList::getFloatList, randomFloatList()); break;
        case 20: add(list, checks, &ArgList::appendDoubleList, &ArgList::getDoubleList, randomDoubleList()); break;
        // Below depth 3 a nested list gets 0 to 3 random elements; at depth 3 it stays empty,
        // which ends the recursion.
        case 21: {
            ArgList nested;
            if (depth < 3) {
                // The inner checks can be discarded because the nested list is later compared as a
                // whole.
                std::vector<Check> ignored;
                const int n = int(m_rng.bounded(4));
                for (int i = 0; i < n; ++i)
                    appendRandom(&nested, &ignored, depth + 1);
            }
            add(list, checks, &ArgList::appendArgList, &ArgList::getArgList, nested);
            break;
        }
        case 22: add(list, checks, &ArgList::appendByteArray, &ArgList::getByteArray, randomBytes()); break;
        case 23: add(list, checks, &ArgList::appendString, &ArgList::getString, randomString()); break;
        case 24: {
            QList<QString> strings;
            const int n = int(m_rng.bounded(5));
            for (int i = 0; i < n; ++i)
                strings.append(randomString());
            add(list, checks, &ArgList::appendStringList, &ArgList::getStringList, strings);
            break;
        }
        case 25: add(list, checks, &ArgList::appendPoint, &ArgList::getPoint, QPoint(int(m_rng.generate()), int(m_rng.generate()))); break;
        case 26: add(list, checks, &ArgList::appendSize, &ArgList::getSize, QSize(int(m_rng.generate()), int(m_rng.generate()))); break;
        default: {
            // The upper bounds are exclusive, so the far edge is at most 99999 + 99999 - 1 =
            // 199997 and cannot overflow. Extreme rectangles have their own test above.
            const QRect rect(int(m_rng.bounded(-100000, 100000)), int(m_rng.bounded(-100000, 100000)),
                             int(m_rng.bounded(0, 100000)), int(m_rng.bounded(0, 100000)));
            add(list, checks, &ArgList::appendRect, &ArgList::getRect, rect);
            break;
        }
        }
    }

private:
    // Appends the value and stores a check that holds its own copy, since the argument may be a
    // temporary. As in the golden rows, T has to match the getter exactly, while P follows the
    // appender's parameter.
    template <typename T, typename P>
    void add(ArgList *list, std::vector<Check> *checks, void (ArgList::*append)(P),
             bool (ArgList::*get)(qint64, T *) const, const T &value)
    {
        (list->*append)(value);
        checks->push_back([=](const ArgList &decoded, qint64 index) {
            T read{};
            return (decoded.*get)(index, &read) && read == value;
        });
    }

    // Scales a number from 0 up to 1 to the range of plus or minus one million. The result is
    // finite, which matters because NaN never equals itself and would fail the comparison after a
    // correct round trip.
    float randomFloat() { return float((m_rng.generateDouble() - 0.5) * 2.0e6); }
    double randomDouble() { return (m_rng.generateDouble() - 0.5) * 2.0e12; }

    template <typename T>
    QList<T> randomList()
    {
        // Gives 0 to 11 items, so empty lists occur too. Each item keeps the low bits of a 64-bit
        // draw, which reaches the full range of the narrower types.
        QList<T> values(m_rng.bounded(12));
        for (T &v : values)
            v = static_cast<T>(m_rng.generate64());
        return values;
    }
    QList<float> randomFloatList()
    {
        QList<float> values(m_rng.bounded(12));
        for (float &v : values)
            v = randomFloat();
        return values;
    }
    QList<double> randomDoubleList()
    {
        QList<double> values(m_rng.bounded(12));
        for (double &v : values)
            v = randomDouble();
        return values;
    }
    QByteArray randomBytes()
    {
        // Skipping initialisation is fine here, as the loop below writes every byte. Zero bytes
        // can occur, so lengths must not depend on a terminator.
        QByteArray bytes(m_rng.bounded(40), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(m_rng.generate());
        return bytes;
    }
    QString randomString()
    {
        // Mixes characters that take 1, 2, 3 and 4 bytes in UTF-8; the emoji is also two units in
        // a QString. Lone surrogates are left out because they would not read back unchanged.
        static const char32_t pool[] = {U'a', U'Z', U' ', U'é', U'ß', U'Ж', U'中', U'😀', U'\n', U'0'};
        QString text;
        const int n = int(m_rng.bounded(12));
        for (int i = 0; i < n; ++i) {
            const char32_t c = pool[m_rng.bounded(int(std::size(pool)))];
            text += QString::fromUcs4(&c, 1);
        }
        return text;
    }

    // Shared by all the helpers, so an extra draw anywhere changes the rest of the sequence for
    // that seed.
    QRandomGenerator m_rng;
};

} // namespace

TEST(ArgListTest, RandomListsRoundTrip)
{
    for (quint32 seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        RandomListBuilder builder(seed);
        ArgList list;
        std::vector<RandomListBuilder::Check> checks;
        // Sixty elements for each of 50 seeds make 3000 top-level elements.
        for (int i = 0; i < 60; ++i)
            builder.appendRandom(&list, &checks, 0);

        ArgList decoded;
        ASSERT_TRUE(ArgList::fromByteArray(list.data(), &decoded));
        // Must hold before the loop, which uses the element index to look up its check.
        ASSERT_EQ(decoded.size(), qint64(checks.size()));
        EXPECT_EQ(decoded, list);
        for (qint64 i = 0; i < decoded.size(); ++i) {
            EXPECT_EQ(decoded.argTypeAt(i).value(), list.argTypeAt(i).value());
            EXPECT_TRUE(checks[size_t(i)](decoded, i)) << "element " << i << " "
                                                       << decoded.argTypeAt(i).name().toStdString();
        }

        // Removing elements keeps the rest readable at their new indexes.
        const qint64 victim = qint64(seed) % decoded.size();
        ASSERT_TRUE(decoded.removeAt(victim));
        // Drops the matching check, so that later checks move down together with their elements.
        checks.erase(checks.begin() + victim);
        ArgList reparsed;
        // Parses the shortened bytes again, which shows that the removal left a valid encoding.
        ASSERT_TRUE(ArgList::fromByteArray(decoded.data(), &reparsed));
        for (qint64 i = 0; i < reparsed.size(); ++i)
            EXPECT_TRUE(checks[size_t(i)](reparsed, i)) << "after removal, element " << i;
    }
}

TEST(ArgListTest, DecodingSharesTheInputBytes)
{
    const QByteArray bytes = exampleList().data();
    ArgList decoded;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &decoded));
    // Equal addresses mean that decoding kept a shared reference to the input and did not copy it.
    // constData is used because a non-const data call on a shared QByteArray would detach and give
    // a different address.
    EXPECT_EQ(decoded.data().constData(), bytes.constData());
}

TEST(ArgListTest, StringsEncodeAsTheirUtf8FormAtEveryLength)
{
    // The expected bytes come from QString::toUtf8, the reference form.
    const auto lengthBytes = [](qsizetype n) {
        // Builds the four length bytes independently of ArgList. The buffer starts uninitialised
        // but is filled completely by the next call.
        QByteArray bytes(4, Qt::Uninitialized);
        qToLittleEndian<qint32>(qint32(n), bytes.data());
        return bytes;
    };
    // The order matters, because the end of the test takes the first seven texts and compares
    // indexes 3 and 4. The long rows go past 65535 characters, and 70000 euro signs become 210000
    // bytes, so a length counted in characters would be wrong.
    const QList<QString> texts{
        QString(),
        QStringLiteral(""),
        QStringLiteral("plain"),
        QStringLiteral("ünïcödé €"),
        QString::fromUtf16(u"emoji \U0001F600 pair"),
        QString::fromUtf16(u"lone high at the end \xD83D"),
        QString::fromUtf16(u"\xDE00 lone low first"),
        QString(70000, QChar(0x20AC)), // longer than the direct path takes
        QString(65536, QLatin1Char('x')),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        ArgList list;
        // Puts two bytes in front, so the string is not written at the start of the buffer.
        list.appendInt8(1);
        list.appendString(text);
        const QByteArray utf8 = text.toUtf8();
        // 26 is the type byte 1A of a String, and the length counts UTF-8 bytes, not QString
        // units.
        EXPECT_EQ(list.data(), QByteArray::fromHex("0201") + char(26) + lengthBytes(utf8.size()) + utf8);
        QString back;
        ASSERT_TRUE(list.getString(1, &back));
        // Compares with the decoded UTF-8 and not with the original text, because a lone surrogate
        // has no UTF-8 form and does not come back as it was.
        EXPECT_EQ(back, QString::fromUtf8(utf8));
    }

    ArgList list;
    list.appendStringList(texts);
    // 27 is the type byte 1B; the count of strings follows, then each string as length and bytes
    // without a type byte of its own.
    QByteArray expected = QByteArray(1, char(27)) + lengthBytes(texts.size());
    for (const QString &text : texts)
        expected += lengthBytes(text.toUtf8().size()) + text.toUtf8();
    EXPECT_EQ(list.data(), expected);
    ArgList small;
    // Leaves out the two long texts for the read-back.
    small.appendStringList(texts.mid(0, 7));
    QList<QString> back;
    ASSERT_TRUE(small.getStringList(0, &back));
    ASSERT_EQ(back.size(), 7);
    // Checks the accented text and the surrogate pair against the originals, which valid text must
    // match exactly.
    EXPECT_EQ(back.at(3), texts.at(3));
    EXPECT_EQ(back.at(4), texts.at(4));
}
