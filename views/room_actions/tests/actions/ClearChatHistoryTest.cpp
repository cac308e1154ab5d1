/*
 * Checks the clearing of a room's history from the options in the confirmation box down to the
 * server's table and two users' local copies. Some tests build the box directly and read the
 * request it would send; others trigger the room's action and confirm. Alice may clear the shared
 * room Design, Bob may not. Effects arrive through the event loop, so expected ones are awaited
 * with eventually, and unwanted ones are ruled out after letting events run for a while.
 */
#include "testkit/ViewProfilesFixture.h"

#include "RoomActions.h"
#include "impl/clear_chat_history/ClearChatHistoryConfirmationBox.h"
#include "impl/clear_chat_history/ClearChatHistoryOptionsWidget.h"

#include "EngineEvent.h"
#include "EngineEvents.h"
#include "InteractiveAction.h"
#include "InteractiveConfirmationBox.h"
#include "Model.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "core/Request.h"
#include "internationalization/Tr.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "widgets/button/MAction.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>

#include <limits>

namespace {

namespace csp = client_server_protocol;
using room_actions_impl::ClearChatHistoryConfirmationBox;
using room_actions_impl::ClearChatHistoryOptionsWidget;

// One day in milliseconds: 24 * 60 * 60 * 1000.
constexpr qint64 Day = 86'400'000;

// Renders the HTML and returns what a reader would see: tags vanish and entities are decoded, so
// "&lt;b&gt;" comes back as "<b>".
QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

class ClearChatHistoryTest : public testkit::ViewProfilesFixture
{
protected:
    // A top-level message (or a comment) that alice writes into Design at the server's
    // present time.
    qint64 write(testkit::ProtocolClient &client, qint64 roomId, const QString &text, qint64 parentId = 0)
    {
        // A parentId of 0 makes a top-level message; another value makes a comment on that
        // message.
        client.send(csp::CreateTextMessageRequest(csp::Request::nextRequestId(), roomId, parentId,
                                                  TextMessageType::Regular, TextMarkupType::TextPlain, text,
                                                  QByteArray()));
        const auto response = client.waitFor<csp::CreateTextMessageResponse>();
        // A failed expectation does not end the test here, so a missing response yields -1 rather
        // than a null dereference.
        EXPECT_TRUE(response && !response->error().hasError());
        return response ? response->createdTextMessageId() : -1;
    }

    bool holds(const QString &user, qint64 textMessageId)
    {
        // Looks in the user's local engine, not on the server, so the result lags until that
        // profile has synchronised.
        return !profile(user)->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId).isNull();
    }

    // The server's clock at the clients' present minus the age.
    void setServerTimeToAgo(qint64 age)
    {
        // advance takes a difference, so the clock's present reading is subtracted from the
        // target. With the clock 200 days back, an age of 10 days moves it forward by 190 days.
        server->clock().advance(QDateTime::currentMSecsSinceEpoch() - age - server->clock().nowUtcInMillis());
    }
};

TEST_F(ClearChatHistoryTest, TheAgeChosenBecomesTheRequestsAgeInMilliseconds)
{
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    // Built without a permission watcher and not shown: the test only reads the request, so it
    // deletes the box itself at the end.
    auto *box = new ClearChatHistoryConfirmationBox(design, nullptr, context(QStringLiteral("alice")));
    ClearChatHistoryOptionsWidget *options = box->optionsWidget();
    EXPECT_TRUE(options->allMessagesBox()->isChecked());
    EXPECT_EQ(options->allMessagesBox()->text(), QStringLiteral("Delete all messages"));
    // The day count already stands at 180, but with all messages ticked it is disabled and the
    // request's age stays 0.
    EXPECT_EQ(options->daysBox()->value(), 180);
    EXPECT_EQ(options->daysBox()->maximum(), std::numeric_limits<int>::max());
    EXPECT_FALSE(options->daysBox()->isEnabled());
    EXPECT_EQ(box->currentRequest().roomId(), design);
    EXPECT_EQ(box->currentRequest().olderThanInMillis(), 0);

    struct Case
    {
        bool allMessages;
        int days;
        qint64 age;
    };
    // The ages need 64 bits: 180 days are 15,552,000,000 ms, beyond a 32-bit int, and the largest
    // day count must not overflow either. Zero days and "all messages" both give age 0, and in the
    // last row the 30 days are ignored.
    const Case cases[] = {
        {false, 180, 15'552'000'000},
        {false, 0, 0},
        {false, 1, Day},
        {false, std::numeric_limits<int>::max(), 185'542'587'100'800'000},
        {true, 30, 0},
    };
    int previousId = box->currentRequest().requestId();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days);
        options->allMessagesBox()->setChecked(c.allMessages);
        options->daysBox()->setValue(c.days);
        EXPECT_EQ(box->currentRequest().olderThanInMillis(), c.age);
        // A changed choice must come with a new request id, so the id is compared with the one
        // read after the previous case.
        EXPECT_NE(box->currentRequest().requestId(), previousId);
        previousId = box->currentRequest().requestId();
        // The days and their labels are disabled while all messages go.
        for (QWidget *child : options->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child != options->allMessagesBox())
                EXPECT_EQ(child->isEnabled(), !c.allMessages);
        }
    }
    delete box;
}

// English puts text on both sides of the number, Turkish only after it. The labels are compared as
// a list, so an empty leading label would fail as well.
TEST_F(ClearChatHistoryTest, TurkishLeavesTheLeadingLabelOut)
{
    struct Case
    {
        Tr::LanguageId language;
        QStringList labels;
    };
    const Case cases[] = {
        {Tr::English, {QStringLiteral("Delete messages older than"), QStringLiteral("days")}},
        {Tr::Turkish, {QStringLiteral("gün")}},
    };
    for (const Case &c : cases) {
        Tr::setDisplayLanguage(c.language);
        // Built anew after the language is set, so its texts are made in the language of the case.
        ClearChatHistoryOptionsWidget options(nullptr);
        QStringList labels;
        for (const MLabel *label : options.findChildren<MLabel *>(Qt::FindDirectChildrenOnly))
            labels.append(label->text());
        EXPECT_EQ(labels, c.labels);
    }
    // The display language is shared by the whole process, so it is set back for the tests that
    // follow.
    Tr::setDisplayLanguage(Tr::English);
}

TEST_F(ClearChatHistoryTest, TheBoxNamesTheRoomLiterallyAndWaitsForPermissionAndTick)
{
    auto alice = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(alice);
    // Holds a bare ampersand, tags and a ready-made entity. Escaping turns "&amp;" into
    // "&amp;amp;", which renders as "&amp;" again; unescaped, it would shrink to "&".
    const QString name = QStringLiteral("Q&A <b>team</b> &amp; co");
    alice->send(csp::CreatePublicRoomRequest(csp::Request::nextRequestId(), name));
    ASSERT_TRUE(alice->waitFor<csp::CreatePublicRoomResponse>());
    // The response goes to the separate client; the room's id is looked up through the profile,
    // which learns of the room later.
    ASSERT_TRUE(eventually([&] { return roomId(QStringLiteral("alice"), name) > 0; }));
    const qint64 room = roomId(QStringLiteral("alice"), name);

    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    QAction *action = RoomActions::instance(room, context(QStringLiteral("alice")))->clearChatHistoryAction();
    testkit::processEventsFor(1);
    ASSERT_TRUE(action->isVisible());
    EXPECT_EQ(action->text(), QStringLiteral("Clear Chat History"));
    action->trigger();
    InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
    ASSERT_NE(box, nullptr);
    const QLabel *text = box->body()->textLabel();
    EXPECT_EQ(text->textFormat(), Qt::RichText);
    // Compares the rendered text, which would read the same without bold type; the markup is
    // therefore checked separately below.
    EXPECT_EQ(plainText(text->text()), QStringLiteral("Clearing chat history means that all messages and attachments "
                                                      "will be permanently deleted for all users in the ")
                                           + name + QStringLiteral(" room.\n\nAre you sure?"));
    EXPECT_TRUE(text->text().contains(QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b>")));
    EXPECT_TRUE(MAction::isDestructive(box->yesAction()));
    testkit::processEventsFor(1);
    // Permission alone is not enough: events have run, and Yes still waits for the tick.
    EXPECT_FALSE(box->yesAction()->isEnabled());
    box->body()->preConfirmationCheckBox()->setChecked(true);
    EXPECT_TRUE(box->yesAction()->isEnabled());
    // Deleted without confirming, so this room's history is not cleared.
    delete box;

    // Bob may not delete Design: the box's copy of his rule keeps Yes off, ticked or not.
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    auto *bobsAction = qobject_cast<InteractiveAction *>(
        RoomActions::instance(design, context(QStringLiteral("bob")))->clearChatHistoryAction());
    ASSERT_NE(bobsAction, nullptr);
    // Borrows the watcher from Bob's action, so the box judges by the same rule as the menu entry.
    auto *denied = new ClearChatHistoryConfirmationBox(design, bobsAction->permissionWatcher(),
                                                       context(QStringLiteral("bob")));
    denied->body()->preConfirmationCheckBox()->setChecked(true);
    // Gives the watcher time to report before Yes is read, so that a late change would be noticed.
    testkit::processEventsFor(1);
    EXPECT_FALSE(denied->yesAction()->isEnabled());
    delete denied;
}

TEST_F(ClearChatHistoryTest, ClearingByAgeReachesTheServerHereAtOnceAndTheOthersBySync)
{
    auto writer = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(writer);
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    // The server stamps messages with its own clock, so moving the clock before each write gives
    // them their age.
    setServerTimeToAgo(200 * Day);
    const qint64 old = write(*writer, design, QStringLiteral("old"));
    setServerTimeToAgo(10 * Day);
    const qint64 recent = write(*writer, design, QStringLiteral("recent"));
    // Only 10 days old itself, but attached to the old message: it shows that comments go with
    // their parent whatever their own age.
    const qint64 comment = write(*writer, design, QStringLiteral("comment on old"), old);
    setServerTimeToAgo(0);
    for (const char *user : {"alice", "bob"}) {
        // Both profiles must hold the three messages first; otherwise their absence later would
        // prove nothing.
        ASSERT_TRUE(eventually([&] {
            return holds(QString::fromLatin1(user), old) && holds(QString::fromLatin1(user), recent)
                && holds(QString::fromLatin1(user), comment);
        })) << user;
    }
    QList<qint64> clearedRooms;
    QObject::connect(profile(QStringLiteral("alice"))->engine(), &Engine::engineEvent, context(QStringLiteral("alice")),
                     [&](const EngineEvent &event) {
                         // The type is tested first because the cast below is unchecked.
                         if (event.type() == EngineEventType::ChatHistoryCleared)
                             clearedRooms.append(static_cast<const ChatHistoryClearedEngineEvent &>(event).roomId());
                     });

    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    RoomActions::instance(design, context(QStringLiteral("alice")))->clearChatHistoryAction()->trigger();
    auto *box = dynamic_cast<ClearChatHistoryConfirmationBox *>(driver.waitForConfirmationBox());
    ASSERT_NE(box, nullptr);
    box->optionsWidget()->allMessagesBox()->setChecked(false);
    // With a limit of 180 days the message of 200 days goes and the one of 10 days stays.
    box->optionsWidget()->daysBox()->setValue(180);
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));

    // Here the engine clears as soon as the server agreed; the other member follows by
    // synchronising.
    ASSERT_TRUE(eventually([&] { return clearedRooms == QList<qint64>{design}; }));
    // Read without waiting: once the event has come, alice's copy must already be cleared. Bob's
    // copy is awaited below.
    EXPECT_FALSE(holds(QStringLiteral("alice"), old));
    EXPECT_FALSE(holds(QStringLiteral("alice"), comment));
    EXPECT_TRUE(holds(QStringLiteral("alice"), recent));
    EXPECT_TRUE(eventually([&] { return !holds(QStringLiteral("bob"), old) && !holds(QStringLiteral("bob"), comment); }));
    EXPECT_TRUE(holds(QStringLiteral("bob"), recent));
    // Asks the database itself, so the rows must be gone and not merely hidden from the clients.
    EXPECT_TRUE(server->querySql(QStringLiteral("SELECT id FROM text_message WHERE id IN (%1, %2)").arg(old).arg(comment))
                    .isEmpty());
}

TEST_F(ClearChatHistoryTest, ARefusalLeavesTheLocalCopyAlone)
{
    const qint64 design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
    const qsizetype before = profile(QStringLiteral("bob"))->engine()->textMessageEngine()->textMessageIdToLastModifiedMap(design).size();
    // With no messages at the start, an unchanged count would say nothing about the refusal.
    ASSERT_GT(before, 0);
    bool isCleared = false;
    QObject::connect(profile(QStringLiteral("bob"))->engine(), &Engine::engineEvent, context(QStringLiteral("bob")),
                     [&](const EngineEvent &event) { isCleared |= event.type() == EngineEventType::ChatHistoryCleared; });

    // A box without Bob's rule lets him ask; the server says no.
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    auto *box = new ClearChatHistoryConfirmationBox(design, nullptr, context(QStringLiteral("bob")));
    context(QStringLiteral("bob"))->popup(box);
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
    EXPECT_EQ(driver.waitForResponseError(SyncTimeoutMs),
              QStringLiteral("The server returned the following error to your request:\n\n"
                             "Only a moderator of the room or an administrator may do this."));
    // Leaves time for a wrongly sent event to arrive before its absence is checked.
    testkit::processEventsFor(50);
    EXPECT_FALSE(isCleared);
    EXPECT_EQ(profile(QStringLiteral("bob"))->engine()->textMessageEngine()->textMessageIdToLastModifiedMap(design).size(), before);
}

} // namespace
