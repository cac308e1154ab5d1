/*
 * Checks the bytes a ByteArrayWriter produces and how a ByteArrayReader walks over a byte array,
 * first against fixed bytes and then one against the other. The writer appends to one growing
 * array that data() returns; the reader keeps a pointer to an array and a position in it. The
 * stream holds no type marks and no counts of its own, so values have to be read back in the order
 * they were written.
 */
#include "TestBytes.h"
#include "serialization/ByteArrayReader.h"
#include "serialization/ByteArrayWriter.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>

TEST(ByteArrayWriterTest, GoldenBytes)
{
    ByteArrayWriter writer;
    // Numbers go out in two's complement with the lowest byte first: -2 as 16 bits becomes FE FF,
    // and 0x1234 becomes 34 12.
    writer.writeInt32(1);
    writer.writeInt16(-2);
    writer.writeFloat(1.0f);
    writer.writeInt8(-1);
    writer.writeUInt8(0x80);
    writer.writeUInt16(0x1234);
    writer.writeUInt32(0xA1B2C3D4u);
    writer.writeInt64(-2);
    writer.writeUInt64(0x0102030405060708ULL);
    writer.writeDouble(-2.0);
    EXPECT_EQ(spacedHex(writer.data()),
              spacedHex(hexBytes("01 00 00 00 FE FF 00 00 80 3F FF 80 34 12 D4 C3 B2 A1"
                                 " FE FF FF FF FF FF FF FF 08 07 06 05 04 03 02 01"
                                 " 00 00 00 00 00 00 00 C0")));

    ByteArrayWriter raw;
    // A list is written without a count, so an empty one leaves no trace in the output.
    raw.writeInt64List({});
    EXPECT_TRUE(raw.data().isEmpty());
    raw.writeInt64List({1, -1});
    raw.writeByteArray("ab");
    // An explicit length cuts the text, here to "xy". A length of -1 means up to the first NUL, so
    // only "zero" of the next literal is written, and a null pointer with -1 adds nothing.
    raw.writeRawData("xyz", 2);
    raw.writeRawData("zero\0tail", -1);
    raw.writeRawData(nullptr, -1);
    raw.writeRawData("ignored", 0);
    EXPECT_EQ(raw.data(), hexBytes("01 00 00 00 00 00 00 00 FF FF FF FF FF FF FF FF") + "abxyzero");
}

TEST(ByteArrayReaderTest, EmptyArray)
{
    const QByteArray empty;
    ByteArrayReader reader(&empty);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.bytesLeft(), 0);
    // The reads that return a value give 0 when too few bytes are left, so the result alone can't
    // tell a stored 0 from a failed read.
    EXPECT_EQ(reader.readUInt8(), 0);
    EXPECT_TRUE(reader.readRemaining().isEmpty());
    // The position may equal the size, which is the end of the array, but not go beyond it.
    EXPECT_TRUE(reader.seek(0));
    EXPECT_FALSE(reader.seek(1));
    EXPECT_TRUE(reader.isNextDataAvailable(0));
    EXPECT_FALSE(reader.isNextDataAvailable(1));
    EXPECT_EQ(reader.readInt64List(-1), QList<long long>());
}

TEST(ByteArrayReaderTest, ShortReadsFailWholeAndKeepThePosition)
{
    const QByteArray bytes = hexBytes("11 22 33");
    ByteArrayReader reader(&bytes);
    int wide = 99;
    // Four bytes are wanted and three are there: the read fails as a whole, leaves the output at
    // 99 and doesn't move the position, so a narrower read can still use the same bytes.
    EXPECT_FALSE(reader.readInt32(&wide));
    EXPECT_EQ(wide, 99);
    EXPECT_EQ(reader.readInt32(), 0);
    EXPECT_EQ(reader.readDouble(), 0.0);
    EXPECT_EQ(reader.pos(), 0);
    short half = 0;
    EXPECT_TRUE(reader.readInt16(&half));
    // 11 is the low byte and 22 the high one, which gives 0x2211.
    EXPECT_EQ(half, 0x2211);
    EXPECT_EQ(reader.bytesLeft(), 1);
    EXPECT_EQ(reader.readUInt8(), 0x33);
    EXPECT_TRUE(reader.atEnd());

    // A refused seek keeps the old position, 3 here.
    EXPECT_FALSE(reader.seek(-1));
    EXPECT_EQ(reader.pos(), 3);
    EXPECT_TRUE(reader.seek(1));
    EXPECT_EQ(reader.readRemaining(), hexBytes("22 33"));
    EXPECT_EQ(reader.pos(), 3);
    EXPECT_TRUE(reader.seek(3));
    EXPECT_TRUE(reader.atEnd());
}

TEST(ByteArrayReaderTest, FollowsTheArrayWhenItChanges)
{
    QByteArray bytes = hexBytes("01 02 03 04 05 06");
    ByteArrayReader reader(&bytes);
    ASSERT_TRUE(reader.seek(5));

    // The array shrinks to three bytes while the position stays at 5. The reader must treat a
    // position beyond the end as having 0 bytes left, not -2.
    bytes.chop(3);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.bytesLeft(), 0);
    EXPECT_EQ(reader.readUInt8(), 0);
    EXPECT_TRUE(reader.readInt64List(-1).isEmpty());
    EXPECT_TRUE(reader.readRemaining().isEmpty());
    EXPECT_EQ(reader.pos(), 3) << "readRemaining moves to the end of the array as it is now";

    // The array now has five bytes and the position is 3, so 07 08 is read as 0x0807.
    bytes.append(hexBytes("07 08"));
    EXPECT_EQ(reader.bytesLeft(), 2);
    EXPECT_EQ(reader.readUInt16(), 0x0807);
    EXPECT_TRUE(reader.atEnd());
}

TEST(ByteArrayReaderTest, NegativeOrHugeCountsAreRefused)
{
    const QByteArray bytes = hexBytes("01 02 03 04 05 06 07 08");
    ByteArrayReader reader(&bytes);
    ASSERT_TRUE(reader.seek(4));
    QByteArray out("untouched");
    // Four bytes are left after position 4, so 5 is the smallest count that is too large. The
    // largest qint64 would overflow if it were added to the position in the bounds check.
    for (qint64 count : {qint64(-1), qint64(-4), std::numeric_limits<qint64>::min(), qint64(5),
                         std::numeric_limits<qint64>::max()}) {
        EXPECT_FALSE(reader.isNextDataAvailable(count)) << count;
        EXPECT_FALSE(reader.readByteArray(count, &out)) << count;
        EXPECT_EQ(out, QByteArray("untouched"));
        EXPECT_EQ(reader.pos(), 4);
    }
    EXPECT_TRUE(reader.readByteArray(4, &out));
    EXPECT_EQ(out, hexBytes("05 06 07 08"));
    // Reading zero bytes at the end succeeds, and it replaces the earlier content of the output
    // with an empty array.
    EXPECT_TRUE(reader.readByteArray(0, &out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(ByteArrayReaderTest, Int64Runs)
{
    // Bytes 0 to 7 hold the value 1, bytes 8 to 15 hold -1, and the last four are too few for
    // another value.
    QByteArray bytes(20, '\0');
    bytes[0] = 1;
    bytes[8] = char(0xFF);
    for (int i = 9; i < 16; ++i)
        bytes[i] = char(0xFF);
    ByteArrayReader reader(&bytes);

    QList<long long> values{42};
    // Three values need 24 bytes and only 20 exist. A failed list read keeps the old list, whereas
    // a count of 0 succeeds and empties it.
    EXPECT_FALSE(reader.readInt64List(&values, 3));
    EXPECT_FALSE(reader.readInt64List(&values, -2));
    EXPECT_EQ(values, QList<long long>{42});
    EXPECT_EQ(reader.pos(), 0);
    EXPECT_TRUE(reader.readInt64List(&values, 0));
    EXPECT_TRUE(values.isEmpty());

    // A count of -1 takes as many whole values as fit: 20 / 8 gives 2, so the position stops at 16
    // and the four odd bytes stay unread.
    EXPECT_EQ(reader.readInt64List(-1), (QList<long long>{1, -1}));
    EXPECT_EQ(reader.pos(), 16);
    ASSERT_TRUE(reader.seek(0));
    EXPECT_EQ(reader.readInt64List(1), QList<long long>{1});
    EXPECT_EQ(reader.pos(), 8);
    // This count times 8 doesn't fit in a qint64, so the size check must not rely on that product.
    EXPECT_EQ(reader.readInt64List(std::numeric_limits<qint64>::max()), QList<long long>());
    EXPECT_EQ(reader.pos(), 8);
}

TEST(ByteArrayReaderWriterTest, RandomValuesRoundTrip)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (int round = 0; round < 200; ++round) {
        const auto i8 = static_cast<signed char>(rng.generate());
        const auto u8 = static_cast<unsigned char>(rng.generate());
        const auto i16 = static_cast<short>(rng.generate());
        const auto u16 = static_cast<unsigned short>(rng.generate());
        const auto i32 = static_cast<int>(rng.generate());
        const auto u32 = rng.generate();
        const auto i64 = static_cast<long long>(rng.generate64());
        const auto u64 = static_cast<unsigned long long>(rng.generate64());
        // The value is rounded to float before it is written, and it is finite, so the exact
        // comparison below holds; a NaN would not equal even itself.
        const auto f = float((rng.generateDouble() - 0.5) * 2.0e9);
        const double d = (rng.generateDouble() - 0.5) * 2.0e300;
        QList<long long> run(rng.bounded(5));
        for (long long &v : run)
            v = static_cast<long long>(rng.generate64());
        QByteArray blob(rng.bounded(9), 'q');

        ByteArrayWriter writer;
        writer.writeInt8(i8);
        writer.writeUInt8(u8);
        writer.writeInt16(i16);
        writer.writeUInt16(u16);
        writer.writeInt32(i32);
        writer.writeUInt32(u32);
        writer.writeInt64(i64);
        writer.writeUInt64(u64);
        writer.writeFloat(f);
        writer.writeDouble(d);
        // The blob's length is written by hand because writeByteArray adds none.
        writer.writeInt32(int(blob.size()));
        writer.writeByteArray(blob);
        // The list comes last because it has no count: the reader takes everything up to the end
        // as its values.
        writer.writeInt64List(run);

        const QByteArray bytes = writer.data();
        ByteArrayReader reader(&bytes);
        EXPECT_EQ(reader.readInt8(), i8);
        EXPECT_EQ(reader.readUInt8(), u8);
        EXPECT_EQ(reader.readInt16(), i16);
        EXPECT_EQ(reader.readUInt16(), u16);
        EXPECT_EQ(reader.readInt32(), i32);
        EXPECT_EQ(reader.readUInt32(), u32);
        EXPECT_EQ(reader.readInt64(), i64);
        EXPECT_EQ(reader.readUInt64(), u64);
        EXPECT_EQ(reader.readFloat(), f);
        EXPECT_EQ(reader.readDouble(), d);
        QByteArray readBlob;
        // The inner call runs first and moves past the length, so the blob is read from the right
        // position.
        EXPECT_TRUE(reader.readByteArray(reader.readInt32(), &readBlob));
        EXPECT_EQ(readBlob, blob);
        EXPECT_EQ(reader.readInt64List(-1), run);
        EXPECT_TRUE(reader.atEnd());
    }
}
