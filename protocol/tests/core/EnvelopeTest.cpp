/*
 * Fixes the byte form of a whole message, called the envelope, in both directions. A plain
 * envelope is the type as two little-endian bytes followed by the argument bytes; a compressed one
 * starts with the mark 00 7F, then the type, then the output of qCompress, whose first four bytes
 * give the uncompressed size in big-endian order. The writer tests compare exact bytes, and the
 * reader tests pass sound and damaged envelopes to createFromByteArray and compare the result and
 * the critical log lines. Two tests deal with declared sizes far above the real one, the second by
 * watching allocations through AddressSanitizer.
 */
#include "TestSupport.h"

#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QtEndian>

#include <atomic>
#include <memory>

// AddressSanitizer, as GCC and clang announce it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OMBRIX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// The same text as the definition above, so a compiler that takes both branches sees a harmless
// repetition and not a conflicting macro.
#define OMBRIX_ADDRESS_SANITIZER 1
#endif

#if defined(OMBRIX_ADDRESS_SANITIZER)
// Declared by hand with C linkage, to match the name in the AddressSanitizer runtime. It stays
// inside the #if because an ordinary build has no such function to link with.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, size_t),
                                                         void (*freeHook)(const volatile void *));
#define OMBRIX_HAVE_ALLOCATION_HOOKS 1
#endif

using namespace client_server_protocol;
using protocol_test::argsOfSize;
using protocol_test::hex;
using protocol_test::RawMessage;

namespace {

// Takes ownership of the raw pointer that the factory returns. A refused envelope gives an empty
// pointer.
std::unique_ptr<NetworkMessage> read(const QByteArray &envelope)
{
    return std::unique_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(envelope));
}

// Joins the parts without looking at them, so a test can pass damaged or missing compressed data.
// Type 5 gives 00 7F 05 00 and then compressedArgs as it stands.
QByteArray compressedEnvelope(quint16 type, const QByteArray &compressedArgs)
{
    QByteArray envelope = hex("00 7F");
    // The value is converted first and its two bytes are then copied from memory, which gives the
    // same envelope on a machine of either byte order.
    const quint16 le = qToLittleEndian(type);
    envelope.append(reinterpret_cast<const char *>(&le), 2);
    envelope.append(compressedArgs);
    return envelope;
}

// qCompress's form with a chosen declared size.
QByteArray withDeclaredSize(const QByteArray &compressed, quint32 declaredSize)
{
    // Writing through data() detaches this copy, so the caller's array keeps its own count. The
    // input must have at least four bytes, because that many are overwritten.
    QByteArray bytes = compressed;
    qToBigEndian(declaredSize, bytes.data());
    return bytes;
}

// Builds the expected log line through QDebug, as its spacing and quoting would be easy to get
// wrong by hand. The bytes must form a valid ArgList; trimmed() removes a blank left at the end.
QString wrongArgs(const QByteArray &argBytes)
{
    ArgList args;
    EXPECT_TRUE(ArgList::fromByteArray(argBytes, &args));
    QString text;
    QDebug(&text) << "Wrong args:" << args.toString();
    return text.trimmed();
}

} // namespace

TEST(EnvelopeWriterTest, PlainUpTo256BytesCompressedFrom257)
{
    // 257 is the smallest argument size that is compressed.
    const RawMessage at257(NetworkMessageType::TextMessagesResponse, argsOfSize(257));
    const QByteArray compressed = at257.toByteArray(true);
    // The mark, then the type 0x0079 with its low byte first.
    EXPECT_EQ(compressed.left(4), hex("00 7F 79 00"));
    // The count is big-endian, unlike the type: 00 00 01 01 is 257.
    EXPECT_EQ(compressed.mid(4, 4), hex("00 00 01 01"));
    // The level -1 is zlib's default. The bytes depend on the level, so the writer has to use the
    // same one.
    EXPECT_EQ(compressed.mid(4), qCompress(at257.toArgs().data(), -1));

    const QByteArray plain = at257.toByteArray(false);
    EXPECT_EQ(plain, hex("79 00") + at257.toArgs().data());

    // One byte less, and the envelope stays plain although compression is allowed.
    const RawMessage at256(NetworkMessageType::TextMessagesResponse, argsOfSize(256));
    EXPECT_EQ(at256.toByteArray(true), hex("79 00") + at256.toArgs().data());
}

TEST(EnvelopeWriterTest, NeverCompressesPicturesAndFrames)
{
    // 10000 bytes are far above the limit, so the plain result must come from the message type.
    const RawMessage thumbnails(NetworkMessageType::UserThumbnailsResponse, argsOfSize(10000));
    EXPECT_EQ(thumbnails.toByteArray(true), hex("D1 00") + thumbnails.toArgs().data());
}

TEST(EnvelopeWriterTest, NullMessageIsWrittenLikeAnyOther)
{
    // After the type E5 00 come the Int32 id 0, an Int64 0 and an empty id set with the count 0.
    // The null state itself leaves no trace in the bytes.
    EXPECT_EQ(SendNudgeRequest().toByteArray(false), hex("E5 00 06 00 00 00 00 08 00 00 00 00 00 00 00 00 12 00 00 00 00"));
}

TEST(EnvelopeReaderTest, RoundTripsPlainAndCompressed)
{
    // A hundred ids of eight bytes each make 800 bytes, well over the limit of 256. With a short
    // list the pass that allows compression would produce a plain envelope too.
    QList<qint64> ids;
    for (int i = 0; i < 100; ++i)
        ids.append(1000 + i);
    const SendNudgeRequest request(42, 7, FlatSet<qint64>(ids));
    for (bool allowCompression : {false, true}) {
        const QByteArray envelope = request.toByteArray(allowCompression);
        EXPECT_EQ(envelope.startsWith(hex("00 7F E5 00")), allowCompression);
        testkit::LogCapture log;
        auto message = read(envelope);
        ASSERT_TRUE(message);
        EXPECT_TRUE(log.messages().isEmpty());
        auto *copy = dynamic_cast<SendNudgeRequest *>(message.get());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->toArgs(), request.toArgs());
        EXPECT_EQ(copy->requestId(), 42);
        EXPECT_FALSE(copy->isNull());
        // The type can be read from the envelope alone, and in the compressed form it has to be
        // found behind the mark.
        EXPECT_EQ(NetworkMessage::type(envelope), NetworkMessageType::SendNudgeRequest);
    }
}

TEST(EnvelopeReaderTest, FailuresAndTheirLogLines)
{
    struct Case
    {
        const char *name;
        QByteArray envelope;
        // The critical lines expected from reading, in the order in which they are logged.
        QStringList lines;
        // What NetworkMessage::type() must return for the same bytes. It can be a real type even
        // though the message cannot be read, since it does not depend on the arguments.
        NetworkMessageType type;
    };
    // Type values are read as unsigned, so the bytes 00 80 are reported as 32768 and not as a
    // negative number. A second mark is refused as a type, yet type() returns it. In the last case
    // the arguments are a valid list of one Int64, but NudgeEvent needs two: the reader logs the
    // list, and the factory then adds the name of the class.
    const QList<Case> cases{
        {"empty", QByteArray(), {"Cannot read quint16 from serializedNetworkMessage"}, NetworkMessageType::Unknown},
        {"one byte", hex("E5"), {"Cannot read quint16 from serializedNetworkMessage"}, NetworkMessageType::Unknown},
        {"mark alone", hex("00 7F"), {"Cannot read quint16 from serializedNetworkMessage"}, NetworkMessageType::Unknown},
        {"mark and one byte", hex("00 7F E5"), {"Cannot read quint16 from serializedNetworkMessage"},
         NetworkMessageType::Unknown},
        {"mark twice", hex("00 7F 00 7F 01 02 03"), {"NetworkMessageWithCompressedArgsDataMark is unexpected"},
         NetworkMessageType::NetworkMessageWithCompressedArgsDataMark},
        {"type 0", hex("00 00"), {"Unexpected typeValue= 0"}, NetworkMessageType::Unknown},
        {"type 5", hex("05 00 01"), {"Unexpected value: 5", "Unexpected typeValue= 5"}, NetworkMessageType::Unknown},
        {"type 0x8000", hex("00 80"), {"Unexpected value: 32768", "Unexpected typeValue= 32768"},
         NetworkMessageType::Unknown},
        {"compressed type 5", compressedEnvelope(5, qCompress(QByteArray(300, 'a'))),
         {"Unexpected value: 5", "Unexpected typeValue= 5"}, NetworkMessageType::Unknown},
        {"args not an ArgList", hex("E5 00 06 01 00"), {"Cannot create args"}, NetworkMessageType::SendNudgeRequest},
        {"unknown element type", hex("E7 00 63"), {"Cannot create args"}, NetworkMessageType::NudgeEvent},
        {"args that do not fit", hex("E7 00 08 01 00 00 00 00 00 00 00"),
         {wrongArgs(hex("08 01 00 00 00 00 00 00 00")), "Cannot create NudgeEvent from QByteArray"},
         NetworkMessageType::NudgeEvent},
    };
    for (const Case &c : cases) {
        testkit::LogCapture log;
        EXPECT_FALSE(read(c.envelope)) << c.name;
        // Compared before type() runs below, so lines that type() may log do not count.
        EXPECT_EQ(log.messages(QtCriticalMsg), c.lines) << c.name;
        log.clear();
        EXPECT_EQ(NetworkMessage::type(c.envelope), c.type) << c.name;
    }
}

TEST(EnvelopeReaderTest, EmptyArgumentsGoToTheClassReader)
{
    testkit::LogCapture log;
    // Two bytes are a complete envelope with an empty argument list. The refusal therefore comes
    // from the reader of NudgeEvent and not from the decoding of the list, which would log "Cannot
    // create args".
    EXPECT_FALSE(read(hex("E7 00")));
    const QStringList lines = log.messages(QtCriticalMsg);
    // Must stop here on a mismatch, because both lines are indexed next.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Wrong args:"));
    EXPECT_EQ(lines[1], "Cannot create NudgeEvent from QByteArray");
}

TEST(EnvelopeReaderTest, CompressedArgumentsThatDoNotDecompressGiveNull)
{
    // Two Int64 elements of nine bytes each, a tag and the value, make the 18 bytes on which the
    // wrong counts below are based.
    const NudgeEvent event(3, 4);
    const QByteArray good = qCompress(event.toArgs().data());
    // The unchanged data must be accepted first; otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(read(compressedEnvelope(NetworkMessageType::NudgeEvent, good)));

    // A zlib stream ends with a four-byte checksum. This overwrites three of those bytes and keeps
    // the length, so the data looks whole until the checksum is compared.
    const QByteArray damaged = good.left(good.size() - 3) + "xyz";
    const QList<QByteArray> bad{
        QByteArray(),                              // no count
        hex("00 00"),                              // short count
        withDeclaredSize(good, 17),                // wrong count (actual 18)
        withDeclaredSize(good, 19),                // wrong count
        good.left(good.size() - 6),                // truncated stream
        damaged,                                   // damaged stream
        withDeclaredSize(hex("00000000 0102030405"), 10), // not zlib
    };
    for (const QByteArray &args : bad) {
        testkit::LogCapture log;
        EXPECT_FALSE(read(compressedEnvelope(NetworkMessageType::NudgeEvent, args))) << args.toHex().constData();
        const QStringList lines = log.messages(QtCriticalMsg);
        ASSERT_EQ(lines.size(), 1) << args.toHex().constData();
        EXPECT_TRUE(lines.first().startsWith("Cannot uncompress args")) << lines.first().toStdString();
    }
}

TEST(EnvelopeReaderTest, DeclaredSizeZeroHoldsOnlyForNoStream)
{
    // qCompress of no bytes: the count 0 alone.
    std::unique_ptr<NetworkMessage> empty =
        read(compressedEnvelope(NetworkMessageType::DataSyncRequiredEvent, hex("00000000")));
    // DataSyncRequiredEvent suits this test because its reader accepts an empty argument list, so
    // a refusal can only be due to the compressed data.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->type(), NetworkMessageType::DataSyncRequiredEvent);
    // A zlib stream of no bytes behind the count 0 is exact as well.
    EXPECT_TRUE(read(compressedEnvelope(NetworkMessageType::DataSyncRequiredEvent, hex("00000000 789c030000000001"))));

    // A count of 0 followed by a stream that inflates to more, or by bytes that are no
    // stream, is refused like any other wrong count.
    const QByteArray streamOfOneByte = qCompress(QByteArray("x")).mid(4);
    // mid(4) has removed the count that qCompress wrote, so the first entry declares 0 bytes but
    // inflates to 1.
    const QList<QByteArray> bad{hex("00000000") + streamOfOneByte, hex("00000000 0102030405")};
    for (const QByteArray &args : bad) {
        testkit::LogCapture log;
        EXPECT_FALSE(read(compressedEnvelope(NetworkMessageType::DataSyncRequiredEvent, args)))
            << args.toHex().constData();
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Cannot uncompress args: damaged data or wrong size"})
            << args.toHex().constData();
    }
}

#ifdef OMBRIX_HAVE_ALLOCATION_HOOKS
namespace {
// The size of the largest single request since the last reset, not a sum. It is atomic because the
// hook runs on whichever thread allocates.
std::atomic<size_t> largestAllocation{0};
// Raises the maximum without a lock. When the exchange fails, seen is reloaded with the current
// value and compared again: with 100 stored, a request of 80 ends at once, and one of 300 retries
// until 300 or more is stored. A hook must not allocate itself, or it would be called again from
// within.
void onMalloc(const volatile void *, size_t size)
{
    size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}
// The runtime takes the hooks as a pair, so this empty one has to exist.
void onFree(const volatile void *) {}
} // namespace
#endif

TEST(EnvelopeReaderTest, HugeDeclaredSizeIsRefused)
{
    const QByteArray small = qCompress(NudgeEvent(3, 4).toArgs().data());
    {
        testkit::LogCapture log;
        // 0xFFFFFFFF is 4294967295, the largest count that four bytes can hold. The line names the
        // declared size, which tells this refusal apart from that of damaged data.
        EXPECT_FALSE(read(compressedEnvelope(NetworkMessageType::NudgeEvent, withDeclaredSize(small, 0xFFFFFFFFu))));
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  QStringList{"Cannot uncompress args: declared size too large: 4294967295"});
    }
}

TEST(EnvelopeReaderTest, DeclaredSizeJustUnderTheCapAllocatesNoBufferOfThatSize)
{
#ifdef OMBRIX_HAVE_ALLOCATION_HOOKS
    // Refused for its wrong size, without a buffer of the declared size.
    const QByteArray small = qCompress(NudgeEvent(3, 4).toArgs().data());
    // The declared size equals the cap and is still admitted, as the log line at the end shows: it
    // speaks of a wrong size, not of one too large.
    const QByteArray envelope = compressedEnvelope(
        NetworkMessageType::NudgeEvent, withDeclaredSize(small, quint32(NetworkMessage::MaxUncompressedArgsSize)));
    testkit::LogCapture log;
    // Reset after the envelope is built, so its allocations do not count.
    largestAllocation = 0;
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    const bool refused = !read(envelope);
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
    EXPECT_TRUE(refused);
    // The bound of 1 MiB applies to the largest single allocation. The real arguments have 18
    // bytes.
    EXPECT_LT(largestAllocation.load(), size_t(1024 * 1024));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Cannot uncompress args: damaged data or wrong size"});
#else
    GTEST_SKIP() << "allocation hooks need AddressSanitizer";
#endif
}
