/*
 * Pins the exact text that ArgList::toString and the ArgListToStringHelper functions produce, so a
 * change of spacing, brackets or number format fails here. The first two tests build lists through
 * the append calls and compare the whole string, nested lists and empty values included. The last
 * test calls the helper's static functions directly, without the outer ArgList[...] wrapper, to
 * find the length at which a list is shortened.
 */
#include "TestBytes.h"
#include "serialization/ArgList.h"
#include "serialization/impl/ArgListToStringHelper.h"

#include <gtest/gtest.h>

using serialization_impl::ArgListToStringHelper;

TEST(ArgListToStringTest, WholeListExamples)
{
    EXPECT_EQ(ArgList().toString(), QStringLiteral("ArgList[]"));

    ArgList list;
    list.appendInt32(7);
    list.appendString(QStringLiteral("abc"));
    list.appendBool(true);
    // Scalars print as name, colon, value, while strings use brackets, so an empty string still
    // shows up as String[].
    EXPECT_EQ(list.toString(), QStringLiteral("ArgList[Int32:7, String[abc], Bool:true]"));

    ArgList inner;
    inner.appendInt16(-2);
    ArgList outer;
    outer.appendArgList(inner);
    EXPECT_EQ(outer.toString(), QStringLiteral("ArgList[ArgList[Int16:-2]]"));

    ArgList geometry;
    geometry.appendRect(QRect(10, 20, 300, 400));
    // The null QString adds an empty entry after the separator, giving "a, ". Unlike the numeric
    // lists, StringList prints no element count.
    geometry.appendStringList({QStringLiteral("a"), QString()});
    EXPECT_EQ(geometry.toString(), QStringLiteral("ArgList[Rect[10, 20, 300x400], StringList[a, ]]"));

    ArgList emptyString;
    emptyString.appendString(QString());
    EXPECT_EQ(emptyString.toString(), QStringLiteral("ArgList[String[]]"));
}

TEST(ArgListToStringTest, ElementTexts)
{
    struct Case
    {
        std::function<void(ArgList *)> append;
        const char *text;
    };
    // Several integer cases sit at the limits of their types, where a wrong signedness or width
    // would change the text; the 8-bit ones must print as numbers, not characters. Floating-point
    // values keep six significant digits: 1234567.0 becomes 1.23457e+06.
    const std::vector<Case> cases = {
        {[](ArgList *l) { l->appendBool(false); }, "Bool:false"},
        {[](ArgList *l) { l->appendInt8(-128); }, "Int8:-128"},
        {[](ArgList *l) { l->appendUInt8(255); }, "UInt8:255"},
        {[](ArgList *l) { l->appendInt16(-32768); }, "Int16:-32768"},
        {[](ArgList *l) { l->appendUInt16(65535); }, "UInt16:65535"},
        {[](ArgList *l) { l->appendInt32(-1); }, "Int32:-1"},
        {[](ArgList *l) { l->appendUInt32(4294967295u); }, "UInt32:4294967295"},
        {[](ArgList *l) { l->appendInt64(-9223372036854775807LL - 1); }, "Int64:-9223372036854775808"},
        {[](ArgList *l) { l->appendUInt64(18446744073709551615ULL); }, "UInt64:18446744073709551615"},
        {[](ArgList *l) { l->appendFloat(0.1f); }, "Float:0.1"},
        {[](ArgList *l) { l->appendDouble(0.1); }, "Double:0.1"},
        {[](ArgList *l) { l->appendDouble(1234567.0); }, "Double:1.23457e+06"},
        {[](ArgList *l) { l->appendInt8List({-1}); }, "Int8List(1)[-1]"},
        {[](ArgList *l) { l->appendUInt8List({255}); }, "UInt8List(1)[255]"},
        {[](ArgList *l) { l->appendInt32List({5}); }, "Int32List(1)[5]"},
        {[](ArgList *l) { l->appendUInt64List({}); }, "UInt64List(0)[]"},
        {[](ArgList *l) { l->appendDoubleList({0.5, 2.0}); }, "DoubleList(2)[0.5, 2]"},
        {[](ArgList *l) { l->appendByteArray(QByteArray()); }, "ByteArray(0)[]"},
        {[](ArgList *l) { l->appendByteArray(hexBytes("41 42 FF")); }, "ByteArray(3)[65, 66, -1]"},
        {[](ArgList *l) { l->appendStringList({}); }, "StringList[]"},
        {[](ArgList *l) { l->appendPoint(QPoint(-1, 2)); }, "Point[-1, 2]"},
        {[](ArgList *l) { l->appendSize(QSize(640, 480)); }, "Size[640, 480]"},
        {[](ArgList *l) { l->appendArgList(ArgList()); }, "ArgList[]"},
    };
    for (const Case &c : cases) {
        ArgList list;
        c.append(&list);
        EXPECT_EQ(list.toString(), QStringLiteral("ArgList[") + QString::fromUtf8(c.text) + QLatin1Char(']'));
    }
}

TEST(ArgListToStringTest, LongListsAreElided)
{
    EXPECT_EQ(ArgListToStringHelper::toStringInt32List({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
              QStringLiteral("Int32List(10)[1, 2, 3 .. 8, 9, 10]"));
    // Seven elements still print in full; from eight on, the first three and last three remain
    // around "..", with the real count in parentheses.
    EXPECT_EQ(ArgListToStringHelper::toStringInt32List({1, 2, 3, 4, 5, 6, 7}),
              QStringLiteral("Int32List(7)[1, 2, 3, 4, 5, 6, 7]"));
    EXPECT_EQ(ArgListToStringHelper::toStringUInt16List({1, 2, 3, 4, 5, 6, 7, 8}),
              QStringLiteral("UInt16List(8)[1, 2, 3 .. 6, 7, 8]"));
    EXPECT_EQ(ArgListToStringHelper::toStringInt32List({}), QStringLiteral("Int32List(0)[]"));
    EXPECT_EQ(ArgListToStringHelper::toStringFloatList({1.5f}), QStringLiteral("FloatList(1)[1.5]"));
    EXPECT_EQ(ArgListToStringHelper::toStringInt64List({-5}), QStringLiteral("Int64List(1)[-5]"));
    EXPECT_EQ(ArgListToStringHelper::toStringUInt32List({4000000000u}), QStringLiteral("UInt32List(1)[4000000000]"));

    // The loop fills each byte before it is read. Bytes print as signed numbers: i = 99 stores
    // 199, which reads back as 199 - 256 = -57.
    QByteArray hundred(100, Qt::Uninitialized);
    for (int i = 0; i < 100; ++i)
        hundred[i] = char(i + 100);
    EXPECT_EQ(ArgListToStringHelper::toStringByteArray(hundred),
              QStringLiteral("ByteArray(100)[100, 101, 102 .. -59, -58, -57]"));
}
