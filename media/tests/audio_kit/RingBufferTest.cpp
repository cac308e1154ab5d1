#include "CaseName.h"

#include "audio_devices/impl/RingBuffer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <thread>

using audio_kit_impl::RingBuffer;

namespace {

using audio_kit_test::PrintTo;

QByteArray pattern(int size, int start = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((start + i) * 7 + 3);
    return bytes;
}

// One step: write (positive) or read (negative) that many bytes, and what it must do.
struct Step
{
    int bytes;
    int expectedCount;
    int expectedSize;
    bool empty;
    bool full;
};

struct RingCase
{
    const char *name;
    int capacity;
    std::vector<Step> steps;
};

class RingBufferSequenceTest : public testing::TestWithParam<RingCase>
{
};

TEST_P(RingBufferSequenceTest, CountsSizesAndBytesInOrder)
{
    const RingCase &c = GetParam();
    RingBuffer ring(c.capacity);
    EXPECT_EQ(ring.capacity(), c.capacity);
    EXPECT_TRUE(ring.isEmpty());
    QByteArray written;
    QByteArray read;
    int next = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step &s = c.steps[i];
        if (s.bytes >= 0) {
            const QByteArray chunk = pattern(s.bytes, next);
            const int count = ring.write(chunk.constData(), s.bytes);
            EXPECT_EQ(count, s.expectedCount);
            written.append(chunk.left(count));
            next += count;
        } else {
            QByteArray chunk(-s.bytes, '\0');
            const int count = ring.read(chunk.data(), -s.bytes);
            EXPECT_EQ(count, s.expectedCount);
            read.append(chunk.left(count));
        }
        EXPECT_EQ(ring.size(), s.expectedSize);
        EXPECT_EQ(ring.isEmpty(), s.empty);
        EXPECT_EQ(ring.isFull(), s.full);
    }
    // Whatever was read came out in the order it went in.
    EXPECT_EQ(read, written.left(read.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RingBufferSequenceTest,
    testing::Values(
        // Writing 100 into 64 stores 64 and fills it; reading 100 takes 64 and empties it.
        RingCase{"Overflow", 64, {{100, 64, 64, false, true}, {-100, 64, 0, true, false}}},
        RingCase{"ReadOfEmpty", 64, {{-10, 0, 0, true, false}}},
        RingCase{"ZeroAndNegativeLengths", 16, {{0, 0, 0, true, false}, {5, 5, 5, false, false}, {-0, 0, 5, false, false}}},
        // The write index passes the end of the storage: the bytes come back in order.
        RingCase{"WrapAround",
                 10,
                 {{8, 8, 8, false, false},
                  {-6, 6, 2, false, false},
                  {7, 7, 9, false, false},
                  {1, 1, 10, false, true},
                  {-10, 10, 0, true, false},
                  {10, 10, 10, false, true},
                  {-3, 3, 7, false, false},
                  {5, 3, 10, false, true}}},
        RingCase{"CapacityOne", 1, {{3, 1, 1, false, true}, {1, 0, 1, false, true}, {-3, 1, 0, true, false}}}),
    [](const testing::TestParamInfo<RingCase> &info) { return std::string(info.param.name); });

// A writer and a reader thread pass 4 MB through a small ring in odd-sized pieces; every
// byte arrives once and in order.
TEST(RingBufferTest, TwoThreadsPassEveryByteInOrder)
{
    constexpr int Total = 4 * 1024 * 1024;
    const QByteArray source = pattern(Total);
    QByteArray sink(Total, '\0');
    RingBuffer ring(997);

    std::thread writer([&] {
        int offset = 0;
        int piece = 1;
        while (offset < Total) {
            const int length = std::min(piece, Total - offset);
            offset += ring.write(source.constData() + offset, length);
            piece = piece % 1500 + 37;
            if (ring.isFull())
                std::this_thread::yield();
        }
    });
    std::thread reader([&] {
        int offset = 0;
        int piece = 3;
        while (offset < Total) {
            const int length = std::min(piece, Total - offset);
            offset += ring.read(sink.data() + offset, length);
            piece = piece % 1300 + 53;
            if (ring.isEmpty())
                std::this_thread::yield();
        }
    });
    writer.join();
    reader.join();

    EXPECT_TRUE(ring.isEmpty());
    EXPECT_TRUE(sink == source);
}

} // namespace
