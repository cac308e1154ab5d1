/*
 * Tests the settings tree, whose nodes hold text values and named children reached by paths such
 * as "a/b". Typed getters parse the stored text and fall back to the caller's default, and most
 * tests check the exact text, the returned value and the critical log messages together. Further
 * tests cover lists, rectangles, dates, the hiding of passwords, and the ordering and copying of
 * nodes. Together they fix the text format, so a change that breaks one may also make stored
 * settings unreadable.
 */
#include "opts/Opts.h"

#include "testkit/LogCapture.h"

#include <QJsonObject>
#include <QObject>

#include <limits>

#include <gtest/gtest.h>

namespace {

Opts withValue(const QString &key, const QString &value)
{
    Opts opts;
    opts.putString(key, value);
    return opts;
}

TEST(OptsTest, BoolTextForms)
{
    struct Case
    {
        const char *stored;
        bool defaultValue;
        bool expected;
        const char *log; // empty when nothing is logged
    };
    // Blanks around the word and its letter case do not matter. Any other text gives the default
    // and is logged in upper case, so "yes" appears as "YES".
    const Case cases[] = {
        {" true ", false, true, ""},
        {"True", false, true, ""},
        {"  FALSE\t", true, false, ""},
        {"yes", true, true, "Invalid strValue: \"YES\" ; TRUE or FALSE expected."},
        {"", false, false, "Invalid strValue: \"\" ; TRUE or FALSE expected."},
        {"1", false, false, "Invalid strValue: \"1\" ; TRUE or FALSE expected."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // A new capture for each case keeps the messages of earlier cases out of the comparison.
        testkit::LogCapture log;
        EXPECT_EQ(withValue("k", QString::fromUtf8(c.stored)).getBool("k", c.defaultValue), c.expected);
        if (*c.log)
            EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QString::fromUtf8(c.log)});
        else
            EXPECT_TRUE(log.messages().isEmpty());
    }
    testkit::LogCapture log;
    // A missing key gives the default silently, unlike the stored empty text above, which is
    // logged as invalid.
    EXPECT_TRUE(Opts().getBool("missing", true));
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(OptsTest, NumbersParseTrimmedOrLogAndGiveDefault)
{
    testkit::LogCapture log;
    EXPECT_EQ(withValue("k", " 42 ").getInt32("k", 7), 42);
    EXPECT_EQ(withValue("k", "-128").getInt8("k", 1), -128);
    EXPECT_EQ(withValue("k", "65535").getUInt16("k", 1), 65535);
    // The limits of the 64-bit types must parse exactly, which a detour through double would not
    // allow.
    EXPECT_EQ(withValue("k", "-9223372036854775808").getInt64("k", 1), std::numeric_limits<qint64>::min());
    EXPECT_EQ(withValue("k", "18446744073709551615").getUInt64("k", 1), std::numeric_limits<quint64>::max());
    EXPECT_DOUBLE_EQ(withValue("k", " 2.5 ").getDouble("k", 0), 2.5);
    EXPECT_TRUE(log.messages().isEmpty());

    // The message names the full path "a/k", not just the last part. The type and default are part
    // of the checked text too.
    EXPECT_EQ(withValue("a/k", "4x").getInt32("a/k", 7), 7);
    EXPECT_EQ(log.messages(QtCriticalMsg).value(0),
              "Cannot parse string \"4x\" as  qint32  (found by name \"a/k\" ); Default value will be returned: 7 .");
    log.clear();
    // This and the next four values lie just outside their type: 2147483648 is one above the
    // largest qint32, and -1 is one below the smallest quint32. They must give the default, not a
    // wrapped number.
    EXPECT_EQ(withValue("k", "2147483648").getInt32("k", 3), 3);
    EXPECT_EQ(withValue("k", "128").getInt8("k", -2), -2);
    EXPECT_EQ(withValue("k", "256").getUInt8("k", 9), 9);
    EXPECT_EQ(withValue("k", "65536").getUInt16("k", 0), 0);
    EXPECT_EQ(withValue("k", "-1").getUInt32("k", 5), 5u);
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(withValue("k", "1e39").getFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(withValue("k", "abc").getDouble("k", 0.25), 0.25);
    const QStringList messages = log.messages(QtCriticalMsg);
    // An assertion, because the lines below index into the list. Index 0 belongs to the qint32
    // case, so index 1 is the qint8 one.
    ASSERT_EQ(messages.size(), 7);
    EXPECT_TRUE(messages[1].contains("as  qint8 ") && messages[1].endsWith("returned: -2 ."));
    EXPECT_TRUE(messages[2].contains("as  quint8 ") && messages[2].endsWith("returned: 9 ."));
    EXPECT_TRUE(messages[3].contains("as  quint16 "));
    EXPECT_TRUE(messages[4].contains("as  quint32 "));
    EXPECT_TRUE(messages[5].contains("as  float "));
    EXPECT_TRUE(messages[6].contains("as  double "));
}

TEST(OptsTest, NumberTextForms)
{
    Opts opts;
    // Floating-point numbers are stored with six significant digits: 3.14159265 becomes "3.14159"
    // and 123456789 becomes "1.23457e+08". Reading back gives the rounded number.
    opts.putDouble("pi", 3.14159265);
    opts.putFloat("tenth", 0.1f);
    opts.putDouble("big", 123456789.0);
    opts.putInt64("neg", -5);
    // The 8-bit types must be written as numbers; as characters, 255 and -7 would be unreadable
    // text.
    opts.putUInt8("u8", 255);
    opts.putInt8("i8", -7);
    EXPECT_EQ(opts.getString("pi", ""), "3.14159");
    EXPECT_DOUBLE_EQ(opts.getDouble("pi", 0), 3.14159);
    EXPECT_EQ(opts.getString("tenth", ""), "0.1");
    EXPECT_EQ(opts.getString("big", ""), "1.23457e+08");
    EXPECT_EQ(opts.getString("neg", ""), "-5");
    EXPECT_EQ(opts.getString("u8", ""), "255");
    EXPECT_EQ(opts.getString("i8", ""), "-7");
}

TEST(OptsTest, PathsCreateChildrenAndKeepFirstInsertionOrder)
{
    Opts opts;
    opts.putString("a/b", "x");
    // Values and children have separate names, so "a" can be a text and a child node at once.
    opts.putString("a", "value beside the child");
    opts.putString("k1", "1");
    opts.putString("k2", "2");
    // Overwriting k1 keeps its place before k2, as the debug text below shows.
    opts.putString("k1", "3");
    EXPECT_EQ(opts.getString("a/b", ""), "x");
    EXPECT_EQ(opts.getString("a", ""), "value beside the child");
    EXPECT_EQ(opts.getChild("a", Opts()).getString("b", ""), "x");
    // Reading through a missing node gives the default and creates nothing; the debug text below
    // has no child named "missing".
    EXPECT_EQ(opts.getString("a/missing/deeper", "dflt"), "dflt");
    QString out = "untouched";
    // This form reports a missing key by returning false and leaves the output as it was.
    EXPECT_FALSE(opts.getString("nope", &out));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(opts.toString(), "Opts[m_values={OptsValues[a=value beside the child, k1=3, k2=2]}, "
                               "m_children=OptsChildren[a=Opts[m_values={OptsValues[b=x]}, "
                               "m_children=OptsChildren[]]]]");

    Opts fallback;
    fallback.putString("f", "1");
    EXPECT_EQ(opts.getChild("none", fallback), fallback);
    QObject object;
    Opts byClass;
    // An object stands for the child named after its class, here "QObject".
    byClass.getOrCreateChild("QObject")->putString("x", "y");
    EXPECT_EQ(byClass.getChild(&object, Opts()).getString("x", ""), "y");
}

TEST(OptsTest, StringLists)
{
    Opts opts;
    opts.putStringList("L", {"a, \"quoted\" b", ""});
    QStringList out;
    ASSERT_TRUE(opts.getStringList("L", &out));
    EXPECT_EQ(out, QStringList({"a, \"quoted\" b", ""}));
    // A list is a child node with a Size value and one value per index, so items may contain
    // commas, quotes or nothing at all.
    EXPECT_EQ(opts.getString("L/Size", ""), "2");

    // Storing a shorter list must remove the surplus items, or "L/1" would survive from the
    // two-item list.
    opts.putStringList("L", {"only"});
    EXPECT_EQ(opts.getStringList("L", QStringList{"d"}), QStringList{"only"});
    EXPECT_EQ(opts.getString("L/1", "gone"), "gone");

    Opts broken;
    broken.putString("noSize/0", "x");
    broken.putString("zero/Size", "0");
    broken.putString("gap/Size", "2");
    broken.putString("gap/0", "x");
    // A damaged size must fail at the first missing item, without first reserving room for two
    // thousand million strings.
    broken.putString("huge/Size", "2000000000");
    broken.putString("negative/Size", "-3");
    EXPECT_FALSE(broken.getStringList("noSize", &out));
    EXPECT_EQ(broken.getStringList("noSize", QStringList{"d"}), QStringList{"d"});
    // Zero is a valid size: the call succeeds and empties the two items left in out. A missing
    // Size fails instead.
    EXPECT_TRUE(broken.getStringList("zero", &out));
    EXPECT_TRUE(out.isEmpty());
    out = QStringList{"keep"};
    // Size says 2 but only item 0 exists. The read fails as a whole and out keeps its content, so
    // no partial list gets out.
    EXPECT_FALSE(broken.getStringList("gap", &out));
    EXPECT_EQ(out, QStringList{"keep"});
    EXPECT_FALSE(broken.getStringList("huge", &out));
    // A negative size is read as an empty list.
    EXPECT_TRUE(broken.getStringList("negative", &out));
    EXPECT_TRUE(out.isEmpty());
}

TEST(OptsTest, NumberLists)
{
    testkit::LogCapture log;
    // Empty or blank text is a valid empty list, so the default {9} is not used.
    EXPECT_EQ(withValue("k", "").getInt32List("k", {9}), QList<int>());
    EXPECT_EQ(withValue("k", "  ").getInt64List("k", {9}), QList<qint64>());
    EXPECT_EQ(withValue("k", " 1, 2 ,3 ").getInt32List("k", {}), QList<int>({1, 2, 3}));
    EXPECT_EQ(withValue("k", "-9223372036854775808,7").getInt64List("k", {}),
              QList<qint64>({std::numeric_limits<qint64>::min(), 7}));
    EXPECT_TRUE(log.messages().isEmpty());
    // One empty item makes the whole list invalid: the result is the default {4, 5}, not the items
    // 1 and 2.
    EXPECT_EQ(withValue("k", "1,,2").getInt32List("k", {4, 5}), QList<int>({4, 5}));
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{"Cannot deserialize  qint32 list from string \"1,,2\" (found by name \"k\" ); "
                          "Default value will be returned: \"4,5\" ."});
    Opts opts;
    opts.putInt64List("l", {3, -1});
    opts.putInt32List("e", {});
    EXPECT_EQ(opts.getString("l", ""), "3,-1");
    // The empty list is stored as empty text, so the key exists and the default "x" is not
    // returned.
    EXPECT_EQ(opts.getString("e", "x"), "");
}

TEST(OptsTest, Rectangles)
{
    testkit::LogCapture log;
    const QRect fallback(1, 1, 1, 1);
    // The text holds x, y, width and height. QRect counts its last pixel as inside, so the right
    // edge is 10 + 300 - 1 = 309 and the bottom edge is 20 + 200 - 1 = 219.
    EXPECT_EQ(withValue("r", "10,20,300,200").getRect("r", fallback), QRect(QPoint(10, 20), QPoint(309, 219)));
    EXPECT_EQ(withValue("r", "").getRect("r", fallback), fallback);
    // Four parts that are not numbers give the fallback silently; only a wrong number of parts, as
    // in "1,2,3", is logged.
    EXPECT_EQ(withValue("r", "a,b,c,d").getRect("r", fallback), fallback);
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(withValue("r", "1,2,3").getRect("r", fallback), fallback);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"buffer.GetLength() != 4; buffer= \"1,2,3\""});
    Opts opts;
    opts.putRect("r", QRect(QPoint(10, 20), QPoint(309, 219)));
    // A null rectangle is written as four zeros and reads back as null, not as the fallback.
    opts.putRect("null", QRect());
    EXPECT_EQ(opts.getString("r", ""), "10,20,300,200");
    EXPECT_EQ(opts.getString("null", ""), "0,0,0,0");
    EXPECT_TRUE(opts.getRect("null", fallback).isNull());

    // Extreme values from the file read and write back without overflow.
    for (const char *stored : {"2147483647,-2147483648,2147483647,2", "-2147483648,0,-2147483648,-1",
                               "0,0,2147483647,2147483647"}) {
        SCOPED_TRACE(stored);
        Opts extreme;
        // With x and width both 2147483647 the right edge would be about twice the largest int, so
        // the sum must not be calculated in plain signed arithmetic.
        extreme.putRect("r", withValue("r", stored).getRect("r", fallback));
        EXPECT_EQ(extreme.getString("r", ""), stored);
    }
    // The one message is still that of "1,2,3"; the extreme values log nothing.
    EXPECT_EQ(log.messages().size(), 1);
}

TEST(OptsTest, Dates)
{
    Opts opts;
    opts.putDate("d", QDate(2024, 3, 7));
    opts.putDate("invalid", QDate());
    // Day with two digits, short English month name, year. The ISO form below is not accepted.
    EXPECT_EQ(opts.getString("d", ""), "07 Mar 2024");
    EXPECT_EQ(opts.getDate("d"), QDate(2024, 3, 7));
    // An invalid date is stored as empty text, which reads back as an invalid date.
    EXPECT_EQ(opts.getString("invalid", "x"), "");
    EXPECT_FALSE(opts.getDate("invalid").isValid());
    EXPECT_FALSE(withValue("d", "2024-03-07").getDate("d").isValid());
    EXPECT_FALSE(Opts().getDate("d").isValid());
}

TEST(OptsTest, PasswordValuesStayOutOfJsonAndDebugText)
{
    Opts opts;
    opts.putString("m_password", "s3cret!");
    opts.putString("proxyPassword", "other");
    opts.putString("PASSWORD", "third");
    opts.putString("user", "u");
    // The child node is itself called "password". The rule applies to values only, so the node
    // stays in the JSON and loses just m_userPassword.
    opts.putString("password/m_userPassword", "inner");
    opts.putString("password/plain", "p");
    const QJsonObject json = opts.toJson();
    // QJsonObject sorts its keys, so this order does not depend on the order of insertion.
    EXPECT_EQ(json.keys(), QStringList({"password", "user"}));
    EXPECT_EQ(json.value("password").toObject(), QJsonObject({{"plain", "p"}}));
    const QString text = opts.toString();
    for (const char *secret : {"s3cret!", "other", "third", "inner"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
    EXPECT_TRUE(text.contains("m_password=<7 characters>"));
}

TEST(OptsTest, EqualityIsOrderedAndCopiesAreDeep)
{
    Opts ab;
    ab.putString("a", "1");
    ab.putString("b", "2");
    Opts ba;
    ba.putString("b", "2");
    ba.putString("a", "1");
    // The same values in another order are unequal, because nodes compare their entries by
    // position.
    EXPECT_NE(ab, ba);
    EXPECT_EQ(ab, Opts(ab));

    Opts source;
    source.putString("c/d", "2");
    Opts copy = source;
    // Changes the copy and then clears the source; if they shared the child node, one of the two
    // checks would see the other's change.
    copy.getOrCreateChild("c")->putString("d", "changed");
    EXPECT_EQ(source.getString("c/d", ""), "2");
    source.clear();
    EXPECT_EQ(copy.getString("c/d", ""), "changed");
    EXPECT_TRUE(source.values().isEmpty() && source.children().isEmpty());

    Opts self;
    self.putString("x/y", "1");
    // Assigning a node to itself must not free the children before they are copied.
    self = self;
    EXPECT_EQ(self.getString("x/y", ""), "1");
    // Assigning a node its own child.
    Opts nested;
    nested.putString("c/d/e", "1");
    // The source belongs to the target's own children, so it must be copied before they are
    // deleted. The old "c" becomes the root, and "c/d/e" is then found as "d/e".
    nested = *nested.getOrCreateChild("c");
    EXPECT_EQ(nested.getString("d/e", ""), "1");
}

TEST(OptsTest, OptsChildrenOperations)
{
    OptsChildren children;
    Opts one;
    one.putString("v", "1");
    children.putChild("a", one);
    children.putChild("b", one);
    Opts two;
    two.putString("v", "2");
    // Replaces the node under "a" in its place, so "a" is still the first entry and not moved
    // behind "b".
    children.putChild("a", two);
    EXPECT_EQ(children.entries().first().key, "a");
    EXPECT_EQ(children.findChild("a")->getString("v", ""), "2");
    EXPECT_EQ(children.findChild("none"), nullptr);
    OptsChildren other;
    other.putChild("c", one);
    other.putChild("a", one);
    // The merge adds "c" and replaces "a", whose value goes from 2 back to 1, while "b" stays:
    // three children in all.
    children.merge(other);
    EXPECT_EQ(children.size(), 3);
    EXPECT_EQ(children.findChild("a")->getString("v", ""), "1");
    children.deleteAll();
    EXPECT_TRUE(children.isEmpty());
}

} // namespace
