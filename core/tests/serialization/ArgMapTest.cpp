/*
 * Checks how ArgMap stores typed values under 16-bit keys and turns them into bytes and back. In
 * byte form each entry is an Int16 key element followed by a ByteArray element, whose content is
 * itself an ArgList holding exactly one value. The tests fix that layout with literal bytes, send
 * values of many types through toByteArray and fromByteArray, and feed in reordered, duplicated
 * and malformed input. The two helper functions give one shape to the results of the full decoder
 * and of ArgMap::findByteArray, so that the last test can compare them on the same bytes.
 */
#include "TestBytes.h"
#include "serialization/ArgMap.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ArgMapTest, GoldenBytesAndKeyOrder)
{
    ArgMap map;
    EXPECT_TRUE(map.toByteArray().isEmpty());
    map.insertInt32(3, 7);
    // 04 03 00 is the Int16 tag and key 3 in little-endian order; 18 05 00 00 00 is the ByteArray
    // tag and a length of 5; 06 07 00 00 00 is the Int32 tag and the value 7.
    EXPECT_EQ(spacedHex(map.toByteArray()), spacedHex(hexBytes("04 03 00 18 05 00 00 00 06 07 00 00 00")));

    // Inserted as 5, -1, 0 but written as -1, 0, 5: keys sort as signed numbers, so FF FF comes
    // first. The bytes therefore do not depend on the insertion order.
    ArgMap ordered;
    ordered.insertBool(5, true);
    ordered.insertString(-1, QStringLiteral("a"));
    ordered.insertUInt8(0, 9);
    EXPECT_EQ(spacedHex(ordered.toByteArray()),
              spacedHex(hexBytes("04 FF FF 18 06 00 00 00 1A 01 00 00 00 61"
                                 " 04 00 00 18 02 00 00 00 03 09"
                                 " 04 05 00 18 02 00 00 00 01 01")));
    EXPECT_EQ(ordered.toString(),
              QStringLiteral("ArgMap[-1=ArgList[String[a]], 0=ArgList[UInt8:9], 5=ArgList[Bool:true]]"));
    EXPECT_EQ(ArgMap().toString(), QStringLiteral("ArgMap[]"));
}

TEST(ArgMapTest, EveryTypeRoundTripsThroughBytes)
{
    ArgList nested;
    nested.appendString(QStringLiteral("inner"));

    // Each key holds a different type, with many values that would expose a lost sign or a
    // narrowed width, such as 60000 for UInt16 or 1ULL << 63 for UInt64.
    ArgMap map;
    map.insertBool(1, true);
    map.insertInt8(2, -8);
    map.insertUInt8(3, 200);
    map.insertInt16(4, -300);
    map.insertUInt16(5, 60000);
    map.insertInt32(6, -70000);
    map.insertUInt32(7, 3000000000u);
    map.insertInt64(8, -5000000000LL);
    map.insertUInt64(9, 10000000000000000000ULL);
    map.insertFloat(10, 2.5f);
    map.insertDouble(11, -0.125);
    map.insertInt8List(12, {-1, 1});
    map.insertUInt8List(13, {1, 255});
    map.insertInt16List(14, {-2, 2});
    map.insertUInt16List(15, {65535});
    map.insertInt32List(16, {1, 2, 3});
    map.insertUInt32List(17, {4000000000u});
    map.insertInt64List(18, {-1, 1LL << 40});
    map.insertUInt64List(19, {1ULL << 63});
    map.insertFloatList(20, {0.5f});
    map.insertDoubleList(21, {1e100});
    // The explicit length keeps the zero byte; without it the C string would end at once and give
    // an empty array.
    map.insertByteArray(22, QByteArray("\x00\x01", 2));
    map.insertString(23, QStringLiteral("Grüße"));
    map.insertStringList(24, {QStringLiteral("x"), QStringLiteral("y")});
    map.insertPoint(25, QPoint(-3, 4));
    map.insertSize(26, QSize(5, 6));
    map.insertRect(27, QRect(1, 2, 3, 4));
    map.insertArgList(28, nested);
    ASSERT_EQ(map.size(), 28);

    ArgMap decoded;
    ASSERT_TRUE(ArgMap::fromByteArray(map.toByteArray(), &decoded));
    EXPECT_EQ(decoded, map);
    EXPECT_EQ(decoded.toByteArray(), map.toByteArray());

    EXPECT_EQ(decoded.getBool(1, false), true);
    EXPECT_EQ(decoded.getInt8(2, 0), -8);
    EXPECT_EQ(decoded.getUInt8(3, 0), 200);
    EXPECT_EQ(decoded.getInt16(4, 0), -300);
    EXPECT_EQ(decoded.getUInt16(5, 0), 60000);
    EXPECT_EQ(decoded.getInt32(6, 0), -70000);
    EXPECT_EQ(decoded.getUInt32(7, 0), 3000000000u);
    EXPECT_EQ(decoded.getInt64(8, 0), -5000000000LL);
    EXPECT_EQ(decoded.getUInt64(9, 0), 10000000000000000000ULL);
    EXPECT_EQ(decoded.getFloat(10, 0), 2.5f);
    EXPECT_EQ(decoded.getDouble(11, 0), -0.125);
    EXPECT_EQ(decoded.getInt8List(12, {}), (QList<signed char>{-1, 1}));
    EXPECT_EQ(decoded.getUInt8List(13, {}), (QList<unsigned char>{1, 255}));
    EXPECT_EQ(decoded.getInt16List(14, {}), (QList<short>{-2, 2}));
    EXPECT_EQ(decoded.getUInt16List(15, {}), (QList<unsigned short>{65535}));
    EXPECT_EQ(decoded.getInt32List(16, {}), (QList<int>{1, 2, 3}));
    EXPECT_EQ(decoded.getUInt32List(17, {}), (QList<unsigned int>{4000000000u}));
    EXPECT_EQ(decoded.getInt64List(18, {}), (QList<long long>{-1, 1LL << 40}));
    EXPECT_EQ(decoded.getUInt64List(19, {}), (QList<unsigned long long>{1ULL << 63}));
    EXPECT_EQ(decoded.getFloatList(20, {}), (QList<float>{0.5f}));
    EXPECT_EQ(decoded.getDoubleList(21, {}), (QList<double>{1e100}));
    EXPECT_EQ(decoded.getByteArray(22, {}), QByteArray("\x00\x01", 2));
    EXPECT_EQ(decoded.getString(23, {}), QStringLiteral("Grüße"));
    EXPECT_EQ(decoded.getStringList(24, {}), (QList<QString>{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(decoded.getPoint(25, {}), QPoint(-3, 4));
    EXPECT_EQ(decoded.getSize(26, {}), QSize(5, 6));
    EXPECT_EQ(decoded.getRect(27, {}), QRect(1, 2, 3, 4));
    EXPECT_EQ(decoded.getArgList(28, {}), nested);
}

TEST(ArgMapTest, GettersFindOnlyTheStoredType)
{
    ArgMap map;
    // The second insert under key 7 replaces the first although the type differs, so the size
    // stays 1 and the string is gone.
    map.insertString(7, QStringLiteral("text"));
    map.insertInt32(7, 42);
    EXPECT_EQ(map.size(), 1);

    // The pointer form returns false and leaves its target as it was; the other form returns the
    // given default.
    QString text = QStringLiteral("untouched");
    EXPECT_FALSE(map.getString(7, &text));
    EXPECT_EQ(text, QStringLiteral("untouched"));
    EXPECT_EQ(map.getString(7, QStringLiteral("default")), QStringLiteral("default"));
    int value = 0;
    EXPECT_TRUE(map.getInt32(7, &value));
    EXPECT_EQ(value, 42);

    // Getters do not convert: the 5 stored as Int64 or UInt8 would fit the requested type, yet the
    // lookup fails.
    map.insertInt64(1, 5);
    map.insertUInt8(2, 5);
    long long wide = 0;
    EXPECT_FALSE(map.getInt32(1, &value));
    EXPECT_EQ(map.getInt32(1, -1), -1);
    signed char small = 3;
    EXPECT_FALSE(map.getInt8(2, &small));
    EXPECT_EQ(small, 3);
    EXPECT_FALSE(map.getInt64(99, &wide));
    EXPECT_EQ(map.getInt64(99, 0), 0);
    EXPECT_EQ(map.getDouble(99, 0), 0.0);
    EXPECT_EQ(map.getRect(99, QRect(1, 1, -5, 7)), QRect(1, 1, -5, 7));
    EXPECT_EQ(map.getSize(99, QSize()), QSize());

    ArgMap int32Five;
    int32Five.insertInt32(1, 5);
    ArgMap int64Five;
    int64Five.insertInt64(1, 5);
    EXPECT_NE(int32Five, int64Five);

    ArgMap emptied = int32Five;
    emptied.clear();
    EXPECT_EQ(emptied.size(), 0);
    EXPECT_EQ(emptied, ArgMap());
}

TEST(ArgMapTest, DecodingAcceptsAnyOrderAndLaterDuplicates)
{
    ArgMap decoded;
    ASSERT_TRUE(ArgMap::fromByteArray(QByteArray(), &decoded));
    EXPECT_EQ(decoded.size(), 0);

    // Key 2 twice, out of order with key 1: the second value wins.
    const QByteArray bytes = hexBytes("04 02 00 18 02 00 00 00 03 01"
                                      " 04 01 00 18 02 00 00 00 03 07"
                                      " 04 02 00 18 02 00 00 00 03 02");
    ASSERT_TRUE(ArgMap::fromByteArray(bytes, &decoded));
    EXPECT_EQ(decoded.size(), 2);
    EXPECT_EQ(decoded.getUInt8(2, 0), 2);
    EXPECT_EQ(decoded.getUInt8(1, 0), 7);
}

TEST(ArgMapTest, MalformedBytesLeaveTheTargetUnchanged)
{
    // Variations on the valid bytes 04 03 00 18 05 00 00 00 06 07 00 00 00. The last one appends a
    // lone key 4 to a good pair, making three elements, so a decoder that stored pairs as it went
    // would leave key 3 behind in the target.
    const QList<QByteArray> inputs = {
        hexBytes("06"),                                           // not an ArgList
        hexBytes("04 03 00"),                                     // odd number of elements
        hexBytes("06 03 00 00 00 18 05 00 00 00 06 07 00 00 00"), // Int32 key
        hexBytes("04 03 00 1A 05 00 00 00 06 07 00 00 00"),       // String value
        hexBytes("04 03 00 18 00 00 00 00"),                      // value with no element
        hexBytes("04 03 00 18 04 00 00 00 01 01 01 00"),          // value with two elements
        hexBytes("04 03 00 18 02 00 00 00 06 07"),                // value bytes not an ArgList
        hexBytes("04 03 00 18 05 00 00 00 06 07 00 00 00 04 04 00"),
    };
    ArgMap original;
    original.insertString(-5, QStringLiteral("keep"));
    original.insertDouble(9, 1.25);
    for (const QByteArray &input : inputs) {
        SCOPED_TRACE(spacedHex(input).toStdString());
        ArgMap target = original;
        EXPECT_FALSE(ArgMap::fromByteArray(input, &target));
        EXPECT_EQ(target, original);
        EXPECT_EQ(target.size(), 2);
    }
}

// What fromByteArray followed by getByteArray finds under a key.
static std::optional<QByteArray> byteArrayThroughTheMap(const QByteArray &bytes, short key)
{
    ArgMap map;
    QByteArray value;
    // A decoding failure, a missing key and a value of another type all end as nullopt, because
    // findByteArray reports them by the same false.
    if (!ArgMap::fromByteArray(bytes, &map) || !map.getByteArray(key, &value))
        return std::nullopt;
    return value;
}

// Wraps ArgMap::findByteArray for comparison with byteArrayThroughTheMap. The output is filled
// beforehand so that a failed search is also checked for leaving it alone.
static std::optional<QByteArray> byteArrayFound(const QByteArray &bytes, short key)
{
    QByteArray value = "untouched";
    if (!ArgMap::findByteArray(bytes, key, &value)) {
        EXPECT_EQ(value, QByteArray("untouched"));
        return std::nullopt;
    }
    return value;
}

// Reading one byte array straight from the byte form agrees with decoding the whole map:
// on well-formed maps, on every malformed form above, and on every truncation and every
// single-byte change of a map that holds the key next to other types.
TEST(ArgMapTest, FindingAByteArrayAgreesWithTheDecodedMap)
{
    ArgMap rich;
    rich.insertInt8(1, 3);
    rich.insertInt64(2, -77);
    rich.insertByteArray(3, QByteArray("read stamps"));
    rich.insertInt64List(6, QList<qint64>{4, 5});
    rich.insertByteArray(7, hexBytes("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"));
    rich.insertString(9, QStringLiteral("reactions"));
    ArgMap wrongType;
    wrongType.insertInt64(7, 5);
    ArgMap emptyValue;
    emptyValue.insertByteArray(7, QByteArray());
    // Key 7 appears first with "a" (61), then with "b" (62), and key 1 stands between them. The
    // outer length 6 covers one inner tag byte, four length bytes and one character.
    const QByteArray twice = hexBytes("04 07 00 18 06 00 00 00 18 01 00 00 00 61"
                                      " 04 01 00 18 02 00 00 00 03 07"
                                      " 04 07 00 18 06 00 00 00 18 01 00 00 00 62");

    const struct
    {
        const char *name;
        QByteArray bytes;
        // nullopt means not found or malformed; an optional holding an empty QByteArray means the
        // key exists with no content.
        std::optional<QByteArray> expected;
    } cases[] = {
        {"empty", QByteArray(), std::nullopt},
        {"rich", rich.toByteArray(), hexBytes("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10")},
        {"another type under the key", wrongType.toByteArray(), std::nullopt},
        {"empty byte array", emptyValue.toByteArray(), QByteArray()},
        {"the later of two", twice, QByteArray("b")},
        {"not an ArgList", hexBytes("06"), std::nullopt},
        {"odd number of elements", hexBytes("04 07 00"), std::nullopt},
        {"Int32 key", hexBytes("06 07 00 00 00 18 06 00 00 00 18 01 00 00 00 61"), std::nullopt},
        {"value with two elements", hexBytes("04 07 00 18 0C 00 00 00 18 01 00 00 00 61 18 01 00 00 00 62"),
         std::nullopt},
        {"a malformed pair after the key", twice + hexBytes("04 03 00 18 02 00 00 00 06 07"), std::nullopt},
    };
    // In the last case key 7 is found before the broken pair, yet the result is nullopt: the
    // search must check the input to its end instead of stopping at a match.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(byteArrayThroughTheMap(c.bytes, 7), c.expected);
        EXPECT_EQ(byteArrayFound(c.bytes, 7), c.expected);
    }

    const QByteArray original = rich.toByteArray();
    // No fixed result is expected, since a cut between pairs leaves a valid shorter map: the first
    // 10 bytes of this one hold just key 1. The full length is covered by the "rich" case.
    for (qsizetype length = 0; length < original.size(); ++length) {
        const QByteArray cut = original.left(length);
        SCOPED_TRACE(spacedHex(cut).toStdString());
        EXPECT_EQ(byteArrayFound(cut, 7), byteArrayThroughTheMap(cut, 7));
    }
    for (qsizetype at = 0; at < original.size(); ++at) {
        // These bytes can create new keys, types and lengths. Writing 07 over the low byte of key
        // 9, for example, makes the String there the later value of key 7, so the byte array under
        // 7 is no longer found.
        for (const char replacement : {char(0x00), char(0x07), char(0x16), char(0x18), char(0xFF)}) {
            QByteArray changed = original;
            changed[at] = replacement;
            SCOPED_TRACE(spacedHex(changed).toStdString());
            for (const short key : {short(1), short(3), short(7)})
                EXPECT_EQ(byteArrayFound(changed, key), byteArrayThroughTheMap(changed, key));
        }
    }
}
