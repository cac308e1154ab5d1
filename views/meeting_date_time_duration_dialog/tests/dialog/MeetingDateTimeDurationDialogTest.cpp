/*
 * Tests the dialog in both modes. The message mode tests run against a test server with two
 * logged-in clients: bob posts, changes and deletes messages, while alice opens the dialog on her
 * synchronised copy. What the dialog sends is checked through the server's request count and
 * through bob's copy. The value mode test at the end needs neither server nor clients.
 */
#include "MeetingDateTimeDurationDialog.h"

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/date_time/DateTimeDurationWidget.h"

#include "testkit/ClientProfile.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace client_server_protocol;

// In milliseconds, the unit of both DateTimeDuration values; half an hour is 1,800,000.
const qint64 Hour = 3600 * 1000;
// 1 March 2030 09:00 UTC, half an hour.
const DateTimeDuration Standup(1'898'586'000'000, Hour / 2);

// Gives -1 when no room has the name, which SetUp catches by requiring an id above 0.
qint64 roomIdByName(Engine *engine, const QString &name)
{
    for (const Room &room : engine->roomEngine()->allRooms()) {
        if (room.roomName() == name)
            return room.roomId();
    }
    return -1;
}

// Alice edits; bob, the author of the messages, changes and deletes them elsewhere.
class MeetingDateTimeDurationDialogTest : public testkit::ConfigFixture
{
protected:
    // One server serves the whole suite, so messages and request counts carry over from test to
    // test. That is why the tests compare counts with a value taken beforehand.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        // Alice gets the view profile, because the dialog needs a view context; bob only needs an
        // engine and a network.
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        bob = std::make_unique<testkit::ClientProfile>(*s_server, QStringLiteral("bob"));
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        ASSERT_TRUE(bob->loginAndWaitForFirstSync());
        design = roomIdByName(alice->engine(), QStringLiteral("Design"));
        ASSERT_GT(design, 0);
    }

    void TearDown() override
    {
        // The clients go before the base class teardown, since alice was built on its config.
        bob.reset();
        alice.reset();
        ConfigFixture::TearDown();
    }

    // Bob posts a message; its id once alice holds it.
    qint64 post(const QString &text, TextMessageType type, const DateTimeDuration &value)
    {
        TextMessageProperties properties;
        properties.setDateTimeDuration(value);
        bob->network()->sendSystemTriggeredRequest(CreateTextMessageRequest(Request::nextRequestId(), design, 0, type,
                                                                            TextMarkupType::TextPlain, text,
                                                                            properties.toByteArray()));
        qint64 id = -1;
        testkit::waitUntil([&] {
            // Recognises the message by its text as the last one in the room. Each test therefore
            // needs a text of its own, or a message left by an earlier test could match at once.
            const TextMessage last = alice->engine()->textMessageEngine()->lastTopLevelTextMessageInRoom(design);
            id = last.text() == text ? last.textMessageId() : -1;
            return id > 0;
        });
        // Still -1 if the message did not arrive before the wait ran out.
        return id;
    }

    // Reads the given client's local copy, so a value seen here has already been synchronised to
    // that client.
    DateTimeDuration storedAt(testkit::ClientProfile &client, qint64 textMessageId) const
    {
        return client.engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId).properties()
            .dateTimeDuration();
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ClientProfile> bob;
    qint64 design = -1;
};

testkit::ServerFixture *MeetingDateTimeDurationDialogTest::s_server = nullptr;

// Follows a change all the way: typed in alice's dialog, sent as one request, stored by the server
// and received by bob.
TEST_F(MeetingDateTimeDurationDialogTest, ApplySendsTheNewTimeToTheServerAndCloses)
{
    const qint64 meeting = post(QStringLiteral("standup"), TextMessageType::Meeting, Standup);
    ASSERT_GT(meeting, 0);
    const int before = s_server->receivedMessageCount(NetworkMessageType::SetMeetingDateTimeDurationRequest);
    // The dialog deletes itself, and QPointer turns null when that happens, which is how the tests
    // notice the closing.
    QPointer<MeetingDateTimeDurationDialog> dialog =
        new MeetingDateTimeDurationDialog(alice->viewContext(), meeting, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Meeting time & Duration"));
    EXPECT_EQ(dialog->currentDateTimeDuration(), Standup);
    EXPECT_EQ(dialog->newDateTimeDuration(), Standup);
    EXPECT_FALSE(dialog->revertButton()->isEnabled());
    EXPECT_TRUE(dialog->applyButton()->isEnabled());

    dialog->input()->setDuration(QTime(1, 15));
    EXPECT_TRUE(dialog->revertButton()->isEnabled());
    // Hour + Hour / 4 is 4,500,000 ms, the 1:15 typed above; the start stays the same.
    const DateTimeDuration moved(Standup.dateTimeUtcMillis(), Hour + Hour / 4);
    EXPECT_EQ(dialog->newDateTimeDuration(), moved);
    testkit::leftClick(dialog->applyButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    // The change reaches the other client through the server.
    ASSERT_TRUE(testkit::waitUntil([&] { return storedAt(*bob, meeting) == moved; }));
    EXPECT_EQ(s_server->receivedMessageCount(NetworkMessageType::SetMeetingDateTimeDurationRequest) - before, 1);
}

// Apply closes the dialog here too, but with inputs equal to the stored meeting it neither sends a
// request nor emits accepted.
TEST_F(MeetingDateTimeDurationDialogTest, ApplyWithoutAChangeSendsNothing)
{
    const qint64 meeting = post(QStringLiteral("review"), TextMessageType::Meeting, Standup);
    const int before = s_server->receivedMessageCount(NetworkMessageType::SetMeetingDateTimeDurationRequest);
    QPointer<MeetingDateTimeDurationDialog> dialog =
        new MeetingDateTimeDurationDialog(alice->viewContext(), meeting, nullptr);
    QSignalSpy accepted(dialog.data(), &MeetingDateTimeDurationDialog::accepted);
    testkit::leftClick(dialog->applyButton());
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    // Gives a request that should not exist time to reach the server before the count is compared.
    testkit::processEventsFor(100);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(s_server->receivedMessageCount(NetworkMessageType::SetMeetingDateTimeDurationRequest), before);
}

TEST_F(MeetingDateTimeDurationDialogTest, DeletingTheMessageOnAnotherClientClosesTheDialog)
{
    const qint64 meeting = post(QStringLiteral("retro"), TextMessageType::Meeting, Standup);
    const qint64 other = post(QStringLiteral("other"), TextMessageType::Meeting, Standup);
    QPointer<MeetingDateTimeDurationDialog> dialog =
        new MeetingDateTimeDurationDialog(alice->viewContext(), meeting, nullptr);

    // Another message going away changes nothing.
    bob->network()->sendSystemTriggeredRequest(DeleteTextMessageRequest(Request::nextRequestId(), other));
    // Waits for alice's own copy to lose the message, because the dialog only learns of deletions
    // through her engine.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return alice->engine()->textMessageEngine()->findTextMessageByTextMessageId(other).isNull(); }));
    // Lets a scheduled deletion run, so a dialog closed by mistake would show up in the next
    // check.
    testkit::processEventsFor(20);
    EXPECT_FALSE(dialog.isNull());

    bob->network()->sendSystemTriggeredRequest(DeleteTextMessageRequest(Request::nextRequestId(), meeting));
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

// A remote change moves the current value but not the inputs, and Revert then loads the remote
// value instead of the one the dialog opened with.
TEST_F(MeetingDateTimeDurationDialogTest, AChangeElsewhereKeepsTheInputsAndRevertBringsItIn)
{
    const qint64 meeting = post(QStringLiteral("planning"), TextMessageType::Meeting, Standup);
    QPointer<MeetingDateTimeDurationDialog> dialog =
        new MeetingDateTimeDurationDialog(alice->viewContext(), meeting, nullptr);
    dialog->input()->setDuration(QTime(2, 0));
    const DateTimeDuration typed = dialog->newDateTimeDuration();

    // Differs from the typed value in both start and duration, so the two cannot be mixed up
    // below.
    const DateTimeDuration elsewhere(Standup.dateTimeUtcMillis() + Hour, Hour);
    bob->network()->sendSystemTriggeredRequest(
        SetMeetingDateTimeDurationRequest(Request::nextRequestId(), meeting, elsewhere));
    // The current value comes from alice's model, so this turns true as soon as the change is
    // synchronised to her.
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog->currentDateTimeDuration() == elsewhere; }));
    testkit::processEventsFor(20);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->newDateTimeDuration(), typed);
    EXPECT_TRUE(dialog->revertButton()->isEnabled());
    testkit::leftClick(dialog->revertButton());
    EXPECT_EQ(dialog->newDateTimeDuration(), elsewhere);
    EXPECT_FALSE(dialog->revertButton()->isEnabled());
    // Revert does not close the dialog and it has no parent, so the test has to delete it.
    delete dialog;
}

// Opens the dialog on a regular message. The null value puts the inputs at time 0, and Apply stays
// disabled whatever is typed.
TEST_F(MeetingDateTimeDurationDialogTest, AMessageWithoutMeetingStartsAtTheEpochAndCannotBeApplied)
{
    const qint64 plain = post(QStringLiteral("plain"), TextMessageType::Regular, DateTimeDuration());
    const int before = s_server->receivedMessageCount(NetworkMessageType::SetMeetingDateTimeDurationRequest);
    QPointer<MeetingDateTimeDurationDialog> dialog =
        new MeetingDateTimeDurationDialog(alice->viewContext(), plain, nullptr);
    EXPECT_TRUE(dialog->currentDateTimeDuration().isNull());
    EXPECT_EQ(dialog->newDateTimeDuration().dateTimeUtcMillis(), 0);
    EXPECT_FALSE(dialog->applyButton()->isEnabled());
    EXPECT_TRUE(dialog->nowButton()->isEnabled());
    // Changing an input re-evaluates the buttons, which must not enable Apply here.
    dialog->input()->setDuration(QTime(0, 30));
    EXPECT_FALSE(dialog->applyButton()->isEnabled());
    // Clicking a disabled button does nothing, so the dialog stays open and the request count is
    // unchanged.
    dialog->applyButton()->click();
    testkit::processEventsFor(100);
    EXPECT_FALSE(dialog.isNull());
    EXPECT_EQ(s_server->receivedMessageCount(NetworkMessageType::SetMeetingDateTimeDurationRequest), before);

    // It stays open until an event about its message arrives.
    bob->network()->sendSystemTriggeredRequest(UpdateTextMessageRequest(
        Request::nextRequestId(), plain, TextMessageType::Regular, TextMarkupType::TextPlain,
        QStringLiteral("plain, edited"), TextMessageProperties().toByteArray()));
    // The edited message is still a regular one, so the update event finds no meeting value and
    // the dialog closes.
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

// Talks to the server through raw protocol clients, as the dialog itself would not send a change
// for a message without a meeting.
TEST_F(MeetingDateTimeDurationDialogTest, TheServerRefusesAMessageOfAnotherRoomAndAMessageWithoutMeeting)
{
    const qint64 meeting = post(QStringLiteral("design only"), TextMessageType::Meeting, Standup);
    const qint64 plain = post(QStringLiteral("not a meeting"), TextMessageType::Regular, DateTimeDuration());
    std::unique_ptr<testkit::ProtocolClient> carol = s_server->loggedInClient(QStringLiteral("carol"));
    // A second login for bob beside his profile, which lets the test read the response directly.
    std::unique_ptr<testkit::ProtocolClient> bobRaw = s_server->loggedInClient(QStringLiteral("bob"));
    ASSERT_TRUE(carol && bobRaw);
    struct Case
    {
        testkit::ProtocolClient *client;
        qint64 textMessageId;
        DateTimeDuration value;
        QString error;
    };
    // Carol gets the same wording as for an id that does not exist, so the answer does not tell
    // her that the message is there. Bob can see his plain message and is told that it is no
    // meeting.
    const Case cases[] = {
        {carol.get(), meeting, Standup, QStringLiteral("No text message %1.").arg(meeting)},
        {bobRaw.get(), plain, Standup, QStringLiteral("Text message %1 is no meeting.").arg(plain)},
        {bobRaw.get(), 987654321, Standup, QStringLiteral("No text message 987654321.")},
    };
    for (const Case &c : cases) {
        // Puts the expected error into a failure message to show which case failed.
        SCOPED_TRACE(c.error.toStdString());
        c.client->send(SetMeetingDateTimeDurationRequest(Request::nextRequestId(), c.textMessageId, c.value));
        const auto response = c.client->waitFor<SetMeetingDateTimeDurationResponse>();
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->error().errorText(), c.error);
    }
    EXPECT_EQ(storedAt(*bob, meeting), Standup);
}

// In value mode Apply emits accepted even when nothing was changed, unlike message mode, where an
// unchanged value is dropped.
TEST(MeetingDateTimeDurationDialogValueTest, ApplyAcceptsEvenUnchangedAndNowKeepsTheDuration)
{
    QPointer<MeetingDateTimeDurationDialog> dialog = new MeetingDateTimeDurationDialog(Standup, nullptr);
    EXPECT_EQ(dialog->currentDateTimeDuration(), Standup);
    EXPECT_EQ(dialog->newDateTimeDuration(), Standup);
    EXPECT_TRUE(dialog->applyButton()->isEnabled());

    testkit::leftClick(dialog->nowButton());
    const DateTimeDuration now = dialog->newDateTimeDuration();
    EXPECT_EQ(now.durationMillis(), Standup.durationMillis());
    // Now cuts the time to the full minute, so no seconds or milliseconds remain.
    EXPECT_EQ(now.dateTimeUtcMillis() % 60000, 0);
    // The cut alone can put the value almost a minute back; the second minute leaves room for a
    // slow run.
    EXPECT_LE(qAbs(now.dateTimeUtcMillis() - QDateTime::currentMSecsSinceEpoch()), 2 * 60000);
    EXPECT_TRUE(dialog->revertButton()->isEnabled());
    testkit::leftClick(dialog->revertButton());
    EXPECT_EQ(dialog->newDateTimeDuration(), Standup);

    int accepted = 0;
    // Filled inside the signal handler to show that the inputs can still be read while accepted is
    // being emitted, although deletion is already scheduled.
    DateTimeDuration readDuringSignal;
    QObject::connect(dialog.data(), &MeetingDateTimeDurationDialog::accepted, [&] {
        ++accepted;
        readDuringSignal = dialog->newDateTimeDuration();
    });
    testkit::leftClick(dialog->applyButton());
    // The signal arrives during the click, so it is counted before the event loop deletes the
    // dialog.
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(readDuringSignal, Standup);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

} // namespace
