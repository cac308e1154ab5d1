/*
 * Drives the ScreenCast portal client through its four calls against a scripted portal and checks
 * the signals, options and parsed values that come out. A Conversation issues each next call from
 * the handler of the previous signal, so a single createSession() runs on to an opened PipeWire
 * descriptor or to an error. Tests script the portal first, then run a conversation, then compare
 * what both sides recorded. The portal lives for a whole test, so its answers, its streams and its
 * list of calls carry over from one case or conversation to the next.
 */
#include "PortalFixture.h"

#include "impl/DesktopPortalScreenCast.h"
#include "impl/DesktopPortalSession.h"
#include "impl/ScreenCastStreamDescription.h"

#include <QDBusArgument>
#include <QDebug>
#include <QRegularExpression>

#include <sys/socket.h>
#include <unistd.h>

using namespace screen_capture_impl;
using Method = testkit::FakeScreenCastPortal::Method;
using Answer = testkit::FakeScreenCastPortal::Answer;
using Error = DesktopPortalScreenCastError;

namespace {

// Drives the four calls in order as the selection does, recording every signal.
struct Conversation
{
    // With advance false the handlers only record, and the test makes the next call itself. That
    // lets it look at the portal between two steps or stop after the session exists.
    explicit Conversation(bool advance = true)
    {
        // The handlers capture this, so they write into the very object that was constructed. They
        // are tied to screenCast and end with it.
        QObject::connect(&screenCast, &DesktopPortalScreenCast::sessionCreated,
                         [this, advance](std::shared_ptr<DesktopPortalSession> created) {
                             events << QStringLiteral("sessionCreated");
                             // The session is stored before the next call because that call and
                             // the later ones take their handle from it. This reference also keeps
                             // the session object alive until the conversation ends or a test
                             // resets it.
                             session = created;
                             if (advance)
                                 screenCast.selectSources(session->handle());
                         });
        QObject::connect(&screenCast, &DesktopPortalScreenCast::sourcesSelected, [this, advance] {
            events << QStringLiteral("sourcesSelected");
            if (advance)
                screenCast.start(session->handle());
        });
        QObject::connect(&screenCast, &DesktopPortalScreenCast::sessionStarted,
                         [this, advance](const ScreenCastStreamDescription &description) {
                             events << QStringLiteral("sessionStarted");
                             stream = description;
                             if (advance)
                                 screenCast.openPipewireRemote(session->handle());
                         });
        QObject::connect(&screenCast, &DesktopPortalScreenCast::pipewireRemoteOpened, [this](int descriptor) {
            events << QStringLiteral("pipewireRemoteOpened");
            fd = descriptor;
        });
        QObject::connect(&screenCast, &DesktopPortalScreenCast::error, [this](Error kind, const QString &message) {
            events << QStringLiteral("error");
            errorKind = kind;
            errorText = message;
        });
    }
    ~Conversation()
    {
        // The conversation owns the descriptor it received. 0 is a valid descriptor, so only the
        // negative start value means that none arrived.
        if (fd >= 0)
            ::close(fd);
    }

    // True after either of the two final signals. A conversation built with advance false does not
    // get to pipewireRemoteOpened by itself, so waiting on this suits the advancing kind.
    bool ended() const
    {
        return events.contains(QStringLiteral("error")) || events.contains(QStringLiteral("pipewireRemoteOpened"));
    }

    // Declared first and therefore destroyed last, so the conversation drops its reference to the
    // session while the client still exists.
    DesktopPortalScreenCast screenCast{nullptr};
    QStringList events;
    std::shared_ptr<DesktopPortalSession> session;
    ScreenCastStreamDescription stream;
    int fd = -1;
    // Holds -1 until the error signal arrives, so it has a meaning only once events contains
    // "error".
    Error errorKind = Error(-1);
    QString errorText;
};

QString debugText(const ScreenCastStreamDescription &description)
{
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, which completes the text
    // before it is read. trimmed() then removes the space QDebug appends after a streamed item.
    QDebug(&text) << description;
    return text.trimmed();
}

// A socket pair whose one end the portal hands out.
struct SocketPair
{
    // SOCK_CLOEXEC keeps both ends out of any program the test process executes.
    SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds); }
    ~SocketPair()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    int fds[2] = {-1, -1};
};

} // namespace

// Adds to the base fixture a portal that hands out a plain socket and reports one stream, so these
// tests need no PipeWire daemon.
class PortalClient : public PortalFixture
{
protected:
    void SetUp() override
    {
        PortalFixture::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function only. Without this check
        // the lines below would use a portal that may not have been created.
        if (HasFatalFailure())
            return;
        const int handedOut = sockets.fds[1];
        // Each request gets a duplicate, because a Conversation closes the descriptor it received.
        // Handing out fds[1] itself would leave the second conversation of a test with a closed
        // one.
        portal->setRemoteOpener([handedOut] { return ::dup(handedOut); });
        // One stream with node id 42 and no properties is the default that tests get unless they
        // set their own.
        portal->setStreams({{42, {}}});
    }

    // Runs the conversation to its end.
    void run(Conversation &conversation)
    {
        conversation.screenCast.createSession();
        // A timeout returns from this helper only; the calling test goes on with what was recorded
        // so far. The joined events show at which step the conversation stopped.
        ASSERT_TRUE(testkit::waitUntil([&] { return conversation.ended(); })) << conversation.events.join(',').toStdString();
        testkit::processEventsFor(50); // nothing more may follow
    }

    // The base TearDown() destroys the portal, which uses fds[1] through its opener, before this
    // member closes both ends.
    SocketPair sockets;
};

// Support needs a valid ScreenCast interface and at least one of the source type bits 1 (monitor)
// and 2 (window). With 4, virtual outputs only, the client is valid and reports 4, yet
// isScreenCastSupported() is false; with 7 the two low bits are there and it is true.
TEST_F(PortalClient, ScreenCastSupportFollowsThePortalsSourceTypes)
{
    // The first case needs a bus without any portal, and the others register one of their own, so
    // the fixture's portal has to go first.
    portal.reset();
    struct Case
    {
        const char *name;
        bool hasPortal;
        bool hasScreenCast;
        uint sourceTypes;
        bool supported;
    };
    const Case cases[] = {
        {"no portal on the bus", false, false, 0, false},
        {"portal without ScreenCast", true, false, 3, false},
        {"virtual outputs only", true, true, 4, false},
        {"no source types", true, true, 0, false},
        {"monitors", true, true, 1, true},
        {"windows", true, true, 2, true},
        {"all kinds", true, true, 7, true},
    };
    int caseIndex = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Destroyed at the end of each pass, so a case does not meet the portal of the one before.
        std::unique_ptr<Portal> casePortal;
        if (c.hasPortal) {
            casePortal = std::make_unique<Portal>(address, c.hasScreenCast);
            ASSERT_TRUE(casePortal->isRegistered());
            casePortal->setAvailableSourceTypes(c.sourceTypes);
        }
        // A connection of its own per case: Qt keeps what it learnt of an interface.
        const QString name = connectionName + QStringLiteral("-case-%1").arg(caseIndex++);
        ASSERT_TRUE(QDBusConnection::connectToBus(address, name).isConnected());
        // The name is captured by value because the provider stays installed after this pass, when
        // the local string is gone.
        setPortalBusProvider([name] { return QDBusConnection(name); });
        EXPECT_EQ(DesktopPortalScreenCast::isScreenCastSupported(), c.supported);
        DesktopPortalScreenCast screenCast(nullptr);
        EXPECT_EQ(screenCast.isValid(), c.hasScreenCast);
        if (c.hasScreenCast)
            EXPECT_EQ(screenCast.availableSourceTypes(), c.sourceTypes);
        QDBusConnection::disconnectFromBus(name);
    }
}

// The client asks for the offered types reduced to monitor and window: 7 gives 3, 5 gives 1 and 6
// gives 2. For the cursor it takes mode 4 if offered, else 2, else 1, so 6 gives 4, 3 gives 2, and
// 0 still gives 1.
TEST_F(PortalClient, SelectSourcesAsksForWhatThePortalOffers)
{
    struct Case
    {
        uint sourceTypes;
        uint cursorModes;
        uint expectedTypes;
        uint expectedCursorMode;
    };
    const Case cases[] = {
        {7, 7, 3, 4}, {3, 3, 3, 2}, {1, 1, 1, 1}, {2, 0, 2, 1}, {5, 6, 1, 4}, {6, 2, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "types " << c.sourceTypes << ", cursor modes " << c.cursorModes);
        portal->setAvailableSourceTypes(c.sourceTypes);
        portal->setAvailableCursorModes(c.cursorModes);
        // Without advancing, the call under test is made below, after the earlier calls have been
        // counted.
        Conversation conversation(false);
        conversation.screenCast.createSession();
        ASSERT_TRUE(testkit::waitUntil([&] { return conversation.session != nullptr; }));
        // The portal keeps the calls of earlier cases, so the check is for exactly one more than
        // before.
        const int before = portal->calls(Method::SelectSources).size();
        conversation.screenCast.selectSources(conversation.session->handle());
        ASSERT_TRUE(testkit::waitUntil([&] { return !conversation.events.isEmpty() && conversation.events.last() == "sourcesSelected"; }));
        const auto calls = portal->calls(Method::SelectSources);
        ASSERT_EQ(calls.size(), before + 1);
        const QVariantMap options = calls.last().options;
        EXPECT_EQ(options.value("types").toUInt(), c.expectedTypes);
        EXPECT_EQ(options.value("cursor_mode").toUInt(), c.expectedCursorMode);
        EXPECT_EQ(options.value("multiple").toBool(), false);
        EXPECT_EQ(calls.last().sessionHandle, conversation.session->handle().path());
    }
}

// Two full conversations leave two calls of each method. With five token options to look at, that
// makes ten tokens, which must all differ in their digits.
TEST_F(PortalClient, EveryCallCarriesAFreshToken)
{
    Conversation first;
    run(first);
    Conversation second;
    run(second);
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    const struct
    {
        Method method;
        const char *key;
        const char *prefix;
    } tokens[] = {
        {Method::CreateSession, "handle_token", "createSessionRequest_"},
        {Method::CreateSession, "session_handle_token", "DesktopPortalSession_"},
        {Method::SelectSources, "handle_token", "selectSourcesRequest_"},
        {Method::Start, "handle_token", "startRequest_"},
        {Method::OpenPipeWireRemote, "handle_token", "openPipeWireRemoteRequest_"},
    };
    // Holds the digits without their prefix and is shared by all options. A request token and a
    // session token with the same digits therefore count as a repeat, even though the full strings
    // differ.
    QSet<QString> seen;
    for (const auto &token : tokens) {
        const auto calls = portal->calls(token.method);
        ASSERT_EQ(calls.size(), 2);
        for (const auto &call : calls) {
            const QString value = call.options.value(QString::fromLatin1(token.key)).toString();
            // The prefix is asserted before it is cut off by length: for "startRequest_" the
            // digits begin at index 13, which means something only if the prefix is really there.
            ASSERT_TRUE(value.startsWith(QLatin1String(token.prefix))) << value.toStdString();
            const QString digits = value.mid(int(strlen(token.prefix)));
            EXPECT_TRUE(hex.match(digits).hasMatch()) << value.toStdString();
            EXPECT_FALSE(seen.contains(digits)) << "token used twice: " << value.toStdString();
            seen.insert(digits);
        }
    }
}

// A client that starts listening only after the method reply would miss a Response sent before it.
// One that listens only on a path worked out from its token would miss a Response on a path chosen
// by the portal. The full conversation has to succeed in both situations.
TEST_F(PortalClient, NoResponseIsLostWhateverTheOrderOfReplyAndSignal)
{
    const struct
    {
        const char *name;
        bool responseFirst;
        bool ownPaths;
    } cases[] = {
        {"Response before the reply", true, false},
        {"Response after the reply", false, false},
        {"request paths of the portal's own", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        portal->setResponseBeforeReply(c.responseFirst);
        portal->setOwnRequestPaths(c.ownPaths);
        Conversation conversation;
        run(conversation);
        // Comparing the whole list also catches a Response that is handled twice, since that would
        // repeat a signal.
        EXPECT_EQ(conversation.events,
                  QStringList({"sessionCreated", "sourcesSelected", "sessionStarted", "pipewireRemoteOpened"}));
    }
}

TEST_F(PortalClient, TheHandedOutDescriptorReachesThePortalsSocket)
{
    Conversation conversation;
    run(conversation);
    ASSERT_GE(conversation.fd, 0);
    // What is written to the received descriptor comes out at fds[0] only if that descriptor is a
    // duplicate of fds[1], so the bytes show that the right socket crossed the bus.
    ASSERT_EQ(::write(conversation.fd, "ping", 4), 4);
    char received[4] = {};
    ASSERT_EQ(::read(sockets.fds[0], received, 4), 4);
    // The buffer has no terminating zero, so the length is given explicitly.
    EXPECT_EQ(QByteArray(received, 4), QByteArray("ping"));
    EXPECT_EQ(conversation.stream.nodeId, 42u);
}

// Cancel and End differ in their text for every request, but only Start has a separate kind for a
// cancel: StartCanceled against StartFailed. A refused call puts the portal's own message after
// the name of the method.
TEST_F(PortalClient, EachFailureEndsTheConversationWithItsKindAndText)
{
    struct Case
    {
        Method method;
        Answer answer;
        Error kind;
        const char *text;
        // Success signals expected before the error, which is also the position of the method in
        // the sequence. For Start it is 2, sessionCreated and sourcesSelected, so events must hold
        // 3 entries.
        int signalsBefore;
    };
    const Case cases[] = {
        {Method::CreateSession, Answer::Cancel, Error::SessionCreationFailed, "CreateSession request was canceled", 0},
        {Method::CreateSession, Answer::End, Error::SessionCreationFailed, "CreateSession request was ended by the system", 0},
        {Method::CreateSession, Answer::CallError, Error::SessionCreationFailed,
         "Failed to call CreateSession method: The portal refused the call", 0},
        {Method::SelectSources, Answer::Cancel, Error::SelectSourcesFailed, "SelectSources request was canceled", 1},
        {Method::SelectSources, Answer::End, Error::SelectSourcesFailed, "SelectSources request was ended by the system", 1},
        {Method::SelectSources, Answer::CallError, Error::SelectSourcesFailed,
         "Failed to call SelectSources method: The portal refused the call", 1},
        {Method::Start, Answer::Cancel, Error::StartCanceled, "Start request was canceled", 2},
        {Method::Start, Answer::End, Error::StartFailed, "Start request was ended by the system", 2},
        {Method::Start, Answer::CallError, Error::StartFailed, "Failed to call Start method: The portal refused the call", 2},
        {Method::OpenPipeWireRemote, Answer::CallError, Error::OpenPipeWireRemoteFailed,
         "Failed to call OpenPipeWireRemote method: No remote for this session", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Sets the answer of every method, because the failure scripted by the previous case would
        // otherwise still apply.
        for (Method m : {Method::CreateSession, Method::SelectSources, Method::Start, Method::OpenPipeWireRemote})
            portal->setAnswer(m, m == c.method ? c.answer : Answer::Success);
        Conversation conversation;
        run(conversation);
        ASSERT_EQ(conversation.events.size(), c.signalsBefore + 1) << conversation.events.join(',').toStdString();
        EXPECT_EQ(conversation.events.last(), "error");
        EXPECT_EQ(conversation.errorKind, c.kind);
        EXPECT_EQ(conversation.errorText, QString::fromLatin1(c.text));
    }
}

// A node id of 0 does not count as a stream and is passed over, so {0, 33} yields 33, while {0, 0}
// ends like an empty list. Of several usable streams the first wins: {31, 32} yields 31.
TEST_F(PortalClient, StartReportsTheFirstUsableStreamOrParsedZeroStreams)
{
    struct Case
    {
        const char *name;
        QList<Portal::Stream> streams;
        // When valid, sent in place of the stream list, to give the client a value of the wrong
        // type.
        QVariant value;
        quint32 expectedNode; // 0: "Parsed 0 streams"
    };
    const QList<Case> cases = {
        {"no streams", {}, {}, 0},
        {"only node ids 0", {{0, {}}, {0, {}}}, {}, 0},
        {"streams not a list", {}, QVariant(QStringLiteral("streams")), 0},
        {"a list of another shape", {}, QVariant::fromValue(QList<uint>{7, 8}), 0},
        {"two streams", {{31, {}}, {32, {}}}, {}, 31},
        {"a node id 0 before a usable one", {{0, {}}, {33, {}}}, {}, 33},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before setStreamsValue() so that the raw value wins where a case has one. The
        // cases after a raw value rely on this call to replace it.
        portal->setStreams(c.streams);
        if (c.value.isValid())
            portal->setStreamsValue(c.value);
        Conversation conversation;
        run(conversation);
        if (c.expectedNode == 0) {
            // The Start request itself is answered here; the error arises from reading its
            // results, and sessionStarted must then stay away.
            EXPECT_EQ(conversation.events, QStringList({"sessionCreated", "sourcesSelected", "error"}));
            EXPECT_EQ(conversation.errorKind, Error::StartFailed);
            EXPECT_EQ(conversation.errorText, QStringLiteral("Parsed 0 streams"));
        } else {
            EXPECT_TRUE(conversation.events.contains("sessionStarted"));
            EXPECT_EQ(conversation.stream.nodeId, c.expectedNode);
        }
    }
}

TEST_F(PortalClient, StreamPropertiesAreReadAndMalformedOnesLeftOut)
{
    QVariantMap full;
    full.insert("id", QStringLiteral("monitor-1"));
    full.insert("position", Portal::intPair(10, -20));
    full.insert("size", Portal::intPair(1920, 1080));
    full.insert("source_type", 2u);
    full.insert("mapping_id", QStringLiteral("map"));
    // Larger than 32 bits can hold: cut down to 32 bits it would arrive as 705032704 and fail the
    // comparison below.
    full.insert("pipewire-serial", quint64(5000000000ULL));
    // A string and an integer list stand where integer pairs belong, and the other properties are
    // absent. The stream must still be accepted with its node id.
    QVariantMap malformed;
    malformed.insert("position", QStringLiteral("10,20"));
    malformed.insert("size", QVariant::fromValue(QList<int>{1, 2}));
    portal->setStreams({{51, full}});
    {
        Conversation conversation;
        run(conversation);
        const ScreenCastStreamDescription &d = conversation.stream;
        EXPECT_EQ(d.nodeId, 51u);
        EXPECT_EQ(d.id, QStringLiteral("monitor-1"));
        EXPECT_EQ(d.position, QPoint(10, -20));
        EXPECT_EQ(d.size, QSize(1920, 1080));
        EXPECT_EQ(d.sourceType, 2u);
        EXPECT_EQ(d.mappingId, QStringLiteral("map"));
        EXPECT_EQ(d.pipewireSerial, 5000000000ULL);
        EXPECT_EQ(debugText(d), QStringLiteral("ScreenCastStreamDescription(nodeId=51, id=\"monitor-1\", "
                                               "position=(10, -20), size=(1920x1080), sourceType=Window, "
                                               "mappingId=\"map\", pipewireSerial=5000000000)"));
    }
    portal->setStreams({{52, malformed}});
    {
        Conversation conversation;
        run(conversation);
        const ScreenCastStreamDescription &d = conversation.stream;
        EXPECT_EQ(d.nodeId, 52u);
        EXPECT_EQ(d.sourceType, 1u); // a monitor unless the portal says otherwise
        EXPECT_FALSE(d.position.has_value());
        EXPECT_FALSE(d.size.has_value());
        // Properties that are absent and those that could not be read are both printed as null.
        EXPECT_EQ(debugText(d), QStringLiteral("ScreenCastStreamDescription(nodeId=52, id=null, position=null, "
                                               "size=null, sourceType=Monitor, mappingId=null, pipewireSerial=null)"));
    }
}

TEST_F(PortalClient, ASessionClosesOnceWhoeverEndsIt)
{
    // The client closes it: twice, and by its destructor.
    {
        Conversation conversation(false);
        conversation.screenCast.createSession();
        ASSERT_TRUE(testkit::waitUntil([&] { return conversation.session != nullptr; }));
        // The path is copied now because the session object is gone by the time the portal's count
        // is checked.
        const QString path = conversation.session->handle().path();
        int closedCount = 0;
        QObject::connect(conversation.session.get(), &DesktopPortalSession::closed, [&] { ++closedCount; });
        conversation.session->close();
        EXPECT_FALSE(conversation.session->isValid());
        conversation.session->close();
        conversation.session.reset();
        // Close travels over the bus, so the test waits for the first one and then a little
        // longer, which gives a second one from close() or the destructor time to show up.
        ASSERT_TRUE(testkit::waitUntil([&] { return portal->closeCount(path) >= 1; }));
        testkit::processEventsFor(50);
        EXPECT_EQ(portal->closeCount(path), 1);
        EXPECT_EQ(closedCount, 1);
    }
    // The portal ends it: closed() once, the session stays valid, and its release sends
    // no Close for a session the portal already ended.
    {
        Conversation conversation(false);
        conversation.screenCast.createSession();
        ASSERT_TRUE(testkit::waitUntil([&] { return conversation.session != nullptr; }));
        const QString path = conversation.session->handle().path();
        int closedCount = 0;
        QObject::connect(conversation.session.get(), &DesktopPortalSession::closed, [&] { ++closedCount; });
        ASSERT_TRUE(portal->emitSessionClosed(path));
        ASSERT_TRUE(testkit::waitUntil([&] { return closedCount == 1; }));
        EXPECT_TRUE(conversation.session->isValid());
        conversation.session.reset();
        // A Close that must not come gives nothing to wait for, so the events simply run for a
        // fixed time.
        testkit::processEventsFor(100);
        EXPECT_EQ(closedCount, 1);
        EXPECT_EQ(portal->closeCount(path), 0);
    }
}
