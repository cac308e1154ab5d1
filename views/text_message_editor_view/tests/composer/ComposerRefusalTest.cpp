/*
 * Checks that a message the server turns down comes back to the composer with its text and files.
 * Each test logs carol in first to learn the id of the Operations room, then types and presses
 * Return as alice and waits for the server's answer. The second test also holds the server thread,
 * so that the refusal arrives only after more text was typed or the composer was deleted.
 */
#include "../fixtures/ComposerFixture.h"

#include "RequestWatcher.h"
#include "impl/SendTextMessageButton.h"
#include "SelectTextMessagePriorityButton.h"
#include "impl/CancelableQuoteWidget.h"
#include "AttachmentPreviewListWidget.h"
#include "impl/ToolBar.h"
#include "core/NetworkMessage.h"
#include "core/NetworkMessageType.h"
#include "core/Response.h"

#include <QFile>
#include <QTemporaryDir>

namespace composer_test {

namespace {

// Alice writes into a room she is not a member of ("Operations"): the server refuses.
class ComposerRefusalTest : public ComposerFixture
{
protected:
    bool isBobWanted() const override { return false; }
};

TEST_F(ComposerRefusalTest, ARefusedMessageKeepsTextReplyChoicesAndFiles)
{
    // Carol is here only to look the room up by name; alice's own room engine doesn't know it, as
    // the check below makes sure.
    testkit::ClientProfile carol(*s_server, QStringLiteral("carol"));
    ASSERT_TRUE(carol.loginAndWaitForFirstSync());
    const qint64 operations = roomIdByName(carol, "Operations");
    ASSERT_GT(operations, 0);
    ASSERT_TRUE(alice->engine()->roomEngine()->findRoomByRoomId(operations).isNull());

    const QString path = writeFile(QStringLiteral("report.txt"), "numbers");

    TextMessageEditorViewImpl *composer = makeComposer(*alice, operations);
    composer->toolBar()->priorityButton()->setTextMessagePriority(TextMessagePriority::Critical);
    composer->addFilesToAttach({path});
    type(composer, QStringLiteral("Let me in"));

    bool isRefused = false;
    // Connected before the key press, because a watcher created earlier than the connection would
    // go unnoticed.
    QObject::connect(alice->network(), &Network::requestWatcherCreated, composer, [&](RequestWatcher *watcher) {
        QObject::connect(watcher, &RequestWatcher::response, composer,
                         [&](const client_server_protocol::Response &response) {
                             isRefused = response.error().hasError();
                         });
    });
    press(composer, Qt::Key_Return);
    ASSERT_TRUE(testkit::waitUntil([&] { return isRefused; }));
    // The lambda above may run before the composer has handled the same response, so events get a
    // little more time before the state is compared.
    testkit::processEventsFor(50);

    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Let me in"));
    EXPECT_EQ(composer->toolBar()->textMessagePriority(), TextMessagePriority::Critical);
    EXPECT_EQ(composer->attachmentList()->attachmentFiles(), QList<QString>({path}));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(composer->sendButton()->isEnabled());
}

TEST_F(ComposerRefusalTest, WhatComesBackGoesInFrontOfWhatWasTypedSince)
{
    testkit::ClientProfile carol(*s_server, QStringLiteral("carol"));
    ASSERT_TRUE(carol.loginAndWaitForFirstSync());
    const qint64 operations = roomIdByName(carol, "Operations");
    ASSERT_GT(operations, 0);
    // Counts the answers of the whole test. The connection hangs on host and not on a composer, so
    // it survives the case that deletes its composer.
    int answers = 0;
    QObject::connect(alice->network(), &Network::networkMessage, host,
                     [&](const client_server_protocol::NetworkMessage &message) {
                         if (message.type() == client_server_protocol::NetworkMessageType::CreateTextMessageResponse)
                             ++answers;
                     });

    struct Case
    {
        const char *name;
        QStringList sent;
        QString typedSince;
        bool isComposerClosedMeanwhile;
        QString expected;
    };
    // Returned messages are joined by line breaks in the order they were sent, and the newer text
    // follows: r1 and r2 with "typed" give "r1\nr2\ntyped". With nothing typed since, no line
    // break is left at the end.
    const Case cases[] = {
        {"typed on", {"one"}, "tw", false, "one\ntw"},
        {"two came back", {"r1", "r2"}, "typed", false, "r1\nr2\ntyped"},
        {"nothing typed since", {"a", "b"}, "", false, "a\nb"},
        {"composer closed meanwhile", {"gone"}, "draft", true, "gone\ndraft"},
    };
    int caseIndex = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QStringLiteral("file%1.txt").arg(caseIndex++));

        TextMessageEditorViewImpl *composer = makeComposer(*alice, operations);
        const int answersBefore = answers;
        // As long as the server is held no refusal can come in, so all the sending and typing
        // below is done before the first answer.
        s_server->holdServerThread();
        for (const QString &text : c.sent) {
            // Only the first message carries the file, so a single path is expected back even when
            // two messages return.
            if (text == c.sent.first())
                composer->addFilesToAttach({path});
            type(composer, text);
            press(composer, Qt::Key_Return);
            EXPECT_TRUE(composer->editor()->text().isEmpty());
        }
        type(composer, c.typedSince);
        if (c.isComposerClosedMeanwhile) {
            // The refused text and the draft then have no composer to go to; the next one made for
            // the same room must show both.
            delete composer;
            composer = nullptr;
        }
        s_server->releaseServerThread();
        // One answer is due for each message sent. In the second case answersBefore is 1 and two
        // messages went out, so the wait ends at 3.
        ASSERT_TRUE(testkit::waitUntil([&] { return answers == answersBefore + c.sent.size(); }));
        testkit::processEventsFor(50);
        if (!composer)
            composer = makeComposer(*alice, operations);
        EXPECT_EQ(composer->editor()->text().toStdString(), c.expected.toStdString());
        EXPECT_EQ(composer->attachmentList()->attachmentFiles(), QList<QString>({path}));
        EXPECT_TRUE(QFile::exists(path));
        if (!c.typedSince.isEmpty() && !c.isComposerClosedMeanwhile) {
            // The cursor stayed in what the user was typing.
            type(composer, QStringLiteral("!"));
            EXPECT_EQ(composer->editor()->text().toStdString(), (c.expected + QLatin1Char('!')).toStdString());
        }
        // Text left behind would turn up in the next composer for this room, as the closed
        // composer's draft does, and spoil the following case.
        composer->attachmentList()->clear();
        composer->editor()->clear();
        delete composer;
    }
}

} // namespace

} // namespace composer_test
