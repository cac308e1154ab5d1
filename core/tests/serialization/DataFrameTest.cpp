/*
 * Tests how a payload is wrapped into a frame and how frames are cut out of a growing receive
 * buffer. A frame is an eight-byte signature, the payload length, a checksum and the payload. The
 * reading functions take a finished frame off the front of the buffer and return a null frame when
 * they have none to give. readFrom searches on for a later signature after some faults, while
 * readStrictlyFrom gives the stream up at the first one. Faults are also checked through the log
 * lines they leave.
 */
#include "TestBytes.h"
#include "serialization/DataFrame.h"
#include "testkit/LogCapture.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// The frame for "abc": signature, length 3, checksum 0x00017862 (96354) and the three payload
// bytes, 19 bytes in all. Both numbers have their lowest byte first.
const QByteArray kAbcFrame = hexBytes("5A 4F 56 55 56 45 5A 3A 03 00 00 00 62 78 01 00 61 62 63");

// Builds the 16 header bytes with whatever length and checksum the test wants, including values
// that no real payload would give.
QByteArray header(qint32 length, qint32 checksum)
{
    QByteArray bytes("ZOVUVEZ:");
    // The cast to quint32 makes the shift of a negative number plain: -1 comes out as four FF
    // bytes.
    for (qint32 v : {length, checksum})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((quint32(v) >> shift) & 0xFF));
    return bytes;
}

} // namespace

TEST(DataFrameTest, GoldenBytesAndChecksum)
{
    EXPECT_EQ(DataFrame::checksum(QByteArray()), 0);
    // Each step multiplies by 31 and adds the next byte: 97 * 961 + 98 * 31 + 99 = 96354.
    EXPECT_EQ(DataFrame::checksum("abc"), 96354);
    // Bytes count as signed, so FF adds -1 and not 255.
    EXPECT_EQ(DataFrame::checksum(hexBytes("FF")), -1);

    // Against the plain byte-by-byte definition, for every length around the unrolled step.
    QRandomGenerator rng(3);
    for (int length = 0; length < 40; ++length) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(rng.generate());
        quint32 h = 0;
        // The cast to signed char keeps the result the same on platforms where char is unsigned.
        // The sum is kept in quint32 because it must wrap around, which is not defined for signed
        // overflow.
        for (const char c : bytes)
            h = h * 31u + quint32(qint32(static_cast<signed char>(c)));
        EXPECT_EQ(DataFrame::checksum(bytes), qint32(h)) << length;
    }
    EXPECT_EQ(spacedHex(DataFrame(QByteArray("abc")).toByteArray()), spacedHex(kAbcFrame));
    EXPECT_EQ(DataFrame(QByteArray()).toByteArray(), header(0, 0));

    // Null and empty are different states: a null frame means that nothing was read, while a frame
    // with an empty payload is a real one.
    EXPECT_TRUE(DataFrame().isNull());
    EXPECT_TRUE(DataFrame().data().isEmpty());
    EXPECT_FALSE(DataFrame(QByteArray()).isNull());

    EXPECT_EQ(DataFrame().toString(), QStringLiteral("DataFrame[Null]"));
    // The checksum is printed in hexadecimal, 96354 as 17862, and with a sign: the -1 below stays
    // -1 and doesn't become ffffffff.
    EXPECT_EQ(DataFrame(QByteArray("abc")).toString(),
              QStringLiteral("DataFrame[m_data.length()=3, checksum(m_data)=17862]"));
    EXPECT_EQ(DataFrame(hexBytes("FF")).toString(),
              QStringLiteral("DataFrame[m_data.length()=1, checksum(m_data)=-1]"));
}

TEST(DataFrameTest, ReadsCompleteFramesInOrder)
{
    testkit::LogCapture log;
    QByteArray buffer = kAbcFrame;
    DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.data(), QByteArray("abc"));
    EXPECT_TRUE(buffer.isEmpty());

    // A header with length 0 is already a complete frame, since the checksum of no bytes is 0.
    buffer = header(0, 0);
    frame = DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength);
    EXPECT_FALSE(frame.isNull());
    EXPECT_TRUE(frame.data().isEmpty());

    buffer = kAbcFrame + DataFrame(QByteArray("second")).toByteArray();
    // Each call takes one frame and leaves the bytes behind it for the next call.
    EXPECT_EQ(DataFrame::readFrom(&buffer, 100).data(), QByteArray("abc"));
    EXPECT_EQ(DataFrame::readFrom(&buffer, 100).data(), QByteArray("second"));
    EXPECT_TRUE(DataFrame::readFrom(&buffer, 100).isNull());

    // Exactly the maximum is accepted.
    buffer = DataFrame(QByteArray(8, 'm')).toByteArray();
    EXPECT_FALSE(DataFrame::readFrom(&buffer, 8).isNull());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(DataFrameTest, IncompleteInputStaysInTheBuffer)
{
    testkit::LogCapture log;
    // The cuts from 0 to 18 bytes fall inside the signature, the length, the checksum and the
    // payload. The buffer must stay as it was each time, because the rest may still arrive.
    for (int n = 0; n < kAbcFrame.size(); ++n) {
        QByteArray buffer = kAbcFrame.left(n);
        EXPECT_TRUE(DataFrame::readFrom(&buffer, 100).isNull()) << n;
        EXPECT_EQ(buffer, kAbcFrame.left(n)) << n;
    }
    // Without a whole signature nothing is dropped, since the ZOVUVE at the end may be the start
    // of one.
    QByteArray stray("no signature here, ZOVUVE");
    const QByteArray before = stray;
    EXPECT_TRUE(DataFrame::readFrom(&stray, 100).isNull());
    EXPECT_EQ(stray, before);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(DataFrameTest, StrictReadingStopsAtTheFirstFaultAndNeverLooksInsideIt)
{
    const QByteArray second = DataFrame(QByteArray("second")).toByteArray();
    QByteArray badChecksum = kAbcFrame;
    // Byte 12 is the lowest byte of the checksum. Flipping its last bit turns 0x62 into 0x63, so
    // the header asks for 96355 while the payload still gives 96354.
    badChecksum[12] = char(badChecksum[12] ^ 1);
    struct Case
    {
        const char *what;
        QByteArray bytes;
        int maxLength;
        const char *logLine;
    };
    // The first three rows and the last have a good frame behind the fault. It must not be
    // returned, because once the framing is lost, bytes that look like a frame may be part of a
    // payload.
    const Case cases[] = {
        {"a length over the limit hiding a frame", header(101, 0) + second, 100, "Invalid dataLength:  101"},
        {"a negative length", header(-1, 0) + second, 100, "Invalid dataLength:  -1"},
        {"a wrong checksum", badChecksum + second, 100, "Wrong checksum:  96354 , while 96355 expected"},
        {"bytes before the signature", QByteArray("x") + kAbcFrame, 100,
         "Data frame signature expected at zero index; the stream is broken"},
        {"a broken signature", QByteArray("ZOVUVEZ!") + second, 100,
         "Data frame signature expected at zero index; the stream is broken"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testkit::LogCapture log;
        QByteArray buffer = c.bytes;
        bool isBroken = false;
        EXPECT_TRUE(DataFrame::readStrictlyFrom(&buffer, c.maxLength, &isBroken).isNull());
        EXPECT_TRUE(isBroken);
        // The whole buffer is emptied, including the good frame behind the fault.
        EXPECT_TRUE(buffer.isEmpty());
        // Comparing the full list also checks that one fault logs exactly one critical message.
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QString::fromLatin1(c.logLine)});
    }

    // Whole frames, and every incomplete start of one, are no fault.
    testkit::LogCapture log;
    bool isBroken = false;
    QByteArray buffer = kAbcFrame + second;
    EXPECT_EQ(DataFrame::readStrictlyFrom(&buffer, 100, &isBroken).data(), QByteArray("abc"));
    EXPECT_EQ(DataFrame::readStrictlyFrom(&buffer, 100, &isBroken).data(), QByteArray("second"));
    EXPECT_TRUE(DataFrame::readStrictlyFrom(&buffer, 100, &isBroken).isNull());
    for (int n = 0; n < kAbcFrame.size(); ++n) {
        buffer = kAbcFrame.left(n);
        EXPECT_TRUE(DataFrame::readStrictlyFrom(&buffer, 100, &isBroken).isNull()) << n;
        EXPECT_EQ(buffer, kAbcFrame.left(n)) << n;
    }
    EXPECT_FALSE(isBroken);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(DataFrameTest, StrayBytesBeforeASignatureAreDropped)
{
    testkit::LogCapture log;
    // The signature starts at index 3, the number the log line must show. The strict reader
    // refuses a stray byte like these; readFrom drops them and still returns the frame.
    QByteArray buffer = QByteArray("xyz") + kAbcFrame;
    const DataFrame frame = DataFrame::readFrom(&buffer, 100);
    EXPECT_EQ(frame.data(), QByteArray("abc"));
    EXPECT_TRUE(buffer.isEmpty());
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_EQ(log.messages(QtCriticalMsg).first(),
              QStringLiteral("Data frame signature  ZOVUVEZ:  found at index 3  while expected at zero index. "
                             "All previous data will be ignored."));
}

TEST(DataFrameTest, LengthOutOfBoundsDropsTheSignature)
{
    // One value just below the valid range and one just above it.
    for (qint32 badLength : {-1, DataFrame::DefaultMaxDataLength + 1}) {
        testkit::LogCapture log;
        // Only the eight signature bytes of the refused header are dropped. Its length and
        // checksum fields then count as stray bytes, which is why the next signature is found at
        // index 8.
        QByteArray buffer = header(badLength, 0) + kAbcFrame;
        const DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength);
        EXPECT_EQ(frame.data(), QByteArray("abc"));
        EXPECT_TRUE(buffer.isEmpty());
        const QStringList lines = log.messages(QtCriticalMsg);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("Invalid dataLength:  ") + QString::number(badLength));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Data frame signature  ZOVUVEZ:  found at index 8 ")));
    }

    // Without a following signature, the rest of the refused header stays.
    testkit::LogCapture log;
    QByteArray buffer = header(50, 0);
    EXPECT_TRUE(DataFrame::readFrom(&buffer, 10).isNull());
    // What remains are the eight bytes of the length and checksum fields; they stay because no
    // signature follows them.
    EXPECT_EQ(buffer, header(50, 0).mid(8));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Invalid dataLength:  50")});
}

TEST(DataFrameTest, AfterARefusedHeaderTheDefaultMaximumApplies)
{
    // The caller's maximum refuses the first header; the frame behind it is longer than
    // that maximum but is read with the default one.
    testkit::LogCapture log;
    const QByteArray longer = DataFrame(QByteArray("0123456789AB")).toByteArray();
    QByteArray buffer = header(50, 0) + longer;
    const DataFrame frame = DataFrame::readFrom(&buffer, 10);
    EXPECT_EQ(frame.data(), QByteArray("0123456789AB"));
    EXPECT_TRUE(buffer.isEmpty());
    const QStringList lines = log.messages(QtCriticalMsg);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Invalid dataLength:  50"));
    EXPECT_EQ(lines[1], QStringLiteral("Data frame signature  ZOVUVEZ:  found at index 8  while expected at zero "
                                       "index. All previous data will be ignored."));

    // The caller's maximum still holds for the first header of the next call.
    buffer = longer;
    log.clear();
    // The frame that was just accepted behind a refused header is refused when it comes first: its
    // 12 bytes exceed the limit of 10.
    EXPECT_TRUE(DataFrame::readFrom(&buffer, 10).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Invalid dataLength:  12")});
    // Again only the signature is gone, so 4 + 4 + 12 = 20 bytes stay.
    EXPECT_EQ(buffer, longer.mid(8));
}

TEST(DataFrameTest, RefusedHeadersAreHandledWithoutRecursion)
{
    // A megabyte of headers with bad lengths: one pass, no stack growth per header.
    QByteArray buffer;
    // 65536 headers of 16 bytes make 1048576 bytes. A reader that called itself for each refused
    // header would go that many levels deep.
    for (int i = 0; i < 65536; ++i)
        buffer += header(-1, 0);
    buffer += kAbcFrame;
    // Each refused header logs, so the messages are thrown away here instead of being collected.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength);
    // The handler belongs to the whole process, so the former one must be back before other tests
    // capture messages.
    qInstallMessageHandler(previous);
    EXPECT_EQ(frame.data(), QByteArray("abc"));
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(DataFrameTest, WrongChecksumDropsTheFrame)
{
    testkit::LogCapture log;
    QByteArray corrupted = kAbcFrame;
    // "abd" has the checksum 96355, while the header still carries 96354 for "abc".
    corrupted[corrupted.size() - 1] = 'd';
    QByteArray buffer = corrupted + DataFrame(QByteArray("next")).toByteArray();
    // The bad frame is taken off the buffer and the call returns null even though a good frame
    // follows. A null result therefore doesn't prove that the buffer holds no complete frame; here
    // a second call gets it.
    EXPECT_TRUE(DataFrame::readFrom(&buffer, 100).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{QStringLiteral("Wrong checksum:  96355 , while 96354 expected")});
    EXPECT_EQ(buffer, DataFrame(QByteArray("next")).toByteArray());
    EXPECT_EQ(DataFrame::readFrom(&buffer, 100).data(), QByteArray("next"));
}

namespace {

// A connected loopback socket pair.
struct LoopbackPair
{
    QTcpServer server;
    QTcpSocket client;
    // The socket is a child of the server, which deletes it, so it must not be deleted here or
    // used after the pair is gone.
    QTcpSocket *accepted = nullptr;

    // Opens both ends and returns false if a step fails or takes longer than five seconds. The
    // blocking waits do the work that an event loop would otherwise do.
    bool connect()
    {
        // Port 0 lets the system pick a free port, so parallel test runs don't collide;
        // serverPort() then tells which one it is.
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!client.waitForConnected(5000) || !server.waitForNewConnection(5000))
            return false;
        accepted = server.nextPendingConnection();
        return accepted != nullptr;
    }
};

} // namespace

TEST(DataFrameTest, FramesSurviveARealSocketInRandomSlices)
{
    LoopbackPair pair;
    ASSERT_TRUE(pair.connect());

    QRandomGenerator rng(20261217);
    QList<QByteArray> payloads;
    QByteArray stream;
    for (int i = 0; i < 200; ++i) {
        // Every tenth payload may reach 69999 bytes and so needs many slices, while the others
        // stay below 300 and several may arrive together. A length of 0 can occur too.
        QByteArray payload(rng.bounded(i % 10 == 0 ? 70000 : 300), Qt::Uninitialized);
        for (char &c : payload)
            c = char(rng.generate());
        payloads.append(payload);
        stream += DataFrame(payload).toByteArray();
    }

    // Write in random slices, flushing each one so the reader sees arbitrary cuts.
    QList<QByteArray> received;
    QByteArray buffer;
    qint64 sent = 0;
    QElapsedTimer timer;
    timer.start();
    // The time limit turns a lost frame into a failed size check below instead of an endless loop.
    while (received.size() < payloads.size() && timer.elapsed() < 20000) {
        if (sent < stream.size()) {
            // A slice has 1 to 2000 bytes, but never more than are left to send.
            const qint64 slice = qMin<qint64>(stream.size() - sent, 1 + rng.bounded(2000));
            pair.client.write(stream.constData() + sent, slice);
            pair.client.flush();
            sent += slice;
        }
        // While there is more to write the wait is short, so that sending goes on; after the last
        // slice it can be longer.
        if (pair.accepted->waitForReadyRead(sent < stream.size() ? 1 : 100))
            buffer += pair.accepted->readAll();
        // One read may complete several frames, so the buffer is drained until a null frame comes
        // back. The start of an unfinished frame stays in the buffer for the next read.
        for (DataFrame frame = DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength); !frame.isNull();
             frame = DataFrame::readFrom(&buffer, DataFrame::DefaultMaxDataLength)) {
            received.append(frame.data());
        }
    }
    // This has to stop the test on failure, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(received.size(), payloads.size());
    for (qsizetype i = 0; i < payloads.size(); ++i)
        EXPECT_EQ(received[i], payloads[i]) << i;
    EXPECT_TRUE(buffer.isEmpty());
}
