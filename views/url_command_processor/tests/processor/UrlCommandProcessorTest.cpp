/*
 * Runs URL commands against a test server and checks their effect on stored profiles, logins,
 * rooms and intercom switches. Most tests build a command, turn it into an encoded URL and pass it
 * to the processor, so that writing and parsing the URL are exercised together. The fixture
 * replaces the confirmation dialog with a callback that records each question and returns a preset
 * answer. Waiting is done by polling, and where timers matter the test clock is moved forward by
 * hand.
 */
#include "UrlCommandProcessor.h"
#include "UrlCommandUtils.h"

#include "CentralTabWidget.h"
#include "Engine.h"
#include "LoginUrlCommand.h"
#include "MainWidget.h"
#include "Model.h"
#include "Network.h"
#include "RoomEngine.h"
#include "RoomPool.h"
#include "RoomSet.h"
#include "UserLoginSettings.h"
#include "ViewContext.h"
#include "WelcomeWidget.h"
#include "config_sections/LoginConfig.h"
#include "misc/ProxySettings.h"

#include "testkit/LogCapture.h"
#include "testkit/ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Starts each test without profiles and with a processor whose questions end up in a list, so that
// a test can check both the outcome and whether the user was asked.
class UrlCommandProcessorTest : public testkit::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Held in a local list, so the loop doesn't walk the configuration's own collection while
        // deleting from it. Tests that count profiles depend on this empty start.
        const ProfileList existing = ApplicationConfig::global()->profiles();
        for (Profile *profile : existing)
            ApplicationConfig::global()->deleteProfile(profile->profileName());
        processor = new UrlCommandProcessor(appContext);
        // Reads answer at the time of the question, so a test can change it between two commands.
        processor->setConfirm([this](const QString &question) {
            questions.append(question);
            return answer;
        });
    }

    // Needed by the tests that expect a main widget; those that look only at stored settings or
    // questions do without it.
    void createTabWidget()
    {
        tabs = CentralTabWidget::createImpl(appContext, window.get());
        window->setCentralWidget(tabs);
        window->show();
    }

    // A port of 0 stands for the test server's own port, and -1 leaves out the room or the
    // message. The proxy and intercom settings stay null, so the command carries login data only.
    QByteArray loginCommand(const QString &profileName, const QString &userName, const QString &password,
                            qint64 roomId = -1, qint64 textMessageId = -1, quint16 port = 0) const
    {
        const LoginUrlCommand command(
            UserLoginSettings(HostPort(server->host(), port ? port : server->port()), userName, password),
            ProxySettings(), profileName, roomId, textMessageId, IntercomSettings());
        return command.toUrl(false).toEncoded();
    }

    // Carries no login or proxy settings, so it can only refer to an existing profile and leaves
    // its stored values alone.
    static QByteArray profileOnlyCommand(const QString &profileName, qint64 roomId)
    {
        const LoginUrlCommand command(UserLoginSettings(), ProxySettings(), profileName, roomId, -1,
                                      IntercomSettings());
        return command.toUrl(false).toEncoded();
    }

    // Stores a complete login in the named profile, creating it if needed. Tests use it to set up
    // the values that a command would replace or match.
    Profile *profileWithLogin(const QString &name, const QString &host, quint16 port, const QString &user,
                              const QString &password)
    {
        Profile *profile = ApplicationConfig::global()->getOrCreateProfile(name);
        LoginConfig login = LoginConfig::getFrom(profile);
        login.setOmbrixServerHost(host);
        login.setOmbrixServerPort(port);
        login.setUserName(user);
        login.setPassword(password);
        EXPECT_TRUE(login.saveTo(profile));
        return profile;
    }

    // Returns the raw text of the settings file, so that a test can search it for a password in
    // the clear. The sync() comes first to bring pending changes into the file. An unreadable file
    // gives an empty string, in which no password would be found.
    static QString settingsText()
    {
        QSettings settings;
        settings.sync();
        QFile file(settings.fileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Waits until there is exactly one main widget and returns null if that doesn't happen in
    // time, so callers must check the result.
    MainWidget *waitForMainWidget()
    {
        if (!testkit::waitUntil([&] { return tabs->mainWidgets().size() == 1; }, 30000))
            return nullptr;
        return tabs->mainWidgets().first();
    }

    static QByteArray roomCommand(const QString &profileName, qint64 roomId, const IntercomSettings &intercom)
    {
        const LoginUrlCommand command(UserLoginSettings(), ProxySettings(), profileName, roomId, -1, intercom);
        return command.toUrl(false).toEncoded();
    }

    // The profile's main widget, logged in with its rooms loaded; the first room's id.
    ViewContext *loggedInViewContext(Profile *profile, qint64 *roomId)
    {
        // Creates the tab widget itself, so a test using this helper must not call
        // createTabWidget() as well.
        createTabWidget();
        appContext->login(profile->profileName());
        MainWidget *mainWidget = waitForMainWidget();
        if (!mainWidget)
            return nullptr;
        ViewContext *viewContext = mainWidget->viewContext();
        // Each poll also advances the test clock, because timers running on it would otherwise
        // stand still during the wait. All three conditions are needed: a login alone doesn't mean
        // that the rooms have arrived.
        const bool ready = testkit::waitUntil([&] {
            clocks->advance(100);
            return viewContext->isMainWidgetInitialized() && viewContext->network()->isLoggedIn()
                && !viewContext->model()->engine()->roomEngine()->allRooms().isEmpty();
        }, 30000);
        if (!ready)
            return nullptr;
        for (qint64 id : viewContext->model()->engine()->roomEngine()->allRooms().roomIds()) {
            *roomId = id;
            break;
        }
        return viewContext;
    }

    UrlCommandProcessor *processor = nullptr;
    CentralTabWidget *tabs = nullptr;
    QStringList questions;
    // Declines by default, so a question that a test didn't expect can't lead to a change.
    bool answer = false;
};

// Checks that both password keys, pw and xpw, are masked and that the other keys keep their
// values.
TEST_F(UrlCommandProcessorTest, passwordsAreMaskedForTheLogAndOtherKeysKept)
{
    struct Case
    {
        const char *url;
        const char *expected;
    };
    const Case cases[] = {
        {"ombrix://command?action=login&pw=secret&u=al", "ombrix://command?action=login&u=al&pw=***"},
        {"ombrix://command?action=login&xpw=px&pw=a&pw=b&xu=p", "ombrix://command?action=login&xu=p&pw=***&xpw=***"},
        {"ombrix://command?action=activate", "ombrix://command?action=activate"},
    };
    for (const Case &c : cases) {
        const QString text = UrlCommandProcessor::sanitizedUrlForLog(QUrl(QString::fromLatin1(c.url)));
        // Compared key by key on the parsed query, so the order of the keys in the text doesn't
        // matter.
        const QUrlQuery query(QUrl(text).query());
        const QUrlQuery expected(QUrl(QString::fromLatin1(c.expected)).query());
        // The expected value list has one entry, so the second case also proves that pw=a&pw=b
        // shrinks to a single pw=*** and doesn't leave two entries.
        for (const auto &item : expected.queryItems())
            EXPECT_EQ(query.allQueryItemValues(item.first), QStringList{item.second}) << c.url << " " << item.first.toStdString();
        // The loop looks only at expected keys; the count catches an extra one.
        EXPECT_EQ(query.queryItems().size(), expected.queryItems().size()) << c.url;
        EXPECT_FALSE(text.contains(QStringLiteral("secret")) || text.contains(QStringLiteral("=px")));
    }
}

// Covers an unknown action and a login without any data. Neither may create a profile or ask a
// question, and the password in the first must stay out of the log.
TEST_F(UrlCommandProcessorTest, unsupportedCommandsAreLoggedAndChangeNothing)
{
    testkit::LogCapture log;
    processor->process("ombrix://command?action=explode&pw=hush");
    processor->process("ombrix://command?action=login");
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unsupported URL command:")));
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("hush")));
    EXPECT_TRUE(ApplicationConfig::global()->profiles().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
}

// Follows a command all the way from the URL to a logged-in main widget, starting from a profile
// without login data.
TEST_F(UrlCommandProcessorTest, aLoginCommandFillsTheEmptyDefaultProfileWhichLogsIn)
{
    Profile *profile = ApplicationConfig::global()->getOrCreateProfile(QStringLiteral("default"));
    createTabWidget();
    // Confirms the starting point: with no login stored, the welcome page is shown.
    ASSERT_TRUE(WelcomeWidget::isWelcomeWidget(tabs->currentWidget()));
    testkit::LogCapture log;

    processor->process(loginCommand(QStringLiteral("default"), QStringLiteral("admin"), server->password()));

    EXPECT_TRUE(questions.isEmpty()) << "filling an empty login asks nothing";
    const LoginConfig &login = LoginConfig::getFrom(profile);
    EXPECT_EQ(login.ombrixServerHost(), server->host());
    EXPECT_EQ(login.ombrixServerPort(), server->port());
    EXPECT_EQ(login.userName(), QStringLiteral("admin"));
    EXPECT_EQ(login.password(), server->password());
    // The command names the existing profile, so it must fill that one and not create a second.
    EXPECT_EQ(ApplicationConfig::global()->profiles().size(), 1) << "no profile added";
    MainWidget *mainWidget = waitForMainWidget();
    ASSERT_NE(mainWidget, nullptr);
    EXPECT_TRUE(mainWidget->viewContext()->network()->isLoggedIn());
    EXPECT_EQ(tabs->currentWidget(), mainWidget);
    EXPECT_GE(server->loggedInConnectionCount(), 1);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Processing URL command:")));
    EXPECT_FALSE(log.containsSubstring(server->password())) << "the password never reaches the log";
    // Searches the settings file itself, since reading the value through LoginConfig returns the
    // plain password either way.
    EXPECT_FALSE(settingsText().contains(server->password())) << "the password is not stored in the clear";
}

// Sends the same command three times: declined, accepted and repeated after it has taken effect.
TEST_F(UrlCommandProcessorTest, replacingAValidStoredLoginAsksFirst)
{
    // Host, port and user name equal those of the command, so the password is the only difference
    // and the sole cause of the question.
    Profile *profile = profileWithLogin(QStringLiteral("office"), server->host(), server->port(),
                                        QStringLiteral("admin"), QStringLiteral("old-password"));
    const QByteArray command = loginCommand(QStringLiteral("office"), QStringLiteral("admin"), server->password());

    // Shows whether the profile was activated: nothing after the refusal, one signal after the
    // consent.
    QSignalSpy madeCurrent(appContext, &AppContext::setCurrentProfileRequested);
    answer = false;
    processor->process(command);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("office")));
    EXPECT_FALSE(questions.first().contains(server->password()));
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), QStringLiteral("old-password")) << "declined: kept";
    EXPECT_TRUE(madeCurrent.isEmpty());

    answer = true;
    processor->process(command);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), server->password());
    EXPECT_EQ(madeCurrent.size(), 1);
    EXPECT_EQ(madeCurrent.first().first().toString(), QStringLiteral("office"));

    // The stored login now equals the command's, so nothing would be replaced.
    processor->process(command);
    EXPECT_EQ(questions.size(), 2) << "the same login again changes nothing and asks nothing";
}

// Checks which profile a command ends up with, depending on its login, its profile name and what
// is already stored.
TEST_F(UrlCommandProcessorTest, profileResolution)
{
    ApplicationConfig *config = ApplicationConfig::global();
    const QString host = server->host();
    // Three starting points: a login on another server, a login on the test host at port 9000, and
    // a profile without a login.
    profileWithLogin(QStringLiteral("work"), QStringLiteral("elsewhere.example"), 7443, QStringLiteral("carol"),
                     QStringLiteral("pw1"));
    profileWithLogin(QStringLiteral("known"), host, 9000, QStringLiteral("dave"), QStringLiteral("pw2"));
    config->getOrCreateProfile(QStringLiteral("empty"));

    struct Case
    {
        const char *profileName;
        const char *userName;
        quint16 port;
        const char *expected;
    };
    // Run in order on the same configuration, so profiles made by earlier cases exist in later
    // ones. The expected names spell out localhost, which therefore has to be what server->host()
    // returns.
    const Case cases[] = {
        {"", "dave", 9000, "known"},                          // same host, port and user name
        {"other", "dave", 9000, "known"},                     // the login wins over the name
        {"fresh", "erin", 9001, "fresh"},                     // a new name is created
        {"empty", "frank", 9002, "empty"},                    // a named profile without a valid login
        {"work", "gina", 9003, "gina@localhost:9003"},        // the named one logs in elsewhere
        {"work", "gina", 9004, "gina@localhost:9004"},
        {"", "hank", 9005, "hank@localhost:9005"},
    };
    for (const Case &c : cases) {
        Profile *profile = UrlCommandUtils::getOrCreateProfile(
            UserLoginSettings(HostPort(host, c.port), QString::fromUtf8(c.userName), QStringLiteral("x")),
            QString::fromUtf8(c.profileName));
        ASSERT_NE(profile, nullptr) << c.expected;
        EXPECT_EQ(profile->profileName(), QString::fromUtf8(c.expected));
    }
    // The generated name is taken: numbering starts at 1.
    config->getOrCreateProfile(QStringLiteral("ivy@localhost:9006"));
    // The user here is ivy2, so the generated name differs from the existing ivy@localhost:9006
    // and gets no number.
    Profile *numbered = UrlCommandUtils::getOrCreateProfile(
        UserLoginSettings(HostPort(host, 9006), QStringLiteral("ivy2"), QStringLiteral("x")), QString());
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->profileName(), QStringLiteral("ivy2@localhost:9006"));
    // This profile has the very name that would be generated for jo, but holds a valid login for
    // another server. It can't be reused, so the next call must yield the name with -1 added.
    profileWithLogin(QStringLiteral("jo@localhost:9007"), QStringLiteral("far.example"), 1, QStringLiteral("z"),
                     QStringLiteral("z"));
    numbered = UrlCommandUtils::getOrCreateProfile(
        UserLoginSettings(HostPort(host, 9007), QStringLiteral("jo"), QStringLiteral("x")), QString());
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->profileName(), QStringLiteral("jo@localhost:9007-1"));
    // Without login settings only an existing name resolves.
    EXPECT_EQ(UrlCommandUtils::getOrCreateProfile(UserLoginSettings(), QStringLiteral("nobody")), nullptr);
    // With neither a login nor a name there is nothing to find a profile by.
    EXPECT_EQ(UrlCommandUtils::getOrCreateProfile(UserLoginSettings(), QString()), nullptr);
}

// Opens an existing room through a profile that is already logged in, then asks for an absent one
// to check the timeout.
TEST_F(UrlCommandProcessorTest, aLoggedInProfileOpensTheRoomWithoutANewLoginAndAMissingRoomTimesOut)
{
    Profile *profile = createLoginProfile(QStringLiteral("room"), QStringLiteral("admin"), true);
    createTabWidget();
    appContext->login(profile->profileName());
    MainWidget *mainWidget = waitForMainWidget();
    ASSERT_NE(mainWidget, nullptr);
    ViewContext *viewContext = mainWidget->viewContext();
    ASSERT_TRUE(testkit::waitUntil([&] {
        clocks->advance(100);
        return viewContext->isMainWidgetInitialized() && viewContext->network()->isLoggedIn()
            && !viewContext->model()->engine()->roomEngine()->allRooms().isEmpty();
    }, 30000));
    qint64 roomId = -1;
    for (qint64 id : viewContext->model()->engine()->roomEngine()->allRooms().roomIds()) {
        roomId = id;
        break;
    }
    // Taken before the command, so that an additional login would show up as a higher count.
    const int logins = server->loggedInConnectionCount();
    QList<qint64> shown;
    QObject::connect(viewContext, &ViewContext::showRoomWidgetRequested, viewContext,
                     [&](const ShowRoomWidgetSpec &spec) { shown.append(spec.m_roomId); });

    processor->process(profileOnlyCommand(profile->profileName(), roomId));
    EXPECT_TRUE(testkit::waitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(shown, QList<qint64>{roomId});
    // Gives a wrongly queued login time to run; checking the count at once could miss it.
    testkit::processEventsFor(50);
    EXPECT_EQ(server->loggedInConnectionCount(), logins) << "no second login";
    EXPECT_TRUE(questions.isEmpty());

    testkit::LogCapture log;
    // An id that the test server isn't expected to have, so the executor keeps waiting in
    // OpeningRoom.
    processor->process(profileOnlyCommand(profile->profileName(), 987654321));
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return log.containsSubstring(QStringLiteral("LoginUrlCommandExecutor is waiting for room:")); }));
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("LoginUrlCommandExecutor timeout")));
    // Stays one second below the limit of 120000 ms; the next 2000 ms bring the total to 121000
    // and pass it. The first command has finished and stopped its timer, so the timeout logged
    // must come from this one.
    clocks->advance(119000);
    EXPECT_FALSE(log.containsSubstring(QStringLiteral("LoginUrlCommandExecutor timeout")));
    clocks->advance(2000);
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return log.containsSubstring(QStringLiteral("LoginUrlCommandExecutor timeout")); }));
    // The list still holds just the first room, so the missing one was never shown.
    EXPECT_EQ(shown, QList<qint64>{roomId});
}

// Checks each combination of requested switches against the resulting room state, and that a
// question comes up only if talking or streaming is asked for.
TEST_F(UrlCommandProcessorTest, intercomSwitchesGoOnAndMicrophoneOrCameraOnlyWithConsent)
{
    Profile *profile = createLoginProfile(QStringLiteral("icom"), QStringLiteral("admin"), true);
    qint64 roomId = -1;
    ViewContext *viewContext = loggedInViewContext(profile, &roomId);
    ASSERT_NE(viewContext, nullptr);
    CRoom *cRoom = viewContext->model()->roomPool()->getOrCreateCRoom(roomId);

    struct Case
    {
        // The arguments are in the order listen, talk, watch, stream, the same as in the expected
        // values below.
        IntercomSettings asked;
        bool answer;
        bool expectQuestion;
        bool listen, talk, watch, stream;    // the state afterwards, from all off
    };
    // In the third case talking is declined, yet listening still goes on. In the fourth, talking
    // and streaming together lead to a single question.
    const Case cases[] = {
        {IntercomSettings(true, false, false, false), false, false, true, false, false, false},
        {IntercomSettings(false, false, true, false), false, false, false, false, true, false},
        {IntercomSettings(true, true, false, false), false, true, true, false, false, false},
        {IntercomSettings(false, true, true, true), true, true, false, true, true, true},
    };
    for (const Case &c : cases) {
        // Back to all off, so that a switch left on by the previous case can't pass for this one's
        // result.
        cRoom->setMasterIntercomState(MasterIntercomState());
        questions.clear();
        answer = c.answer;
        processor->process(roomCommand(profile->profileName(), roomId, c.asked));
        // Every case switches something on.
        EXPECT_TRUE(testkit::waitUntil([&] { return cRoom->masterIntercomState() != MasterIntercomState(); }));
        // The executor sets all its switches in one call after the question, so the first change
        // seen is already the complete result.
        const MasterIntercomState state = cRoom->masterIntercomState();
        EXPECT_EQ(questions.size(), c.expectQuestion ? 1 : 0);
        EXPECT_EQ(state.isListenEnabled(), c.listen);
        EXPECT_EQ(state.isTalkEnabled(), c.talk);
        EXPECT_EQ(state.isWatchVideoEnabled(), c.watch);
        EXPECT_EQ(state.isVideoStreamEnabled(), c.stream);
    }
    // Switches the command does not ask for keep their value.
    MasterIntercomState before;
    // Talking and streaming are on beforehand and the command asks for listening only. Afterwards
    // all three must be on, which shows that the executor adds to the current state and doesn't
    // replace it.
    before.setTalkEnabled(true);
    before.setVideoStreamEnabled(true);
    cRoom->setMasterIntercomState(before);
    processor->process(roomCommand(profile->profileName(), roomId, IntercomSettings(true, false, false, false)));
    EXPECT_TRUE(testkit::waitUntil([&] { return cRoom->masterIntercomState().isListenEnabled(); }));
    EXPECT_TRUE(cRoom->masterIntercomState().isTalkEnabled());
    EXPECT_TRUE(cRoom->masterIntercomState().isVideoStreamEnabled());
}

} // namespace
