/*
 * Checks how a class's debug text is put together and how its class name is cut out of a function
 * signature. Names and values go into the helper in order, and toString joins them as Name[a=1,
 * b=2], placing the body of an optional base text in front. A leading null flag is special: true
 * reduces the output to Name[Null], while other values drop the flag. The signature tests also
 * capture the log, because bad input is reported there as well as by an empty result.
 */
#include "prime/ToStringHelper.h"

#include "prime/FlatSet.h"
#include "prime/StringUtil.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

// A class outside any namespace: its debug text starts with the return type.
class DebugTextProbe
{
public:
    // Q_FUNC_INFO has to be expanded inside this method, as it names the enclosing function. For a
    // signature like "QString DebugTextProbe::toString() const" there is a single "::", so nothing
    // separates the return type from the class name and both end up in the prefix.
    QString toString() const
    {
        ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
        // A false flag in first place leaves no trace in the output; the host becomes the first
        // printed entry.
        helper.append(QStringLiteral("m_isNull"), false);
        helper.append(QStringLiteral("m_host"), QStringLiteral("example"));
        helper.append(QStringLiteral("m_port"), QString::number(443));
        return helper.toString();
    }
};

namespace probe_ns {
// The namespace adds a second "::" to the signature, so the short name is the piece between the
// two separators and the return type is cut away with the namespace.
struct Inner
{
    QString toString() const
    {
        ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
        // This goes through a bool argument, while the table test below passes the flag as the
        // text "true"; both must give the Null form.
        helper.append(QStringLiteral("m_isNull"), true);
        return helper.toString();
    }
};
} // namespace probe_ns

namespace {

TEST(ToStringHelperTest, ClassNameFromCallingSignature)
{
    EXPECT_EQ(DebugTextProbe().toString(), QStringLiteral("QString DebugTextProbe[m_host=example, m_port=443]"));
    EXPECT_EQ(probe_ns::Inner().toString(), QStringLiteral("Inner[Null]"));
}

using Entries = QList<std::pair<QString, QString>>;

// Appends the pairs in list order, which matters because a null flag is recognised only in first
// place.
QString build(const QString &className, const QString &base, const Entries &entries)
{
    ToStringHelper helper(className, base);
    for (const auto &[name, value] : entries)
        helper.append(name, value);
    return helper.toString();
}

TEST(ToStringHelperTest, EntriesAndNullFlag)
{
    struct Case
    {
        // Text of a base class. Its body goes ahead of the entries: "Base[m_id=5]" plus m_x=2
        // gives "C[m_id=5, m_x=2]". Text without brackets, such as "abc", is taken whole, and
        // "Base[]" adds neither text nor a separator.
        QString base;
        Entries entries;
        QString expected;
    };
    // Both m_isNull and isNull() act as flags, and the value must be exactly "true": "TRUE" drops
    // the flag and prints m_x=1. In second place, or inside the base text, the flag is printed
    // like other entries. A ".toString()" ending is removed from a name only with its dot. An
    // empty name with an empty value still takes a slot but has no equals sign, and values are
    // inserted without escaping.
    const Case cases[] = {
        {{}, {}, QStringLiteral("C[]")},
        {{}, {{"m_isNull", "true"}, {"m_x", "1"}}, QStringLiteral("C[Null]")},
        {{}, {{"isNull()", "true"}, {"m_x", "1"}}, QStringLiteral("C[Null]")},
        {{}, {{"m_isNull", "false"}, {"m_x", "1"}}, QStringLiteral("C[m_x=1]")},
        {{}, {{"m_isNull", "TRUE"}, {"m_x", "1"}}, QStringLiteral("C[m_x=1]")},
        {{}, {{"m_isNull", "True"}, {"m_x", "1"}}, QStringLiteral("C[m_x=1]")},
        {{}, {{"a", "1"}, {"m_isNull", "true"}}, QStringLiteral("C[a=1, m_isNull=true]")},
        {{}, {{"a", "1"}, {"", ""}, {"b", "2"}}, QStringLiteral("C[a=1, , b=2]")},
        {{}, {{"m_room.toString()", "Room[m_id=5]"}}, QStringLiteral("C[m_room=Room[m_id=5]]")},
        {{}, {{"m_roomtoString()", "x"}}, QStringLiteral("C[m_roomtoString()=x]")},
        {{}, {{"m_a", "x, y=[z]"}}, QStringLiteral("C[m_a=x, y=[z]]")},
        {QStringLiteral("Base[m_id=5]"), {{"m_x", "2"}}, QStringLiteral("C[m_id=5, m_x=2]")},
        {QStringLiteral("abc"), {{"m_x", "2"}}, QStringLiteral("C[abc, m_x=2]")},
        {QStringLiteral("Base[]"), {{"m_x", "2"}}, QStringLiteral("C[m_x=2]")},
        {QStringLiteral("Base[m_isNull=true]"), {{"m_x", "2"}}, QStringLiteral("C[m_isNull=true, m_x=2]")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(build(QStringLiteral("C"), c.base, c.entries), c.expected) << c.expected.toStdString();
}

// The body runs from the first "[" to the closing "]" at the end, and input without that shape
// comes back unchanged.
TEST(ToStringHelperTest, ExtractBody)
{
    EXPECT_EQ(ToStringHelper::extractToStringBody(QStringLiteral("Room[m_id=5]")), QStringLiteral("m_id=5"));
    // Cutting at the outer brackets keeps the nested B[x=1] whole.
    EXPECT_EQ(ToStringHelper::extractToStringBody(QStringLiteral("A[m_b=B[x=1], c=2]")), QStringLiteral("m_b=B[x=1], c=2"));
    // Without a name before the bracket the text does not count as a debug string, so its brackets
    // stay.
    EXPECT_EQ(ToStringHelper::extractToStringBody(QStringLiteral("[x]")), QStringLiteral("[x]"));
    EXPECT_EQ(ToStringHelper::extractToStringBody(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(ToStringHelper::extractToStringBody(QStringLiteral("A[x")), QStringLiteral("A[x"));
    // Qt treats a null and an empty QString as equal, so this accepts either one.
    EXPECT_EQ(ToStringHelper::extractToStringBody(QStringLiteral("A[]")), QString());
}

TEST(ToStringHelperTest, TypedValues)
{
    ToStringHelper helper(QStringLiteral("T"), QString());
    // Bytes print as two lower-case hex digits with no separator, so 0x01 keeps its leading zero.
    helper.append(QStringLiteral("bytes"), QByteArray("\x01\xab", 2));
    helper.append(QStringLiteral("empty"), QByteArray());
    // The char pointer is read as UTF-8: c3 bc becomes ü and c3 9f becomes ß. Without an overload
    // that takes it directly, the language would prefer converting a pointer to bool over
    // converting it to QString.
    helper.append(QStringLiteral("utf8"), "gr\xc3\xbc\xc3\x9f");
    helper.append(QStringLiteral("yes"), true);
    // False is dropped only for a leading null flag; under an ordinary name it is printed.
    helper.append(QStringLiteral("no"), false);
    helper.append(QStringLiteral("size"), QSize(640, 480));
    // QMap iterates in key order, so a comes out before b whatever the insertion order.
    helper.append(QStringLiteral("map"), QMap<QString, QString>{{"b", "2"}, {"a", "1"}});
    helper.append(QStringLiteral("emptyMap"), QMap<QString, QString>());
    helper.append(QStringLiteral("ids"), QList<qint64>{3, -1, 2});
    // The 8-bit values must print as numbers and not as characters.
    helper.append(QStringLiteral("small"), QList<qint8>{-128, 127});
    helper.append(QStringLiteral("shorts"), QList<qint16>{});
    // The repeated 1 is stored once and the values come out sorted, unlike the list above, which
    // keeps 3,-1,2 as given.
    helper.append(QStringLiteral("set"), FlatSet<qint64>{9, 1, 5, 1});
    // Map entries are joined by a comma and a space, list and set items by a bare comma. Empty
    // containers print as {}.
    EXPECT_EQ(helper.toString(),
              QString::fromUtf8("T[bytes=01ab, empty=, utf8=grüß, yes=true, no=false, size=QSize[640x480], "
                                "map={a=1, b=2}, emptyMap={}, ids={3,-1,2}, small={-128,127}, shorts={}, set={1,5,9}]"));
}

// The results match splitting the signature at "::", ignoring empty pieces and dropping the last
// one. The short name is then the final remaining piece and the full name is the rest joined
// again: "a::b::c::d" gives "c" and "a::b::c". A separator inside a parameter list counts like the
// others, and a leading "::" is ignored.
TEST(StringUtilClassNameTest, SignatureTable)
{
    struct Case
    {
        const char *signature;
        const char *shortName;
        const char *fullName;
    };
    const Case cases[] = {
        {"virtual QString client_server_protocol::InviteDeclinedEvent::toString() const", "InviteDeclinedEvent",
         "virtual QString client_server_protocol::InviteDeclinedEvent"},
        {"QString HostPort::toString() const", "QString HostPort", "QString HostPort"},
        {"static AdminActions* AdminActions::instance(ViewContext*)", "static AdminActions* AdminActions",
         "static AdminActions* AdminActions"},
        {"web_cam_kit_impl::CameraServantThread::CameraServantThread(const QString&, "
         "web_cam_kit_impl::CameraListenerPool*)",
         "CameraServantThread(const QString&, web_cam_kit_impl",
         "web_cam_kit_impl::CameraServantThread::CameraServantThread(const QString&, web_cam_kit_impl"},
        {"a::b", "a", "a"},
        {"::a::b", "a", "a"},
        {"a::b::c::d", "c", "a::b::c"},
    };
    // One capture spans the whole loop, as none of these signatures may log anything.
    testkit::LogCapture log;
    for (const Case &c : cases) {
        EXPECT_EQ(StringUtil::shortClassNameFromFullMethodName(QLatin1String(c.signature)), QLatin1String(c.shortName));
        EXPECT_EQ(StringUtil::fullClassNameFromFullMethodName(QLatin1String(c.signature)), QLatin1String(c.fullName));
    }
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(StringUtilClassNameTest, BadSignaturesLogAndGiveEmpty)
{
    // Both functions must share one signature for this list of pointers to compile, and both must
    // report errors with the same wording.
    for (auto f : {&StringUtil::shortClassNameFromFullMethodName, &StringUtil::fullClassNameFromFullMethodName}) {
        {
            // A capture per block keeps messages from an earlier input out of the exact list
            // comparison.
            testkit::LogCapture log;
            EXPECT_TRUE(f(QString()).isEmpty());
            EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("fullMethodName is empty")});
        }
        {
            testkit::LogCapture log;
            EXPECT_TRUE(f(QStringLiteral("toString()")).isEmpty());
            EXPECT_EQ(log.messages(QtCriticalMsg),
                      QStringList{QStringLiteral("Wrong fullMethodName: \"toString()\"")});
        }
        {
            testkit::LogCapture log;
            // Once the empty piece is ignored only "x" is left, so there is no class name in front
            // of the method.
            EXPECT_TRUE(f(QStringLiteral("::x")).isEmpty());
            EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
        }
    }
}

} // namespace
