/*
 * Follows messages, attachments and nudges from bob to alice and checks what her notification
 * player makes of them. Most tests let bob post through an in-process server; alice's engine
 * stores the result and emits an event, on which the player weighs her presence, the room and her
 * settings. Its decisions are observed in four places: sound lines in the log, calls to a fake
 * desktop service, popups in the corner stacks, and requests to show a room. Some tests store data
 * in alice's engine or call the player's handlers directly to reach cases the server would not
 * produce. The server is shared by the whole suite, while clients, service and settings are made
 * anew for each test.
 */
#include "NotificationPlayer.h"
#include "impl/NotificationPlayerImpl.h"
#include "impl/NotificationsConfig.h"

#include "AppNotificationCenter.h"
#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "core/Request.h"
#include "impl/AppNotificationCenterImpl.h"
#include "impl/_platforms/linux/LinuxAppNotificationBackend.h"
#include "impl/_platforms/qt/QtAppNotificationManagerImpl.h"
#include "impl/_platforms/qt/QtAppNotificationWidget.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"

#include "../fixtures/NotificationCenterBus.h"

#include "testkit/ClientProfile.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeNotificationService.h"
#include "testkit/LogCapture.h"
#include "testkit/PrivateSessionBus.h"
#include "testkit/PulseAudioDaemon.h"
#include "testkit/ServerFixture.h"
#include "testkit/ThreadNames.h"
#include "testkit/UrlHandlerSpy.h"
#include "testkit/ViewClientProfile.h"

#include <QApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QMainWindow>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace notification_player_impl;
using namespace app_notification_kit_impl;
namespace csp = client_server_protocol;

namespace {

// Playback is checked by its log line, since no sound can be heard in a test. The two lines differ
// in the file name, which tells a message's sound from a nudge's.
const QString MessageSoundLine = QStringLiteral("Playing notification sound, File: :/notification_player_impl/text-message-created.wav");
const QString NudgeSoundLine = QStringLiteral("Playing notification sound, File: :/notification_player_impl/nudge.wav");

// Has to be registered before the tests start, as SetUp expects a running bus. GoogleTest owns and
// deletes the environment.
[[maybe_unused]] testing::Environment *const sessionBusEnvironment =
    testing::AddGlobalTestEnvironment(new NotificationCenterBus);

AppNotificationCenterImpl *center()
{
    return static_cast<AppNotificationCenterImpl *>(AppNotificationCenter::global());
}

// The cast holds for the Linux backend alone. Tests use it to learn how many notifications are
// still on their way to the service.
LinuxAppNotificationBackend *nativeBackend()
{
    return static_cast<LinuxAppNotificationBackend *>(center()->nativeBackend());
}

// Lists the popups of all four corners, so its size tells how many are on show wherever the
// settings put them. Without a manager implementation the list is empty.
QList<QtAppNotificationWidget *> popups()
{
    QList<QtAppNotificationWidget *> widgets;
    QtAppNotificationManagerImpl *impl = QtAppNotificationManager::global().impl();
    for (int corner = 0; corner < 4 && impl; ++corner) {
        for (QtAppNotificationHandler *handler : impl->stack(corner).handlers()) {
            if (auto *widget = qobject_cast<QtAppNotificationWidget *>(handler->widget()))
                widgets.append(widget);
        }
    }
    return widgets;
}

// Alice's player in her profile's view context; bob writes and nudges from a profile of
// his own; both on the in-process server. Sounds go to a PulseAudio daemon that is not
// started, notifications to a fake desktop service or to the popups.
class NotificationPlayerTest : public testkit::ConfigFixture
{
protected:
    // One server serves all tests of the suite, so what a test posts may still be there for the
    // next one. Tests should count from a baseline or on their own client's state.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // The order matters: the service is on the bus before alice's player can use it, the player
    // and the listeners exist before she logs in, and the ids are looked up once she has
    // synchronised.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        ASSERT_TRUE(NotificationCenterBus::bus->isRunning()) << NotificationCenterBus::bus->errorString().toStdString();
        // A new service for each test, so its list of calls starts empty.
        service = std::make_unique<testkit::FakeNotificationService>(NotificationCenterBus::bus->address());
        ASSERT_TRUE(service->isRegistered());
        // Shares the fixture's configuration, so the settings a test writes are those the player
        // reads.
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        player = NotificationPlayerImpl::instance(alice->viewContext());
        // Serves as the receiver of the connections below. Deleting it cuts them, which matters
        // because their lambdas use members of the fixture.
        engineEventLog = std::make_unique<QObject>();
        // The event's type is checked first, since that is what makes the cast to the derived
        // event valid.
        QObject::connect(alice->engine(), &Engine::engineEvent, engineEventLog.get(), [this](const EngineEvent &event) {
            if (event.type() == EngineEventType::TextMessagesCreated)
                createdInAlice.append(static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages().list());
        });
        QObject::connect(alice->viewContext(), &ViewContext::showRoomWidgetRequested, engineEventLog.get(),
                         [this](const ShowRoomWidgetSpec &spec) { shownRooms.append(spec); });
        // Logging in after the player is made lets the first synchronisation pass through it,
        // which one test relies on to show that it stays silent.
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        bob = std::make_unique<testkit::ClientProfile>(*s_server, QStringLiteral("bob"));
        ASSERT_TRUE(bob->loginAndWaitForFirstSync());
        design = roomIdByName(QStringLiteral("Design"));
        general = roomIdByName(QStringLiteral("General"));
        // roomIdByName answers -1 for an unknown name, so a positive id means the room was found.
        ASSERT_GT(design, 0);
        // Looked up in alice's engine, not bob's, so it also shows that she knows the user.
        bobId = alice->engine()->userEngine()->findUserByUserName(QStringLiteral("bob")).userId();
        ASSERT_GT(bobId, 0);
        // Settings are kept per presence status, so the tests need a known one to start from.
        setMyPresence(PresenceStatus::Available);
    }

    // Waits for sounds and notifications while everything is still alive, then cuts the listeners
    // before the clients go, and removes the service after the clients that talk to it.
    void TearDown() override
    {
        QtAppNotificationManager::global().deleteAllNotifications();
        settle();
        EXPECT_TRUE(testkit::waitUntil([] { return testkit::threadCount("SoundEffectPlayerThread") == 0; }, 20000));
        engineEventLog.reset();
        bob.reset();
        alice.reset();
        service.reset();
        center()->setForceQtBackendOnly(false);
        ConfigFixture::TearDown();
    }

    qint64 roomIdByName(const QString &name) const
    {
        for (const Room &room : alice->engine()->roomEngine()->allRooms()) {
            if (room.roomName() == name)
                return room.roomId();
        }
        return -1;
    }

    // Sets the status in alice's own model without asking the server, so it holds as soon as the
    // call returns.
    void setMyPresence(PresenceStatus status)
    {
        alice->model()->userPool()->getOrCreateCUser(alice->model()->myUserId())->setPresenceStatus(status);
    }

    // Changes the stored settings and leaves other fields as they were. The player needs no notice
    // of it; the next event is judged by the new values.
    void changeSettings(const std::function<void(NotificationsConfig &)> &change)
    {
        NotificationsConfig config = NotificationsConfig::getFrom(alice->profile());
        change(config);
        ASSERT_TRUE(config.saveTo(alice->profile()));
    }

    // Every status gets the given flags except `status`, which gets their opposite, so a
    // decision made with the wrong status shows.
    void setMessageSettings(PresenceStatus status, bool sound, bool show, bool native, bool master)
    {
        changeSettings([&](NotificationsConfig &config) {
            for (const PresenceStatus s : PresenceStatus::all()) {
                // For example, with Away, sound off and notification on, Away gets off and on
                // while all other statuses get on and off.
                const bool mine = s == status;
                config.setNewMessageEventConfig(
                    NewTextMessageEventConfig(s, mine ? sound : !sound, mine ? show : !show));
            }
            config.m_useNativeSystemNotifications = native;
            config.m_isNotificationSoundEnabled = master;
        });
    }

    // Bob writes into the room; returns the message once alice's engine holds it. The
    // network drops a request that repeats one still awaited, so texts differ.
    qint64 postAsBob(qint64 roomId, const QString &text)
    {
        // Stays empty until the server answers, so a missing answer is not confused with an id.
        std::optional<qint64> createdId;
        QObject context;
        RequestWatcher *watcher = bob->network()->sendUserTriggeredRequest(
            csp::CreateTextMessageRequest(csp::Request::nextRequestId(), roomId, 0, TextMessageType::Regular,
                                          TextMarkupType::TextPlain, text, QByteArray()),
            &context);
        QObject::connect(watcher, &RequestWatcher::response, watcher, [&](const csp::Response &response) {
            createdId = static_cast<const csp::CreateTextMessageResponse &>(response).createdTextMessageId();
        });
        // Returns -1 when the wait runs out, which is why callers assert that the id is above 0.
        if (!testkit::waitUntil([&] { return createdId.has_value(); }))
            return -1;
        const qint64 id = *createdId;
        // The answer to bob and the event to alice travel on separate connections, so having the
        // id does not mean that alice has the message yet.
        if (!testkit::waitUntil([&] {
                return !alice->engine()->textMessageEngine()->findTextMessageByTextMessageId(id).isNull();
            }))
            return -1;
        return id;
    }

    // A message as the controller stores one from the server: alone (newly created) or in
    // a batch; its id is far above the server's.
    TextMessage storeLocally(qint64 userId, qint64 roomId, const QString &text, bool inBatch = false)
    {
        // Static, so ids keep rising through the whole run and no two local messages share one.
        // The first is 800001, as the counter is raised before use.
        static qint64 nextId = 800000;
        const TextMessage message(++nextId, userId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                  text, TextMessageProperties(), 1, 1);
        TextMessageEngine *messages = alice->engine()->textMessageEngine();
        // The two calls differ in what the player makes of them: a single created message is
        // announced, a batch is taken as catching up and stays silent.
        if (inBatch)
            messages->createOrUpdateTextMessages(TextMessageSet(QList<TextMessage>{message}));
        else
            messages->createTextMessage(message);
        // The function returns a value, so a fatal ASSERT cannot be used here.
        EXPECT_FALSE(messages->findTextMessageByTextMessageId(message.textMessageId()).isNull());
        return message;
    }

    // Lets the notifications on their way to the desktop service arrive.
    void settle()
    {
        // Reaches zero once the service has answered for each notification sent. The short pause
        // after it lets events that are still queued be handled.
        testkit::waitUntil([] { return nativeBackend()->notificationsInFlight() == 0; });
        testkit::processEventsFor(50);
    }

    static testkit::ServerFixture *s_server;
    testkit::PulseAudioDaemon sounds;
    std::unique_ptr<testkit::FakeNotificationService> service;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ClientProfile> bob;
    std::unique_ptr<QObject> engineEventLog;
    // Not owned here; it is a child of alice's view context and goes with it.
    NotificationPlayerImpl *player = nullptr;
    QList<TextMessage> createdInAlice;
    QList<ShowRoomWidgetSpec> shownRooms;
    qint64 design = -1;
    qint64 general = -1;
    qint64 bobId = -1;
};

testkit::ServerFixture *NotificationPlayerTest::s_server = nullptr;

TEST_F(NotificationPlayerTest, PlayerIsOnePerContextAndTheFirstSyncIsSilent)
{
    // Asking again for the same context must give the player from SetUp, since a second one would
    // announce everything twice.
    EXPECT_EQ(NotificationPlayer::instance(alice->viewContext()), player);
    EXPECT_EQ(player->parent(), alice->viewContext());
    // Bob's demo messages came with the first synchronisation: stored, not announced.
    EXPECT_FALSE(alice->engine()->textMessageEngine()->lastTextMessageByUserIdAndRoomId(bobId, design).isNull());
    EXPECT_TRUE(service->notifyCalls().isEmpty());
    EXPECT_TRUE(popups().isEmpty());
}

// Each case sets a presence with its settings, lets bob post one message and compares the sound,
// the service calls and the popups with the expected outcome.
TEST_F(NotificationPlayerTest, PresenceEventSettingsAndTheNativeChoiceDecideSoundAndNotification)
{
    // NativeSilent is a service notification carrying the suppress-sound hint, Native one without
    // it.
    enum class Shown { Nothing, Native, NativeSilent, Popup };
    struct Case
    {
        const char *name;
        PresenceStatus presence;
        bool sound;
        bool show;
        bool native;
        bool master;
        // Whether the player itself plays the sound, as opposed to leaving it to the service.
        bool playerSound;
        Shown shown;
    };
    // With a native notification the service makes the sound, so the player must not play one too.
    // With popups, or with no notification at all, the player plays it if both the status and the
    // master switch allow.
    const QList<Case> cases{
        {"native, sounded by the service", PresenceStatus::Available, true, true, true, true, false, Shown::Native},
        {"native, master switch off", PresenceStatus::Available, true, true, true, false, false, Shown::NativeSilent},
        {"native, status without sound", PresenceStatus::Away, false, true, true, true, false, Shown::NativeSilent},
        {"native, status without notification", PresenceStatus::Away, true, false, true, true, true, Shown::Nothing},
        {"popup and own sound", PresenceStatus::Sleeping, true, true, false, true, true, Shown::Popup},
        {"popup, master switch off", PresenceStatus::BusyWorking, true, true, false, false, false, Shown::Popup},
        {"popup without sound", PresenceStatus::BusyWorking, false, true, false, true, false, Shown::Popup},
        {"nothing at all", PresenceStatus::BusyMeeting, false, false, true, true, false, Shown::Nothing},
        {"sound only, popups chosen", PresenceStatus::BusyMeeting, true, false, false, true, true, Shown::Nothing},
    };
    int text = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setMyPresence(c.presence);
        setMessageSettings(c.presence, c.sound, c.show, c.native, c.master);
        // The service keeps its calls over all cases, so each case counts from the number reached
        // before it.
        const int nativeBefore = int(service->notifyCalls().size());
        const int popupsBefore = int(popups().size());
        testkit::LogCapture log;
        const QString body = QStringLiteral("Hello %1").arg(++text);
        ASSERT_GT(postAsBob(design, body), 0);
        settle();

        EXPECT_EQ(log.messages(QtDebugMsg).filter(MessageSoundLine).size(), c.playerSound ? 1 : 0);
        // Skips the calls of earlier cases, leaving those caused by this message.
        const QList<testkit::FakeNotificationService::NotifyCall> calls = service->notifyCalls().mid(nativeBefore);
        const bool isNative = c.shown == Shown::Native || c.shown == Shown::NativeSilent;
        // Fatal on purpose: the block below reads the first call, which must exist.
        ASSERT_EQ(calls.size(), isNative ? 1 : 0);
        if (isNative) {
            EXPECT_EQ(calls.constFirst().body, body);
            EXPECT_EQ(calls.constFirst().hints.contains(QStringLiteral("suppress-sound")), c.shown == Shown::NativeSilent);
        }
        EXPECT_EQ(popups().size(), popupsBefore + (c.shown == Shown::Popup ? 1 : 0));
        // Clears the popup of this case so that it cannot pile up into the next.
        QtAppNotificationManager::global().deleteAllNotifications();
    }
}

TEST_F(NotificationPlayerTest, MessagesTheUserNeedNotHearOfProduceNothing)
{
    // Sound and popup are both on, so silence in the cases below must come from the case itself
    // and not from the settings.
    setMessageSettings(PresenceStatus::Available, true, true, false, true);
    // Runs one cause and checks all outlets after settling. The log capture is made anew for each
    // cause, and popups are compared with their number before it.
    const auto expectNothing = [&](const char *what, const std::function<void()> &cause) {
        SCOPED_TRACE(what);
        testkit::LogCapture log;
        const int popupsBefore = int(popups().size());
        cause();
        settle();
        EXPECT_FALSE(log.containsSubstring(QStringLiteral("Playing notification sound")));
        EXPECT_EQ(popups().size(), popupsBefore);
        EXPECT_TRUE(service->notifyCalls().isEmpty());
    };

    // Written by the user, on another device.
    expectNothing("own message", [&] { storeLocally(alice->model()->myUserId(), design, QStringLiteral("mine")); });

    // A muted room.
    UserToRoomRelationEngine *relations = alice->engine()->userToRoomRelationEngine();
    UserToRoomRelation relation =
        relations->findUserToRoomRelationByUserIdAndRoomId(alice->model()->myUserId(), design);
    // The properties are a copy; the change takes effect when a relation carrying them is handed
    // back to the engine.
    UserToRoomRelationProperties properties = relation.properties();
    properties.setNotificationsMuted(true);
    relations->updateUserToRoomRelation(UserToRoomRelation(relation.userId(), relation.roomId(), properties));
    // The room stays muted from here on, so the later cases use the other room.
    expectNothing("muted room", [&] { ASSERT_GT(postAsBob(design, QStringLiteral("psst")), 0); });
    expectNothing("nudge in a muted room", [&] {
        shownRooms.clear();
        // Calls the handler directly, so its effect could be seen at once; in a muted room a nudge
        // does not even ask to show the room.
        player->onNudgeEvent(csp::NudgeEvent(design, bobId));
        EXPECT_TRUE(shownRooms.isEmpty());
    });

    // Messages stored in a batch, as a synchronisation does.
    expectNothing("batch", [&] { storeLocally(bobId, general, QStringLiteral("caught up"), true); });

    // Text that is empty once trimmed: with popups the sound still plays.
    testkit::LogCapture log;
    ASSERT_GT(postAsBob(general, QStringLiteral(" \n \t ")), 0);
    settle();
    // With popups the sound is decided separately from the notification, so it plays although a
    // blank text gives no popup.
    EXPECT_EQ(log.messages(QtDebugMsg).filter(MessageSoundLine).size(), 1);
    EXPECT_TRUE(popups().isEmpty());
    // With the service chosen the sound is part of the notification. A blank text sends none, so
    // this time there is no sound either.
    setMessageSettings(PresenceStatus::Available, true, true, true, true);
    log.clear();
    ASSERT_GT(postAsBob(general, QStringLiteral("   ")), 0);
    settle();
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("Playing notification sound")));
    EXPECT_TRUE(service->notifyCalls().isEmpty());
}

// Silence takes both an active window and a visible room widget. The test takes them away one at a
// time, and the popup count rises by one whenever a message is announced.
TEST_F(NotificationPlayerTest, TheRoomInViewOfTheActiveWindowIsNotAnnounced)
{
    setMessageSettings(PresenceStatus::Available, false, true, false, true);
    // A child of the main widget, so it becomes visible together with the main window.
    QWidget designWidget(alice->mainWidget());
    // Stands in for the view that knows the room widgets: it answers for one room and leaves the
    // result untouched for others, which means that no widget is open for them.
    QObject::connect(alice->viewContext(), &ViewContext::findRoomWidgetRequested, &designWidget,
                     [&](qint64 roomId, QWidget **out) {
                         if (roomId == design)
                             *out = &designWidget;
                     });
    alice->mainWindow()->show();
    QApplication::setActiveWindow(alice->mainWindow());
    // The window system may activate a window late, so the test waits until it really is the
    // active one.
    ASSERT_TRUE(testkit::waitUntil([&] { return QApplication::activeWindow() == alice->mainWindow(); }));
    ASSERT_TRUE(designWidget.isVisible());

    ASSERT_GT(postAsBob(design, QStringLiteral("seen")), 0);
    EXPECT_TRUE(popups().isEmpty());
    ASSERT_GT(postAsBob(general, QStringLiteral("another room")), 0);
    EXPECT_EQ(popups().size(), 1);

    // A second window takes the activation away while the room's widget stays visible.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(testkit::waitUntil([&] { return QApplication::activeWindow() == &other; }));
    ASSERT_GT(postAsBob(design, QStringLiteral("window inactive")), 0);
    EXPECT_EQ(popups().size(), 2);

    QApplication::setActiveWindow(alice->mainWindow());
    // Now the main window is activated again but the room's widget is hidden, so the message is
    // announced.
    designWidget.hide();
    ASSERT_GT(postAsBob(design, QStringLiteral("room hidden")), 0);
    EXPECT_EQ(popups().size(), 3);
}

TEST_F(NotificationPlayerTest, TitlesNameTheRoomAndInPublicRoomsTheAuthor)
{
    setMessageSettings(PresenceStatus::Available, false, true, true, true);
    const QString bobName = alice->engine()->userEngine()->findUserByUserId(bobId).displayName();

    // The text carries an empty line, runs of blanks and trailing blanks. The body below keeps the
    // line break but loses the empty line, shrinks each run to one blank and is trimmed.
    ASSERT_GT(postAsBob(design, QStringLiteral("Line one\n\n   second   line  ")), 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return service->notifyCalls().size() == 1; }));
    EXPECT_EQ(service->notifyCalls().at(0).summary, alice->model()->roomDisplayName(design) + QStringLiteral(" - ") + bobName);
    EXPECT_EQ(service->notifyCalls().at(0).body, QStringLiteral("Line one\nsecond line"));

    // A private chat with bob, as the controller would store one.
    const qint64 privateRoom = 900010;
    // Both users get a relation to the room; without alice's own she would not be a member. The
    // room has no name, so its title comes from the model.
    alice->engine()->roomEngine()->createRoom(
        Room(privateRoom, RoomType::Private, QString(), RoomProperties(), 1, 1),
        UserToRoomRelationSet(QList<UserToRoomRelation>{
            UserToRoomRelation(alice->model()->myUserId(), privateRoom, UserToRoomRelationProperties()),
            UserToRoomRelation(bobId, privateRoom, UserToRoomRelationProperties())}));
    ASSERT_FALSE(alice->engine()->roomEngine()->findRoomByRoomId(privateRoom).isNull());
    storeLocally(bobId, privateRoom, QStringLiteral("just us"));
    ASSERT_TRUE(testkit::waitUntil([&] { return service->notifyCalls().size() == 2; }));
    // In a private room a fixed text takes the place that the author's name has in a public one.
    EXPECT_EQ(service->notifyCalls().at(1).summary,
              alice->model()->roomDisplayName(privateRoom) + QStringLiteral(" - New Text Message"));
    EXPECT_EQ(service->notifyCalls().at(1).body, QStringLiteral("just us"));
    // The icon is a circle of 128 pixels: the placeholder of bob's name.
    const QImage icon = service->notifyCalls().at(1).icon;
    EXPECT_EQ(icon.size(), QSize(128, 128));
    // The corner pixel is fully transparent and the centre fully opaque, as a circle drawn on a
    // square image requires.
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(64, 64).alpha(), 255);
}

// Stores two messages as a batch, which stays silent, and then hands the player one created event
// holding both, so the single call must come from that event.
TEST_F(NotificationPlayerTest, OnlyTheFirstMessageOfOneCreatedEventIsAnnounced)
{
    setMessageSettings(PresenceStatus::Available, false, true, true, true);
    QList<TextMessage> list;
    for (const QString &text : {QStringLiteral("first"), QStringLiteral("second")})
        list.append(storeLocally(bobId, general, text, true));
    settle();
    // Makes sure that storing caused no call, or the count of one below would prove nothing.
    ASSERT_TRUE(service->notifyCalls().isEmpty());
    player->onEngineEvent(TextMessagesCreatedEngineEvent(TextMessageSet(list), true));
    settle();
    ASSERT_EQ(service->notifyCalls().size(), 1);
    EXPECT_EQ(service->notifyCalls().at(0).body, QStringLiteral("first"));
}

TEST_F(NotificationPlayerTest, ActivationUrlOpensRoomAndMessageWithoutCredentials)
{
    // Takes over the URL scheme before the notification is activated, so the opened URL lands here
    // and can be read.
    testkit::UrlHandlerSpy spy(QStringLiteral("ombrix"));
    setMessageSettings(PresenceStatus::Available, false, true, true, true);
    const qint64 id = postAsBob(design, QStringLiteral("open me"));
    ASSERT_GT(id, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return service->notifyCalls().size() == 1; }));
    // Lets the service's reply with the notification's id reach the backend, which needs it to
    // match the action that follows.
    settle();
    // In the desktop notification protocol "default" is the action of a click on the notification
    // itself.
    ASSERT_TRUE(service->emitActionInvoked(service->notifyCalls().at(0).answeredId, QStringLiteral("default")));
    ASSERT_TRUE(testkit::waitUntil([&] { return spy.urls().size() == 1; }));
    const QUrl url = spy.urls().constFirst();
    EXPECT_EQ(url.scheme(), QStringLiteral("ombrix"));
    EXPECT_EQ(url.host(), QStringLiteral("command"));
    // Taken as a list of pairs, so the order of the parameters is checked too.
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems();
    // The command's wire name, as the URL commands write it.
    const QList<std::pair<QString, QString>> expected{{QStringLiteral("action"), QStringLiteral("login")},
                                                      {QStringLiteral("profile"), alice->profile()->profileName()},
                                                      {QStringLiteral("room"), QString::number(design)},
                                                      {QStringLiteral("message"), QString::number(id)}};
    // Equality with the full list also proves that nothing else, such as a password or token, is
    // in the URL.
    EXPECT_EQ(items, expected);
    // A message id of -1 stands for no message, and the parameter is then left out.
    EXPECT_EQ(player->createActivationUrl(design, -1).query(),
              QStringLiteral("action=login&profile=%1&room=%2").arg(alice->profile()->profileName()).arg(design));
}

// Adds a file to a message that was already there and expects one popup and one sound by the
// message settings, then tries a file whose message is unknown.
TEST_F(NotificationPlayerTest, AttachmentIsAnnouncedWithItsFileNameAndTheMessageSettings)
{
    setMessageSettings(PresenceStatus::Available, true, true, false, true);
    // A file added to a message of an hour ago, as the controller stores it from the
    // server's event.
    const TextMessage older = storeLocally(bobId, design, QStringLiteral("see attached"));
    // Storing the message raised a popup of its own. Removing it, and starting the log after it,
    // leaves just what the attachment causes.
    QtAppNotificationManager::global().deleteAllNotifications();
    testkit::LogCapture log;
    // The file's times lie 3600000 ms, one hour, after the message's, so it is a later addition
    // and not part of sending the message.
    alice->engine()->attachmentEngine()->createAttachment(
        Attachment(900001, older.textMessageId(), design, AttachmentState::Initial, QStringLiteral("plan.pdf"), 1234,
                   QByteArray(), AttachmentProperties(), older.createdUtcMillis() + 3600000,
                   older.createdUtcMillis() + 3600000),
        true);
    ASSERT_TRUE(testkit::waitUntil([&] { return popups().size() == 1; }));
    QtAppNotificationWidget *popup = popups().constFirst();
    const QString bobName = alice->engine()->userEngine()->findUserByUserId(bobId).displayName();
    EXPECT_EQ(popup->windowTitle(), alice->model()->roomDisplayName(design) + QStringLiteral(" - ") + bobName);
    EXPECT_EQ(popup->messageLabel()->accessibleName(), QStringLiteral("New Attachment: plan.pdf"));
    EXPECT_EQ(log.messages(QtDebugMsg).filter(MessageSoundLine).size(), 1);

    // An attachment of a message the engine does not hold.
    log.clear();
    // Neither id exists in alice's engine. The lookup of the message fails and is logged, and the
    // count of popups stays at the one from above.
    player->onAttachmentCreatedEvent(Attachment(777777, 888888, design, AttachmentState::Initial, QStringLiteral("x.txt"), 1,
                                                QByteArray(), AttachmentProperties(), 1, 1));
    EXPECT_TRUE(log.contains(QStringLiteral("TextMessage not found by textMessageId=888888.")));
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("Playing notification sound")));
    EXPECT_EQ(popups().size(), 1);
}

TEST_F(NotificationPlayerTest, AMessageSentWithItsAttachmentsRaisesOneNotification)
{
    // Each case gives the text and files bob sends, the text expected in the single popup and the
    // number of sounds.
    struct Case
    {
        const char *what;
        QString text;
        QStringList files;
        QString shownText;
        // A message without text sounds by itself, before its first file is announced.
        int sounds;
    };
    // In the first case the message is announced by its text and both files add nothing, so one
    // sound. In the second the blank text gives a sound but no popup, then first.bin brings the
    // popup and the second sound, and second.bin adds nothing.
    const Case cases[] = {
        {"text and two files", QStringLiteral("the plans, both of them"), {QStringLiteral("plan.pdf"), QStringLiteral("map.png")},
         QStringLiteral("the plans, both of them"), 1},
        {"two files without text", QStringLiteral(" \n "), {QStringLiteral("first.bin"), QStringLiteral("second.bin")},
         QStringLiteral("New Attachment: first.bin"), 2},
    };
    setMessageSettings(PresenceStatus::Available, true, true, false, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QtAppNotificationManager::global().deleteAllNotifications();
        testkit::LogCapture log;
        const qint64 id = postAsBob(design, c.text);
        ASSERT_GT(id, 0);
        // The files are created right after the message, as the composer sends them.
        for (const QString &file : c.files)
            bob->network()->sendUserTriggeredRequest(
                csp::CreateAttachmentRequest(csp::Request::nextRequestId(), design, id, file, 1234), engineEventLog.get());
        // Waits until alice holds all files of the message; counting earlier could miss a popup
        // that a later file wrongly raised.
        ASSERT_TRUE(testkit::waitUntil([&] {
            return alice->engine()->attachmentEngine()->attachmentsByTextMessageId(id).size() == c.files.size();
        }));
        settle();
        ASSERT_EQ(popups().size(), 1);
        EXPECT_EQ(popups().constFirst()->messageLabel()->accessibleName(), c.shownText);
        EXPECT_EQ(log.messages(QtDebugMsg).filter(MessageSoundLine).size(), c.sounds);
    }
}

// Posts one message per case and looks at the popup in the corner the settings name.
TEST_F(NotificationPlayerTest, PopupTakesTheProfilesCornerAndBoundedDuration)
{
    setMessageSettings(PresenceStatus::Available, false, true, false, true);
    struct Case
    {
        int storedSeconds;
        bool endless;
        int corner;
        qint64 expectedMillis;
    };
    // Durations are bounded to 1 through 1000000 seconds and turned into milliseconds: 0 and -3
    // give 1000, 15 gives 15000, and 2000000 is cut to 1000000 seconds, which is 1000000000 ms. An
    // endless popup has 0 whatever the stored seconds.
    for (const Case c : {Case{0, false, 0, 1000}, Case{-3, false, 1, 1000}, Case{15, false, 2, 15000},
                         Case{2000000, false, 3, 1000000000LL}, Case{15, true, 1, 0}}) {
        SCOPED_TRACE(c.storedSeconds);
        changeSettings([&](NotificationsConfig &config) {
            config.m_notificationShowDurationInSeconds = c.storedSeconds;
            config.m_isShowNotificationsEndlessly = c.endless;
            config.m_notificationCorner = c.corner;
        });
        ASSERT_GT(postAsBob(general, QStringLiteral("timed %1").arg(c.storedSeconds)), 0);
        // Looks in the configured corner alone, so a popup placed elsewhere fails the count that
        // follows.
        const auto &handlers = QtAppNotificationManager::global().impl()->stack(c.corner).handlers();
        ASSERT_EQ(handlers.size(), 1);
        EXPECT_EQ(handlers.constFirst()->durationMillis(), c.expectedMillis);
        QtAppNotificationManager::global().deleteAllNotifications();
    }
}

// Sends the nudge through the server and checks the whole way: the room is requested with a shake,
// the service gets the notification, and a click on it leads to the room.
TEST_F(NotificationPlayerTest, NudgeFromBobShowsItsRoomAndNotifies)
{
    changeSettings([&](NotificationsConfig &config) {
        config.m_useNativeSystemNotifications = true;
        // Shaking is on for Available alone, which is alice's status, so using another status
        // would show in the request.
        for (const PresenceStatus s : PresenceStatus::all())
            config.setNudgeEventConfig(NudgeEventConfig(s, true, true, s == PresenceStatus::Available));
    });
    testkit::UrlHandlerSpy spy(QStringLiteral("ombrix"));
    // Requests from before the nudge must not end the wait below.
    shownRooms.clear();
    bob->network()->sendUserTriggeredRequest(
        csp::SendNudgeRequest(csp::Request::nextRequestId(), design, {alice->model()->myUserId()}),
        engineEventLog.get());
    ASSERT_TRUE(testkit::waitUntil([&] { return !shownRooms.isEmpty(); }));
    // The comparison covers the complete request, so nothing beyond the room and the shake may be
    // set.
    ShowRoomWidgetSpec expected(design);
    expected.m_isWindowShakeRequired = true;
    EXPECT_EQ(shownRooms, QList<ShowRoomWidgetSpec>{expected});

    ASSERT_TRUE(testkit::waitUntil([&] { return service->notifyCalls().size() == 1; }));
    const QString bobName = alice->engine()->userEngine()->findUserByUserId(bobId).displayName();
    const QString text = QStringLiteral("Nudge from %1 in %2").arg(bobName, alice->model()->roomDisplayName(design));
    EXPECT_EQ(service->notifyCalls().at(0).summary, text);
    // A nudge carries no text of its own, so title and body are the same sentence.
    EXPECT_EQ(service->notifyCalls().at(0).body, text);
    EXPECT_FALSE(service->notifyCalls().at(0).hints.contains(QStringLiteral("suppress-sound")));
    settle();
    ASSERT_TRUE(service->emitActionInvoked(service->notifyCalls().at(0).answeredId, QStringLiteral("default")));
    ASSERT_TRUE(testkit::waitUntil([&] { return spy.urls().size() == 1; }));
    // There is no message to jump to, so the URL names the room without one.
    EXPECT_FALSE(QUrlQuery(spy.urls().constFirst()).hasQueryItem(QStringLiteral("message")));
}

// The request to show the room does not depend on the sound and notification settings; just the
// shake in it follows the configuration.
TEST_F(NotificationPlayerTest, NudgeWithoutSoundAndNotificationStillBringsTheRoomForward)
{
    for (const bool shake : {true, false}) {
        SCOPED_TRACE(shake);
        changeSettings([&](NotificationsConfig &config) {
            config.m_useNativeSystemNotifications = false;
            for (const PresenceStatus s : PresenceStatus::all())
                config.setNudgeEventConfig(NudgeEventConfig(s, false, false, shake));
        });
        shownRooms.clear();
        testkit::LogCapture log;
        // The handler is called directly and asks for the room before it returns, so no waiting is
        // needed.
        player->onNudgeEvent(csp::NudgeEvent(design, bobId));
        ASSERT_EQ(shownRooms.size(), 1);
        EXPECT_EQ(shownRooms.constFirst().m_roomId, design);
        EXPECT_EQ(shownRooms.constFirst().m_isWindowShakeRequired, shake);
        EXPECT_FALSE(log.containsSubstring(QStringLiteral("Playing notification sound")));
        EXPECT_TRUE(popups().isEmpty());
    }

    // Sound on, notification on, sender unknown: logged, no notification, room shown.
    changeSettings([&](NotificationsConfig &config) {
        // The native choice stays off from the loop above, so a notification, if there were one,
        // would be a popup.
        for (const PresenceStatus s : PresenceStatus::all())
            config.setNudgeEventConfig(NudgeEventConfig(s, true, true, false));
    });
    shownRooms.clear();
    testkit::LogCapture log;
    // No user has this id in alice's engine. The notification needs the sender's name and is
    // dropped with a log line, while the sound and the request for the room do not need it.
    player->onNudgeEvent(csp::NudgeEvent(design, 424242));
    EXPECT_TRUE(log.contains(QStringLiteral("User not found by userId=424242.")));
    EXPECT_EQ(log.messages(QtDebugMsg).filter(NudgeSoundLine).size(), 1);
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_EQ(shownRooms.size(), 1);
}

// Membership is what counts: a room the engine knows but alice is not in is treated like an
// unknown room, with a log line and neither sound, popup nor request.
TEST_F(NotificationPlayerTest, NudgeForARoomTheUserIsNotInIsIgnored)
{
    changeSettings([&](NotificationsConfig &config) { config.m_useNativeSystemNotifications = false; });
    // A room the engine holds without the user, and one it does not hold at all.
    const qint64 foreign = 900001;
    // The only relation is bob's, so the engine holds the room without alice being in it.
    alice->engine()->roomEngine()->createRoom(
        Room(foreign, RoomType::Public, QStringLiteral("Elsewhere"), RoomProperties(), 1, 1),
        UserToRoomRelationSet(QList<UserToRoomRelation>{UserToRoomRelation(bobId, foreign, UserToRoomRelationProperties())}));
    ASSERT_FALSE(alice->engine()->roomEngine()->findRoomByRoomId(foreign).isNull());
    // The second id is converted to qint64 so that both list elements have the same type.
    for (const qint64 roomId : {foreign, qint64(900002)}) {
        SCOPED_TRACE(roomId);
        shownRooms.clear();
        testkit::LogCapture log;
        player->onNudgeEvent(csp::NudgeEvent(roomId, bobId));
        EXPECT_TRUE(shownRooms.isEmpty());
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Nudge ignored")));
        EXPECT_FALSE(log.containsSubstring(QStringLiteral("Playing notification sound")));
        EXPECT_TRUE(popups().isEmpty());
    }
}

} // namespace
