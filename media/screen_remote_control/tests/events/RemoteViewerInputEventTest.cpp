/*
 * Pins the byte format of the input events from both sides. Small helpers build records by hand,
 * one type byte for the event followed by typed elements, and the tests compare them with what the
 * events write and feed them to the reader. Because the expected bytes do not come from the code
 * under test, matching mistakes in writer and reader cannot cancel out. The remaining tests cover
 * the debug texts, extra and malformed input, and what may appear in the log.
 */
#include "screen_remote_control/RemoteViewerInputEvent.h"
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_remote_control/RemoteViewerWheelEvent.h"

#include "testkit/LogCapture.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Element bytes as a peer writes them: type byte, little-endian payload.
QByteArray le(quint64 value, int size)
{
    // Lowest byte first: 120 in four bytes becomes 78 00 00 00. Callers cast negative values to
    // unsigned first, so -240 is 0xffffff10 and becomes 10 ff ff ff.
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}
// QByteArray(1, 8) is one byte of value 8, not two bytes. i32(0x41) further down thus gives 06 41
// 00 00 00.
QByteArray i64(qint64 v) { return QByteArray(1, 8) + le(quint64(v), 8); }
QByteArray i32(qint32 v) { return QByteArray(1, 6) + le(quint32(v), 4); }
QByteArray u32(quint32 v) { return QByteArray(1, 7) + le(v, 4); }
QByteArray u16(quint16 v) { return QByteArray(1, 5) + le(v, 2); }
QByteArray boolean(bool v) { return QByteArray(1, 1) + QByteArray(1, v ? 1 : 0); }
QByteArray point(qint32 x, qint32 y) { return QByteArray(1, 28) + le(quint32(x), 4) + le(quint32(y), 4); }
// Laid out like a point but with another type byte, so a reader that checks only the length would
// take one for the other.
QByteArray size(qint32 w, qint32 h) { return QByteArray(1, 30) + le(quint32(w), 4) + le(quint32(h), 4); }
QByteArray typeByte(int t) { return QByteArray(1, char(t)); }

std::unique_ptr<RemoteViewerInputEvent> read(const QByteArray &bytes)
{
    // The reader hands over a raw pointer, null for malformed bytes; the unique_ptr takes
    // ownership.
    return std::unique_ptr<RemoteViewerInputEvent>(RemoteViewerInputEvent::createFromByteArray(bytes));
}

TEST(RemoteViewerInputEventTest, ShiftAWritesTheKeyboardRecordByteForByte)
{
    const RemoteViewerKeyboardEvent event(77, Qt::Key_A, Qt::ShiftModifier, QChar(u'A'), true);
    // 0x41 is Key_A and 0x02000000 is ShiftModifier. The text is a 16-bit element of its own,
    // separate from the key.
    const QByteArray expected = typeByte(2) + i64(77) + i32(0x41) + i32(0x02000000) + u16(0x0041) + boolean(true);
    EXPECT_EQ(event.toByteArray(), expected);

    const auto back = read(expected);
    ASSERT_TRUE(back);
    // Must be an ASSERT: the static_cast below is valid only for a keyboard event.
    ASSERT_EQ(back->type(), RemoteViewerInputEvent::KeyboardEventType);
    const auto &key = static_cast<const RemoteViewerKeyboardEvent &>(*back);
    EXPECT_EQ(key.viewerId(), 77);
    EXPECT_EQ(key.key(), Qt::Key_A);
    EXPECT_EQ(key.modifiers(), Qt::ShiftModifier);
    EXPECT_EQ(key.text(), QChar(u'A'));
    EXPECT_TRUE(key.isPressed());
}

TEST(RemoteViewerInputEventTest, MouseAndWheelRecordsReadFromHandWrittenBytes)
{
    // Left is 1 and middle is 4, so the buttons element holds 5. The negative id and coordinate
    // check that signs survive the unsigned bytes.
    const QByteArray mouseBytes = typeByte(1) + i64(-5) + point(300, -2) + u32(1 | 4);
    EXPECT_EQ(RemoteViewerMouseEvent(-5, QPoint(300, -2), Qt::LeftButton | Qt::MiddleButton).toByteArray(), mouseBytes);
    const auto mouse = read(mouseBytes);
    ASSERT_TRUE(mouse);
    ASSERT_EQ(mouse->type(), RemoteViewerInputEvent::MouseEventType);
    const auto &m = static_cast<const RemoteViewerMouseEvent &>(*mouse);
    EXPECT_EQ(m.viewerId(), -5);
    EXPECT_EQ(m.mousePos(), QPoint(300, -2));
    EXPECT_EQ(m.buttons(), Qt::LeftButton | Qt::MiddleButton);
    EXPECT_EQ(m.toString(), QStringLiteral("RemoteViewerMouseEvent[viewerId=-5,mousePos=(300,-2),buttons=LeftButton|MiddleButton]"));

    const QByteArray wheelBytes = typeByte(3) + i64(9) + i32(-240) + i32(120);
    EXPECT_EQ(RemoteViewerWheelEvent(9, -240, 120).toByteArray(), wheelBytes);
    const auto wheel = read(wheelBytes);
    ASSERT_TRUE(wheel);
    ASSERT_EQ(wheel->type(), RemoteViewerInputEvent::WheelEventType);
    const auto &w = static_cast<const RemoteViewerWheelEvent &>(*wheel);
    EXPECT_EQ(w.viewerId(), 9);
    EXPECT_EQ(w.verticalAngleDelta(), -240);
    EXPECT_EQ(w.horizontalAngleDelta(), 120);
    EXPECT_EQ(w.toString(), QStringLiteral("RemoteViewerWheelEvent[viewerId=9,verticalAngleDelta=(-240,horizontalAngleDelta=120]"));
}

TEST(RemoteViewerInputEventTest, TrailingElementsAreIgnored)
{
    // A wheel record ends after its two deltas; the 99 and the boolean are extra and must neither
    // fail the read nor replace a delta.
    const auto event = read(typeByte(3) + i64(1) + i32(120) + i32(0) + i32(99) + boolean(false));
    ASSERT_TRUE(event);
    EXPECT_EQ(static_cast<const RemoteViewerWheelEvent &>(*event).verticalAngleDelta(), 120);
}

TEST(RemoteViewerInputEventTest, DebugTextsAndTypeNames)
{
    // The key is printed in decimal, 65 for Key_A, while the modifiers appear by name.
    EXPECT_EQ(RemoteViewerKeyboardEvent(3, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, QChar(u'a'), false).toString(),
              QStringLiteral("RemoteViewerKeyboardEvent[viewerId=3,key=65,modifiers=ShiftModifier|ControlModifier,text='a',isPressed=false]"));
    EXPECT_EQ(RemoteViewerInputEvent::typeName(1), QStringLiteral("MouseEventType"));
    EXPECT_EQ(RemoteViewerInputEvent::typeName(2), QStringLiteral("KeyboardEventType"));
    EXPECT_EQ(RemoteViewerInputEvent::typeName(3), QStringLiteral("WheelEventType"));
    // A number without a type still gets a text, with the number in it.
    EXPECT_EQ(RemoteViewerInputEvent::typeName(7), QStringLiteral("UnknownType(7)"));
}

// One malformed input with a label for failure messages and the start of the log line it must
// cause.
struct BadBytes
{
    const char *name;
    QByteArray bytes;
    const char *logStart;
};

TEST(RemoteViewerInputEventTest, MalformedBytesGiveNullAndOneCriticalLine)
{
    // The rows go through the reader's stages: no bytes or an unknown event type, then elements
    // that cannot be decoded, then decoded elements of the wrong number or type. The truncated row
    // keeps the type byte and four of the eight payload bytes; the last row puts a 32-bit element
    // where the 16-bit text belongs.
    const BadBytes cases[] = {
        {"empty", QByteArray(), "No data"},
        {"type 0", typeByte(0) + i64(1) + i32(0) + i32(0), "Unknown RemoteViewerInputEvent type: 0"},
        {"type 4", typeByte(4) + i64(1) + i32(0) + i32(0), "Unknown RemoteViewerInputEvent type: 4"},
        {"type 255", typeByte(255), "Unknown RemoteViewerInputEvent type: 255"},
        {"element overruns the end", typeByte(1) + i64(1).left(5), "Bad data"},
        {"unknown element type", typeByte(1) + QByteArray(1, char(99)), "Bad data"},
        {"only the type byte", typeByte(1), "Wrong args:"},
        {"mouse with a size", typeByte(1) + i64(1) + size(3, 4) + u32(0), "Wrong args:"},
        {"mouse without buttons", typeByte(1) + i64(1) + point(3, 4), "Wrong args:"},
        {"wheel with an Int64 delta", typeByte(3) + i64(1) + i64(120) + i32(0), "Wrong args:"},
        {"keyboard without pressed flag", typeByte(2) + i64(1) + i32(65) + i32(0) + u16(65), "Wrong args:"},
        {"keyboard with a string text", typeByte(2) + i64(1) + i32(65) + i32(0) + i32(65) + boolean(true), "Wrong args:"},
    };
    for (const BadBytes &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row, so that the single critical line counted below belongs to
        // this input.
        testkit::LogCapture log;
        EXPECT_EQ(read(c.bytes), nullptr);
        const QStringList critical = log.messages(QtCriticalMsg);
        ASSERT_EQ(critical.size(), 1);
        EXPECT_TRUE(critical.first().startsWith(QLatin1String(c.logStart))) << critical.first().toStdString();
    }
}

TEST(RemoteViewerInputEventTest, AMalformedKeyboardRecordNeverLogsTheTypedCharacter)
{
    testkit::LogCapture log;
    // 'Z' (0x5a) as text, the pressed flag missing.
    EXPECT_EQ(read(typeByte(2) + i64(1) + i32(Qt::Key_Z) + i32(0) + u16(0x5a7a)), nullptr);
    const QStringList critical = log.messages(QtCriticalMsg);
    ASSERT_EQ(critical.size(), 1);
    // Key_Z is 90 in decimal. The key may be logged, but the text element 0x5a7a must appear
    // neither as the number 23162 nor as a character.
    EXPECT_TRUE(critical.first().contains(QLatin1String("key=90"))) << critical.first().toStdString();
    EXPECT_FALSE(critical.first().contains(QString::number(0x5a7a))) << critical.first().toStdString();
    EXPECT_FALSE(critical.first().contains(QChar(0x5a7a)));
}

} // namespace
