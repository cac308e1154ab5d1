// Main widgets of two profiles in one process, logged in to the in-process server: rooms
// opened through the view context show their room widgets in the scheme, and a message
// written in one profile's composer reaches the other profile's open room.

#include "MainWidget.h"
#include "NetworkFactory.h"
#include "impl/MainWidgetImpl.h"

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomWidget.h"
#include "TextMessageEditorView.h"
#include "TextMessageEngine.h"
#include "TextMessageWidget.h"
#include "UiSchemeWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "core/Request.h"
#include "room/DeleteRoomRequest.h"

#include "testkit/ProtocolClient.h"
#include "testkit/ShellFixture.h"

#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QThreadPool>

using namespace main_widget_impl;

namespace {

// Opens any number of main widgets side by side, each in its own top-level host, and offers
// lookups by room name, room id and message text. The lookups go through the view context and
// engine of the main widget passed in, so the same question can be put to either profile.
class RoomsTest : public testkit::ShellFixture
{
protected:
    void TearDown() override
    {
        // Destroying the hosts destroys the main widgets in them. Objects that were only scheduled
        // for deletion then go in the flush, all before the shell is taken down.
        hosts.clear();
        flushDeferredDeletes();
        // Pictures render on the global pool: let it finish before the application goes.
        QThreadPool::globalInstance()->waitForDone();
        ShellFixture::TearDown();
    }

    // The profile's main widget in a shown host of its own, logged in, with its rooms
    // synchronised and its scheme in place.
    MainWidgetImpl *openMainWidget(Profile *profile)
    {
        auto host = std::make_unique<QWidget>();
        host->resize(1000, 700);
        host->show();
        Network *network = NetworkFactory::createNetwork(profile, nullptr);
        auto *mainWidget = qobject_cast<MainWidgetImpl *>(MainWidget::createImpl(profile, network, appContext, host.get()));
        if (!mainWidget) {
            // Nothing else has taken charge of the parentless network on this path. The host goes
            // too, as it has not been moved into hosts yet.
            delete network;
            // The ASSERT macros need a function returning void, so failures are recorded here and
            // callers must check for null.
            ADD_FAILURE() << "no main widget";
            return nullptr;
        }
        mainWidget->resize(1000, 700);
        mainWidget->show();
        // From here the fixture keeps the host alive; left in the local pointer, it would take the
        // main widget with it on return.
        hosts.push_back(std::move(host));
        // The arrival of "General" serves as the sign that login and room synchronisation are
        // through.
        EXPECT_TRUE(testkit::waitUntil([&] { return roomId(mainWidget, QStringLiteral("General")) > 0; }, 30000));
        // Events run before the clock is moved, so that a debounce set off by the arriving rooms
        // is already under way.
        testkit::processEventsFor(20);
        clocks->advance(600); // past the debounce of the scheme choice
        EXPECT_TRUE(testkit::waitUntil([&] { return mainWidget->uiSchemeWidget() != nullptr; }));
        return mainWidget;
    }

    // Returns the first room of that name, or -1 when there is none, which is why callers test for
    // an id above 0.
    static qint64 roomId(MainWidgetImpl *mainWidget, const QString &name)
    {
        for (const Room &room : mainWidget->viewContext()->model()->engine()->roomEngine()->allRooms())
            if (room.roomName() == name)
                return room.roomId();
        return -1;
    }

    // The id of the room's message with this text in the profile's engine, or -1.
    static qint64 messageId(MainWidgetImpl *mainWidget, qint64 room, const QString &text)
    {
        TextMessageEngine *engine = mainWidget->viewContext()->model()->engine()->textMessageEngine();
        const DiscussionChart chart = engine->discussionChartByRoomId(room);
        const auto &ids = chart.textMessageIdToCreatedUtcMillisMap();
        // The map is keyed by message id, and the first match wins, so the texts searched for
        // should be unique within the room.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            if (engine->findTextMessageByTextMessageId(it.key()).text() == text)
                return it.key();
        return -1;
    }

    // Needs the scheme widget to exist, which openMainWidget() waits for.
    static QStackedWidget *stack(MainWidgetImpl *mainWidget)
    {
        return mainWidget->uiSchemeWidget()->findChild<QStackedWidget *>();
    }

    // Counts only the pages that are room widgets; other pages of the stack are passed over.
    static int roomWidgetCount(MainWidgetImpl *mainWidget)
    {
        int n = 0;
        for (int i = 0; i < stack(mainWidget)->count(); ++i)
            n += qobject_cast<RoomWidget *>(stack(mainWidget)->widget(i)) ? 1 : 0;
        return n;
    }

    // Only looks up and opens nothing: the result is null until the room has been shown.
    static RoomWidget *roomWidget(MainWidgetImpl *mainWidget, qint64 room)
    {
        return qobject_cast<RoomWidget *>(mainWidget->viewContext()->findRoomWidget(room));
    }

    // Visibility is judged relative to the room widget, so a message counts even if the room
    // itself is on a hidden page, but not if it is hidden within the room.
    static bool shows(RoomWidget *widget, qint64 textMessageId)
    {
        for (TextMessageWidget *message : widget->findChildren<TextMessageWidget *>())
            if (message->textMessageId() == textMessageId && message->isVisibleTo(widget))
                return true;
        return false;
    }

    // Types into the room's composer as the user does and presses Return.
    static void sendThroughComposer(RoomWidget *widget, const QString &text)
    {
        auto *composer = widget->findChild<TextMessageEditorView *>();
        ASSERT_NE(composer, nullptr);
        QTextEdit *edit = nullptr;
        // The composer may hold several text edits; only a visible one that accepts input can
        // stand for the user's typing.
        for (QTextEdit *candidate : composer->findChildren<QTextEdit *>())
            if (!candidate->isReadOnly() && candidate->isVisibleTo(composer))
                edit = candidate;
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::vector<std::unique_ptr<QWidget>> hosts;
};

TEST_F(RoomsTest, aMessageWrittenInOneProfilesRoomReachesTheOthersOpenRoom)
{
    MainWidgetImpl *alice = openMainWidget(createLoginProfile(QStringLiteral("alice"), QStringLiteral("alice")));
    MainWidgetImpl *bob = openMainWidget(createLoginProfile(QStringLiteral("bob"), QStringLiteral("bob")));
    ASSERT_TRUE(alice && bob);
    // Taken from Alice but used for Bob as well, since both profiles get their rooms from the same
    // server.
    const qint64 design = roomId(alice, QStringLiteral("Design"));
    ASSERT_GT(design, 0);
    EXPECT_EQ(roomWidget(alice, design), nullptr) << "nothing opened yet";
    // A stacked widget reports -1 when it has no current page.
    EXPECT_EQ(stack(alice)->currentIndex(), -1);

    alice->viewContext()->showRoom(design);
    RoomWidget *aliceRoom = roomWidget(alice, design);
    ASSERT_NE(aliceRoom, nullptr);
    EXPECT_EQ(aliceRoom->roomId(), design);
    EXPECT_EQ(stack(alice)->currentWidget(), aliceRoom);
    EXPECT_TRUE(aliceRoom->isVisible());
    EXPECT_EQ(MainWidgetUiConfig::getFrom(alice->viewContext()->profile()).m_currentRoomId, design);
    // The organisation's messages of the room.
    for (const QString &text : {QStringLiteral("First draft of the login screen attached tomorrow."),
                                QStringLiteral("Could we try a darker accent colour?")}) {
        qint64 id = -1;
        // The lambda stores the id while polling. The message has to be in the engine first, since
        // the next wait looks for its widget by that id.
        ASSERT_TRUE(testkit::waitUntil([&] { return (id = messageId(alice, design, text)) > 0; }, 20000));
        EXPECT_TRUE(testkit::waitUntil([&] { return shows(aliceRoom, id); }, 20000)) << text.toStdString();
    }

    bob->viewContext()->showRoom(design);
    RoomWidget *bobRoom = roomWidget(bob, design);
    ASSERT_NE(bobRoom, nullptr);
    EXPECT_NE(bobRoom, aliceRoom) << "each profile has its own";
    EXPECT_EQ(stack(bob)->currentWidget(), bobRoom);

    const QString text = QStringLiteral("Written in the composer for Bob");
    sendThroughComposer(aliceRoom, text);
    qint64 atBob = -1;
    // Searched in Bob's own engine, so a match proves that the message went through the server.
    ASSERT_TRUE(testkit::waitUntil([&] { return (atBob = messageId(bob, design, text)) > 0; }, 30000));
    EXPECT_TRUE(testkit::waitUntil([&] { return shows(bobRoom, atBob); }, 20000));
    // The id is looked up again on each poll, because nothing so far has waited for the message to
    // appear in Alice's engine.
    EXPECT_TRUE(testkit::waitUntil([&] { return shows(aliceRoom, messageId(alice, design, text)); }, 20000))
        << "and in the writer's own room";
}

TEST_F(RoomsTest, eachRoomKeepsOneWidgetAndADeletedRoomsWidgetGoes)
{
    MainWidgetImpl *bob = openMainWidget(createLoginProfile(QStringLiteral("rooms"), QStringLiteral("bob")));
    ASSERT_NE(bob, nullptr);
    const qint64 design = roomId(bob, QStringLiteral("Design"));
    const qint64 general = roomId(bob, QStringLiteral("General"));
    ASSERT_TRUE(design > 0 && general > 0);

    bob->viewContext()->showRoom(design);
    // Guarded pointers, so that the test can later tell which of the two widgets has been
    // destroyed.
    QPointer<RoomWidget> designWidget = roomWidget(bob, design);
    bob->viewContext()->showRoom(general);
    QPointer<RoomWidget> generalWidget = roomWidget(bob, general);
    bob->viewContext()->showRoom(design);
    ASSERT_FALSE(designWidget.isNull());
    ASSERT_FALSE(generalWidget.isNull());
    EXPECT_EQ(roomWidgetCount(bob), 2) << "opened again, not created again";
    EXPECT_EQ(roomWidget(bob, design), designWidget.data());
    EXPECT_EQ(stack(bob)->currentWidget(), designWidget.data());
    // The stored current room changes on later turns; the page stays.
    testkit::processEventsFor(50);
    EXPECT_EQ(stack(bob)->currentWidget(), designWidget.data());

    // A bare protocol client without a main widget, so Bob learns of the deletion only from the
    // server.
    std::unique_ptr<testkit::ProtocolClient> admin = server->loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(admin);
    admin->send(client_server_protocol::DeleteRoomRequest(client_server_protocol::Request::nextRequestId(), design));
    EXPECT_TRUE(testkit::waitUntil([&] { return designWidget.isNull(); }, 20000));
    EXPECT_EQ(roomWidget(bob, design), nullptr);
    EXPECT_EQ(roomWidgetCount(bob), 1);
    // The cast gives null both for an empty stack and for a page that is not a room, and either is
    // accepted.
    EXPECT_EQ(qobject_cast<RoomWidget *>(stack(bob)->currentWidget()), nullptr)
        << "no other room takes the deleted one's place";
    EXPECT_EQ(roomWidget(bob, general), generalWidget.data());
}

TEST_F(RoomsTest, theRoomLastShownIsShownAgainByTheNextMainWidget)
{
    Profile *profile = createLoginProfile(QStringLiteral("stored"), QStringLiteral("bob"));
    MainWidgetImpl *first = openMainWidget(profile);
    ASSERT_NE(first, nullptr);
    const qint64 general = roomId(first, QStringLiteral("General"));
    first->viewContext()->showRoom(general);
    ASSERT_NE(roomWidget(first, general), nullptr);
    // The first main widget must be gone completely before the second opens on the same profile;
    // what is left of it is the stored configuration.
    hosts.clear();
    flushDeferredDeletes();

    MainWidgetImpl *again = openMainWidget(profile);
    ASSERT_NE(again, nullptr);
    // showRoom() is not called on the second main widget, so the page can only come from the room
    // stored in the profile.
    EXPECT_TRUE(testkit::waitUntil([&] {
        RoomWidget *shown = roomWidget(again, general);
        return shown && stack(again)->currentWidget() == shown;
    }));
    // Only the last room is opened again, not every room of the profile.
    EXPECT_EQ(roomWidgetCount(again), 1);
}

} // namespace
