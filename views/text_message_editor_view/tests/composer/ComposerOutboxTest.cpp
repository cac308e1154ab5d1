// What the user types reaches the server whole and in order however fast the keys come,
// also around the server's answers; edits, files and messages written while offline go
// out the same way, and the author never counts them as unread.
#include "../fixtures/ComposerFixture.h"

#include "AttachmentEngine.h"
#include "EngineEvents.h"
#include "EntityAccents.h"
#include "UnreadTextMessagesSummary.h"
#include "core/NetworkMessage.h"
#include "core/NetworkMessageType.h"
#include "impl/TextMessageOutbox.h"
#include "widgets/label/MLabel.h"

#include "RequestWatcher.h"

#include "testkit/ClientProfile.h"
#include "testkit/KeyTyping.h"
#include "testkit/ManualGreenTimerClock.h"

#include <QFile>
#include <QTemporaryDir>

namespace composer_test {

namespace {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

class ComposerOutboxTest : public ComposerFixture
{
protected:
    void SetUp() override
    {
        ComposerFixture::SetUp();
        if (HasFatalFailure())
            return;
        aliceId = alice->model()->myUserId();
        // What bob's client stores of alice's new messages in "Design", in arrival order.
        QObject::connect(bob->engine(), &Engine::engineEvent, host, [this](const EngineEvent &event) {
            if (event.type() != EngineEventType::TextMessagesCreated)
                return;
            for (const TextMessage &message : static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages()) {
                if (message.userId() == aliceId && message.roomId() == design)
                    received.append(message);
            }
        });
        QObject::connect(bob->engine(), &Engine::engineEvent, host, [this](const EngineEvent &event) {
            if (event.type() != EngineEventType::TextMessagesUpdated)
                return;
            for (const TextMessage &message : static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages())
                updated.append(message.text());
        });
        // The server's answers to alice's new messages, refusals included.
        QObject::connect(alice->network(), &Network::networkMessage, host, [this](const NetworkMessage &message) {
            if (message.type() == NetworkMessageType::CreateTextMessageResponse)
                ++createAnswers;
        });
    }

    // The texts one per line, as a failure shows them.
    std::string receivedTexts() const
    {
        QStringList texts;
        for (const TextMessage &message : received)
            texts.append(message.text());
        return texts.join(QLatin1Char('\n')).toStdString();
    }

    static std::string lines(const QStringList &texts) { return texts.join(QLatin1Char('\n')).toStdString(); }

    bool waitForReceived(qsizetype count) { return testkit::waitUntil([&] { return received.size() >= count; }, 120000); }

    int createRequestsAtServer() { return s_server->receivedMessageCount(NetworkMessageType::CreateTextMessageRequest); }

    qint64 aliceId = -1;
    QList<TextMessage> received;
    QStringList updated;
    int createAnswers = 0;
};

TEST_F(ComposerOutboxTest, AFastBurstArrivesWholeAndInOrder)
{
    // Keys as a pasting tool sends them, all queued before the program handles the first,
    // or message by message with the answers of the server coming in between; the same
    // text twice in a row is two messages.
    struct Case
    {
        const char *name;
        bool isEventLoopBetweenMessages;
    };
    const Case cases[] = {{"all at once", false}, {"answers in between", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
        QStringList texts;
        for (int i = 1; i <= 40; ++i)
            texts.append(QStringLiteral("burst %1 %2").arg(QLatin1String(c.name)).arg(i, 3, 10, QLatin1Char('0')));
        texts.insert(20, QStringLiteral("ok"));
        texts.insert(20, QStringLiteral("ok"));
        const int requestsBefore = createRequestsAtServer();
        for (const QString &text : texts) {
            testkit::postTyping(textEdit(composer), text + QLatin1Char('\n'));
            if (c.isEventLoopBetweenMessages)
                QCoreApplication::processEvents();
        }
        ASSERT_TRUE(waitForReceived(texts.size())) << receivedTexts();
        EXPECT_EQ(receivedTexts(), lines(texts));
        // One request per Enter, nothing left over.
        post(*alice, design, QStringLiteral("marker after %1").arg(QLatin1String(c.name)));
        EXPECT_EQ(createRequestsAtServer(), requestsBefore + texts.size() + 1);
        EXPECT_TRUE(composer->editor()->text().isEmpty());
        delete composer;
    }
}

TEST_F(ComposerOutboxTest, KeysTypedBeforeTheAnswerStayForTheNextMessage)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    type(composer, QStringLiteral("first"));
    press(composer, Qt::Key_Return);
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    type(composer, QStringLiteral("sec"));
    // The answer to the first message arrives while the second is half typed.
    ASSERT_TRUE(testkit::waitUntil([&] { return createAnswers == 1; }));
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("sec"));
    type(composer, QStringLiteral("ond"));
    press(composer, Qt::Key_Return);
    ASSERT_TRUE(waitForReceived(2));
    EXPECT_EQ(receivedTexts(), lines({"first", "second"}));
}

TEST_F(ComposerOutboxTest, ASecondEnterBeforeTheAnswerSendsOnlyTheNewText)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    s_server->holdServerThread();
    type(composer, QStringLiteral("one"));
    press(composer, Qt::Key_Return);
    type(composer, QStringLiteral("two"));
    press(composer, Qt::Key_Return);
    // A press on an empty composer sends nothing.
    press(composer, Qt::Key_Return);
    EXPECT_EQ(composer->outbox()->outgoing().size(), 2);
    s_server->releaseServerThread();
    ASSERT_TRUE(waitForReceived(2));
    ASSERT_TRUE(testkit::waitUntil([&] { return composer->outbox()->outgoing().isEmpty(); }));
    EXPECT_EQ(receivedTexts(), lines({"one", "two"}));
    EXPECT_TRUE(composer->editor()->text().isEmpty());
}

TEST_F(ComposerOutboxTest, AnEditLeavesTheComposerAtOnceAndWhatIsTypedNextStays)
{
    const qint64 id = post(*alice, design, QStringLiteral("before"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(id);
    ASSERT_TRUE(EntityAccents::instance(alice->viewContext())->isTextMessageEditing(id));
    typeAtEnd(composer, QStringLiteral(" and after"));
    s_server->holdServerThread();
    press(composer, Qt::Key_Return);
    // Writing a new message again, before the server has answered.
    EXPECT_EQ(composer->editingTextMessageId(), -1);
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Send"));
    EXPECT_FALSE(EntityAccents::instance(alice->viewContext())->isTextMessageEditing(id));
    type(composer, QStringLiteral("next one"));
    s_server->releaseServerThread();
    ASSERT_TRUE(testkit::waitUntil([&] { return updated.contains(QStringLiteral("before and after")); }));
    ASSERT_TRUE(testkit::waitUntil([&] { return composer->outbox()->outgoing().isEmpty(); }));
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("next one"));
    EXPECT_EQ(composer->editingTextMessageId(), -1);
}

TEST_F(ComposerOutboxTest, LeavingRightAfterSendingStillUploadsTheFilesAndLeavesNoDraft)
{
    const QString path = writeFile(QStringLiteral("notes.txt"), "the notes");

    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->addFilesToAttach({path});
    type(composer, QStringLiteral("with notes"));
    s_server->holdServerThread();
    press(composer, Qt::Key_Return);
    delete composer; // the room is left before the server has answered
    s_server->releaseServerThread();

    ASSERT_TRUE(waitForReceived(1));
    EXPECT_EQ(received.first().text(), QStringLiteral("with notes"));
    EXPECT_TRUE(testkit::waitUntil(
        [&] {
            return bob->engine()->attachmentEngine()->attachmentsByTextMessageId(received.first().textMessageId()).size()
                == 1;
        },
        120000));
    // Coming back finds an empty composer: the message was sent, not left behind.
    TextMessageEditorViewImpl *again = makeComposer(*alice, design);
    EXPECT_TRUE(again->editor()->text().isEmpty());
    EXPECT_TRUE(again->attachmentList()->isEmpty());
}

TEST_F(ComposerOutboxTest, MessagesWrittenOfflineWaitVisiblyAndNeverCountAsTheAuthorsUnread)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    type(composer, QStringLiteral("online"));
    press(composer, Qt::Key_Return);
    ASSERT_TRUE(waitForReceived(1));
    EXPECT_FALSE(composer->waitingLabel()->isVisibleTo(composer));

    ASSERT_TRUE(alice->logout());
    // The server answers nothing: the login that sending starts cannot end.
    s_server->holdServerThread();
    type(composer, QStringLiteral("offline one"));
    press(composer, Qt::Key_Return);
    type(composer, QStringLiteral("offline <two>"));
    press(composer, Qt::Key_Return);
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    EXPECT_FALSE(alice->network()->isLoggedIn());
    EXPECT_TRUE(composer->waitingLabel()->isVisibleTo(composer));
    EXPECT_EQ(composer->waitingLabel()->text(), QStringLiteral("Messages waiting for the connection: 2"));
    EXPECT_EQ(composer->waitingLabel()->toolTip(),
              QStringLiteral("Sent as soon as the connection returns:<br>offline one<br>offline &lt;two&gt;"));
    s_server->releaseServerThread();

    ASSERT_TRUE(waitForReceived(3));
    EXPECT_EQ(receivedTexts(), lines({"online", "offline one", "offline <two>"}));
    EXPECT_TRUE(testkit::waitUntil([&] { return !composer->waitingLabel()->isVisibleTo(composer); }));

    // Alice's own messages are read by her, at her client, and at a client of hers that
    // starts afresh; bob has not read them.
    FlatSet<qint64> ids;
    for (const TextMessage &message : received)
        ids.insert(message.textMessageId());
    const auto unreadIn = [&](testkit::ClientProfile &client, qint64 userId) {
        return FlatSet<qint64>::intersect(
            client.engine()->textMessageEngine()->unreadTextMessagesSummaryByUserId(userId).unreadTextMessageIdsByRoomId(
                design),
            ids);
    };
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return ids.size() == 3 && !stored(*alice, received.last().textMessageId()).isNull(); }));
    EXPECT_TRUE(unreadIn(*alice, aliceId).isEmpty());
    EXPECT_EQ(unreadIn(*bob, bob->model()->myUserId()), ids);
    testkit::ClientProfile afresh(*s_server, QStringLiteral("alice"));
    ASSERT_TRUE(afresh.loginAndWaitForFirstSync());
    ASSERT_FALSE(stored(afresh, received.last().textMessageId()).isNull());
    EXPECT_TRUE(unreadIn(afresh, aliceId).isEmpty());
}

// The green timers, the request watchers' time-out among them, run on the test's clock.
class ComposerNoAnswerTest : public ComposerOutboxTest
{
protected:
    void beforeProfiles() override { clock = std::make_unique<testkit::ManualGreenTimerClock>(); }

    void TearDown() override
    {
        ComposerOutboxTest::TearDown();
        clock.reset();
    }

    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
};

TEST_F(ComposerNoAnswerTest, AMessageTheServerNeverAnswersComesBackWithItsReply)
{
    const qint64 question = post(*bob, design, QStringLiteral("asked"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->quoteTextMessage(question);
    type(composer, QStringLiteral("unanswered"));
    s_server->holdServerThread();
    press(composer, Qt::Key_Return);
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    EXPECT_FALSE(composer->quoteWidget()->hasQuote());
    type(composer, QStringLiteral("later"));
    clock->advance(RequestWatcher::ResponseTimeoutMs);
    EXPECT_TRUE(testkit::waitUntil([&] { return composer->outbox()->outgoing().isEmpty(); }));
    EXPECT_EQ(composer->editor()->text().toStdString(), "unanswered\nlater");
    EXPECT_EQ(composer->quoteWidget()->quoteMessageId(), question);
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Reply"));
    s_server->releaseServerThread();
}

} // namespace

} // namespace composer_test
