/*
 * Checks how ArgReader walks an ArgList, or bytes decoded into one, with typed next calls. A
 * successful read moves the index forward by one. The first failure records an error that sticks:
 * later reads return default values, hasNext turns false and the text keeps naming that first
 * failure. Callers can therefore read a whole sequence and test hasError once at the end.
 */
#include "TestBytes.h"
#include "serialization/ArgReader.h"

#include <gtest/gtest.h>

TEST(ArgReaderTest, ReadsInOrderAndKeepsTheFirstError)
{
    ArgList list;
    list.appendInt32(7);
    list.appendString(QStringLiteral("abc"));
    ArgReader reader(list);
    EXPECT_TRUE(reader.hasNext());
    EXPECT_EQ(reader.argTypeOfNext().value(), ArgType::Int32);
    EXPECT_EQ(reader.nextInt32(), 7);
    EXPECT_EQ(reader.nextString(), QStringLiteral("abc"));
    EXPECT_FALSE(reader.hasNext());
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(reader.argTypeOfNext().value(), ArgType::Invalid);

    // Reading past the end returns the type's default and sets the error. The index in the text is
    // 2 because two elements were read before.
    EXPECT_FALSE(reader.nextBool());
    EXPECT_TRUE(reader.hasError());
    EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read bool by index 2"));
    // For a reader made from an ArgList the second list slot prints as nullptr; a reader made from
    // bytes prints a list there.
    EXPECT_EQ(reader.toString(),
              QStringLiteral("ArgReader[m_args=ArgList[Int32:7, String[abc]]nullptr, m_nextIndex=2, "
                             "m_errorText=Cannot read bool by index 2]"));
}

TEST(ArgReaderTest, WrongTypeStopsTheReader)
{
    ArgList list;
    list.appendInt64(5);
    list.appendInt64(6);
    ArgReader reader(list);
    // The failed read returns 0 and leaves the index at 0, which is why the next peek still sees
    // the first Int64.
    EXPECT_EQ(reader.nextInt32(), 0);
    EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read qint32 by index 0"));
    EXPECT_EQ(reader.argTypeOfNext().value(), ArgType::Int64);
    // This element really is an Int64, but the earlier error blocks the read, so 0 comes back
    // instead of 5 and the first text stays.
    EXPECT_EQ(reader.nextInt64(), 0);
    EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read qint32 by index 0"));
    EXPECT_FALSE(reader.hasNext());
    // QSize() is -1 by -1, not 0 by 0, so code that uses the result after an error must expect
    // negative dimensions.
    EXPECT_EQ(reader.nextSize(), QSize());
    EXPECT_EQ(reader.nextSize().width(), -1);
    EXPECT_TRUE(reader.nextRect().isNull());
    EXPECT_EQ(reader.nextArgList(), ArgList());
}

TEST(ArgReaderTest, EmptyListAndUndecodableBytes)
{
    ArgList empty;
    ArgReader overEmpty(empty);
    EXPECT_FALSE(overEmpty.hasNext());
    // Peeking at the end gives Invalid without recording an error; the text below comes from the
    // nextInt32 call.
    EXPECT_EQ(overEmpty.argTypeOfNext().value(), ArgType::Invalid);
    EXPECT_EQ(overEmpty.nextInt32(), 0);
    EXPECT_EQ(overEmpty.errorText(), QStringLiteral("Cannot read qint32 by index 0"));

    // 06 announces an Int32, which needs four bytes, but one follows. The constructor records the
    // failure, so the error is set before any read.
    ArgReader broken(hexBytes("06 01"));
    EXPECT_TRUE(broken.hasError());
    EXPECT_EQ(broken.errorText(), QStringLiteral("Cannot create ArgList from QByteArray"));
    EXPECT_FALSE(broken.hasNext());
    EXPECT_EQ(broken.nextInt32(), 0);
    EXPECT_EQ(broken.nextString(), QString());
    EXPECT_EQ(broken.errorText(), QStringLiteral("Cannot create ArgList from QByteArray"));
    EXPECT_EQ(broken.toString(),
              QStringLiteral("ArgReader[m_args=ArgList[]ArgList[], m_nextIndex=0, "
                             "m_errorText=Cannot create ArgList from QByteArray]"));
}

TEST(ArgReaderTest, EveryTypeReadsFromBytes)
{
    ArgList nested;
    nested.appendBool(true);
    ArgList list;
    list.appendBool(true);
    list.appendInt8(-1);
    list.appendUInt8(1);
    list.appendInt16(-2);
    list.appendUInt16(2);
    list.appendInt32(-3);
    list.appendUInt32(3);
    list.appendInt64(-4);
    list.appendUInt64(4);
    list.appendFloat(0.5f);
    list.appendDouble(0.25);
    list.appendInt8List({-1});
    list.appendUInt8List({1});
    list.appendInt16List({-2});
    list.appendUInt16List({2});
    list.appendInt32List({-3});
    list.appendUInt32List({3});
    list.appendInt64List(QList<long long>{-4});
    list.appendUInt64List({4});
    list.appendFloatList({0.5f});
    list.appendDoubleList({0.25});
    list.appendByteArray("xy");
    list.appendString(QStringLiteral("s"));
    list.appendStringList({QStringLiteral("t")});
    list.appendPoint(QPoint(1, 2));
    list.appendSize(QSize(3, 4));
    list.appendRect(QRect(5, 6, 7, 8));
    list.appendArgList(nested);

    // Reads must follow the append order above. No expected value equals its type's default, so a
    // read that failed and returned the default would not pass.
    ArgReader reader(list.data());
    EXPECT_EQ(reader.nextBool(), true);
    EXPECT_EQ(reader.nextInt8(), -1);
    EXPECT_EQ(reader.nextUInt8(), 1);
    EXPECT_EQ(reader.nextInt16(), -2);
    EXPECT_EQ(reader.nextUInt16(), 2);
    EXPECT_EQ(reader.nextInt32(), -3);
    EXPECT_EQ(reader.nextUInt32(), 3u);
    EXPECT_EQ(reader.nextInt64(), -4);
    EXPECT_EQ(reader.nextUInt64(), 4u);
    EXPECT_EQ(reader.nextFloat(), 0.5f);
    EXPECT_EQ(reader.nextDouble(), 0.25);
    EXPECT_EQ(reader.nextInt8List(), QList<signed char>{-1});
    EXPECT_EQ(reader.nextUInt8List(), QList<unsigned char>{1});
    EXPECT_EQ(reader.nextInt16List(), QList<short>{-2});
    EXPECT_EQ(reader.nextUInt16List(), QList<unsigned short>{2});
    EXPECT_EQ(reader.nextInt32List(), QList<int>{-3});
    EXPECT_EQ(reader.nextUInt32List(), QList<unsigned int>{3});
    EXPECT_EQ(reader.nextInt64List(), QList<long long>{-4});
    EXPECT_EQ(reader.nextUInt64List(), QList<unsigned long long>{4});
    EXPECT_EQ(reader.nextFloatList(), QList<float>{0.5f});
    EXPECT_EQ(reader.nextDoubleList(), QList<double>{0.25});
    EXPECT_EQ(reader.nextByteArray(), QByteArray("xy"));
    EXPECT_EQ(reader.nextString(), QStringLiteral("s"));
    EXPECT_EQ(reader.nextStringList(), QList<QString>{QStringLiteral("t")});
    EXPECT_EQ(reader.nextPoint(), QPoint(1, 2));
    EXPECT_EQ(reader.nextSize(), QSize(3, 4));
    EXPECT_EQ(reader.nextRect(), QRect(5, 6, 7, 8));
    EXPECT_EQ(reader.nextArgList(), nested);
    EXPECT_FALSE(reader.hasNext());
    EXPECT_FALSE(reader.hasError()) << reader.errorText().toStdString();
}

TEST(ArgReaderTest, ErrorTextsNameTheExpectedType)
{
    struct Case
    {
        std::function<void(ArgReader &)> read;
        // The type as the message spells it, which can differ from the ArgType name, as quint8
        // does from UInt8.
        const char *typeName;
    };
    const std::vector<Case> cases = {
        {[](ArgReader &r) { r.nextUInt8(); }, "quint8"},
        {[](ArgReader &r) { r.nextUInt64(); }, "quint64"},
        {[](ArgReader &r) { r.nextDouble(); }, "double"},
        {[](ArgReader &r) { r.nextInt8List(); }, "QList<qint8>"},
        {[](ArgReader &r) { r.nextUInt64List(); }, "QList<quint64>"},
        {[](ArgReader &r) { r.nextFloatList(); }, "QList<float>"},
        {[](ArgReader &r) { r.nextByteArray(); }, "QByteArray"},
        {[](ArgReader &r) { r.nextString(); }, "QString"},
        {[](ArgReader &r) { r.nextStringList(); }, "QStringList"},
        {[](ArgReader &r) { r.nextPoint(); }, "QPoint"},
        {[](ArgReader &r) { r.nextArgList(); }, "ArgList"},
    };
    // Two reads succeed, so the failing one happens at index 2. A third Bool is present there,
    // which makes this a type mismatch and not a read past the end.
    ArgList list;
    list.appendBool(true);
    list.appendBool(true);
    list.appendBool(true);
    for (const Case &c : cases) {
        ArgReader reader(list);
        reader.nextBool();
        reader.nextBool();
        c.read(reader);
        EXPECT_EQ(reader.errorText(), QStringLiteral("Cannot read ") + QLatin1String(c.typeName)
                                          + QStringLiteral(" by index 2"));
    }
}
