/*
 * Drives the user creation wizard against a test server and checks both ends: the pages and links
 * on the client, and the rows and received messages on the server. The tests go through
 * openWizard(), fill in the current page, click its button and poll until the next page appears,
 * because the answers arrive asynchronously. A shared handler catches the login links that would
 * otherwise go to the desktop. Some tests build a page or widget directly to reach a state without
 * the steps before it.
 */
#include "testkit/ViewProfilesFixture.h"

#include "UserActions.h"
#include "UserCreationWizard.h"
#include "impl/AddUserToExistingChatsFormPage.h"
#include "impl/AddUserToExistingChatsSuccessPage.h"
#include "impl/AfterLoginBehaviorWidget.h"
#include "impl/CreateChatsWithUserErrorPage.h"
#include "impl/CreateChatsWithUserFormPage.h"
#include "impl/CreateChatsWithUserSuccessPage.h"
#include "impl/CreateUserErrorPage.h"
#include "impl/CreateUserFormPage.h"
#include "impl/CreateUserSuccessPage.h"
#include "impl/IntercomSettingsWidget.h"
#include "impl/LoginInfoViewer.h"
#include "impl/LoginLinkTweaker.h"
#include "impl/RoomNameTextField.h"
#include "impl/RoomTypeToOpen.h"
#include "impl/UserCreationWizardImpl.h"

#include "Network.h"
#include "OmbrixUserNameField.h"
#include "PasswordField.h"
#include "SelectRoomsWidget.h"
#include "UserProperties.h"
#include "Engine.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "core/NetworkMessageType.h"
#include "testkit/LogCapture.h"
#include "widgets/button/MButton.h"
#include "widgets/mmenu/MMenu.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

namespace csp = client_server_protocol;
using namespace user_creation_wizard_impl;

// Key under which toolWidget() finds the wizard's window; the tests read a null result for it as a
// closed wizard.
const QString WizardName = QStringLiteral("static void UserCreationWizard");
// The ampersand and the equals sign are query delimiters on purpose: a link that wrote them
// unescaped would parse into a shortened pw and an extra item x, and the query comparison would
// fail. There is no blank in it, as the form refuses passwords with blanks.
const QString Password = QStringLiteral("Pa$$w0rd&x=1");

// Receives what the desktop's URL handler would get.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // In order of arrival, so the size also tells how often a link was opened.
    QList<QUrl> urls;

public slots:
    // setUrlHandler() finds this slot by the string "open", so renaming it still compiles and only
    // fails at run time.
    void open(const QUrl &url) { urls.append(url); }
};

// Adds to the profiles fixture the link catcher, a way to open the wizard for a given viewer, and
// direct looks into the server's database, so that a result is not judged by the client's word
// alone.
class UserCreationWizardTest : public testkit::ViewProfilesFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the handler exists only while
        // the fixture does.
        ViewProfilesFixture::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("ombrix"), &catcher, "open");
    }

    void TearDown() override
    {
        // The handler registration is global to the process while the catcher dies with the test,
        // so it has to be removed here.
        QDesktopServices::unsetUrlHandler(QStringLiteral("ombrix"));
        ViewProfilesFixture::TearDown();
    }

    // The wizard of the view context as its create user action opens it: the action also
    // provides the user actions that the pages trigger.
    UserCreationWizardImpl *openWizard(const QString &viewer, bool withUserActions = true)
    {
        driver(viewer);
        profile(viewer)->takeLoginSettingsFromProfile();
        // The create user action is made only for its side effect; without it the import button
        // has nothing to trigger, which one test relies on.
        if (withUserActions)
            UserActions::createUserAction(context(viewer));
        UserCreationWizard::popup(context(viewer));
        ToolWidget *window = driver(viewer).toolWidget(WizardName);
        // Null when no window has the name or when it holds another widget, so callers assert on
        // the result before using it.
        return window ? qobject_cast<UserCreationWizardImpl *>(window->dialogWidget()) : nullptr;
    }

    // Polls until the wizard's current page is a Page and returns it. When the wait runs out, for
    // instance because the wizard went to an error page instead, the last cast has left null, so
    // the caller must assert before going on.
    template<typename Page>
    Page *waitForPage(UserCreationWizardImpl *wizard)
    {
        Page *page = nullptr;
        eventually([&] { return (page = qobject_cast<Page *>(wizard->currentPage())) != nullptr; });
        return page;
    }

    // First column of the first row, or an invalid QVariant when the query finds no row. Converted
    // with toLongLong() that becomes 0, which is why ids read this way are checked to be greater
    // than 0.
    QVariant value(const QString &sql)
    {
        const auto rows = server->querySql(sql);
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    // Returns -1 for an unknown name, so the same call proves that a user was created or that none
    // was.
    qint64 serverUserId(const QString &name)
    {
        const QVariant id = value(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(name));
        return id.isValid() ? id.toLongLong() : -1;
    }

    // Selects a constant, since only the existence of a row matters: a valid value means member.
    bool isMember(qint64 userId, qint64 roomId)
    {
        return value(QStringLiteral("SELECT 1 FROM membership WHERE user_id = %1 AND room_id = %2").arg(userId).arg(roomId)).isValid();
    }

    // The lines end in CR LF, as in the text that is copied. The last two values go into one arg()
    // call, which replaces both places in a single pass, so a percent sign in the user name could
    // not be taken for the password's place.
    QString expectedInfoText(const QString &userName) const
    {
        return QStringLiteral("Server Host: localhost\r\nServer Port: %1\r\nUsername: %2\r\nPassword: %3")
            .arg(server->port())
            .arg(userName, Password);
    }

    // Items are returned decoded and in the order of the link, so comparing two lists also checks
    // the order of the parameters.
    static QList<std::pair<QString, QString>> queryOf(const QString &link)
    {
        return QUrlQuery(QUrl(link).query()).queryItems(QUrl::FullyDecoded);
    }

    // The entries of the after-login choice menu: text and whether enabled.
    static QList<std::pair<QString, bool>> choiceMenu(AfterLoginBehaviorWidget *widget, MMenu **menuOut = nullptr)
    {
        // Calls the button's slot directly, which builds the menu that menu() and menuActions()
        // then give access to.
        widget->onRoomTypeToOpenButtonClicked();
        MMenu *menu = widget->menu();
        QList<std::pair<QString, bool>> entries;
        // Without a menu menuOut stays untouched, so a caller has to initialise its pointer to
        // null.
        if (!menu)
            return entries;
        for (QAction *action : widget->menuActions())
            entries.append({action->text(), action->isEnabled()});
        if (menuOut)
            *menuOut = menu;
        return entries;
    }

    // Picks an entry of the after-login menu by its visible text. A fatal assertion in here only
    // leaves this helper: the test is marked as failed but its next statements still run.
    static void choose(AfterLoginBehaviorWidget *widget, const QString &text)
    {
        MMenu *menu = nullptr;
        choiceMenu(widget, &menu);
        ASSERT_NE(menu, nullptr);
        for (QAction *action : widget->menuActions()) {
            if (action->text() == text) {
                action->trigger();
                // Triggering an action from code is not a click in the menu, so the menu is closed
                // by hand.
                menu->close();
                return;
            }
        }
        FAIL() << "no entry " << text.toStdString();
    }

    // Each test gets its own fixture object, so the list of caught links starts empty.
    UrlCatcher catcher;
};

// The wizard trims the name and turns it to lower case before judging it. The table therefore
// holds both sides: " Alice " becomes "alice" and is taken, "  dave  " becomes "dave" and is free,
// while a blank inside a name or password is refused.
TEST_F(UserCreationWizardTest, TheFormAcceptsOnlyANewNameInLowerCaseAndAValidPassword)
{
    UserCreationWizardImpl *wizard = openWizard(QStringLiteral("admin"));
    ASSERT_NE(wizard, nullptr);
    UserCreationWizard::popup(context(QStringLiteral("admin")));
    // Comparing the pointers shows that no second wizard replaced the first; equal titles would
    // not prove it.
    EXPECT_EQ(qobject_cast<UserCreationWizardImpl *>(driver(QStringLiteral("admin")).toolWidget(WizardName)->dialogWidget()), wizard)
        << "a second popup raises the open wizard";
    auto *form = qobject_cast<CreateUserFormPage *>(wizard->currentPage());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Create a new User"));
    EXPECT_FALSE(form->createUserButton()->isEnabled());

    struct Case
    {
        QString name;
        QString password;
        bool isAccepted;
    };
    const Case cases[] = {
        {QStringLiteral("ALICE"), Password, false}, // "alice" is known
        {QStringLiteral(" Alice "), Password, false},
        {QStringLiteral("two words"), Password, false},
        {QString(), Password, false},
        {QStringLiteral("dave"), QString(), false},
        {QStringLiteral("dave"), QStringLiteral("has blank"), false},
        {QStringLiteral("Dave"), Password, true},
        {QStringLiteral("  dave  "), Password, true},
    };
    // All rows run on the same form and set both fields, so the button must also go back to
    // disabled or enabled as the input changes, and no row depends on the one before it.
    for (const Case &c : cases) {
        form->userNameField()->setText(c.name);
        form->passwordField()->setText(c.password);
        EXPECT_EQ(form->createUserButton()->isEnabled(), c.isAccepted) << c.name.toStdString() << " / " << c.password.toStdString();
    }
}

// Follows one user through the three steps. The later steps build on ids and links from the
// earlier ones, so the order of the blocks matters.
TEST_F(UserCreationWizardTest, AFullRunCreatesTheUserTheChatsAndTheLinksStepByStep)
{
    UserCreationWizardImpl *wizard = openWizard(QStringLiteral("admin"));
    ASSERT_NE(wizard, nullptr);
    auto *form = qobject_cast<CreateUserFormPage *>(wizard->currentPage());
    ASSERT_NE(form, nullptr);
    // Capturing starts before the password is typed, so the check further down covers the form,
    // the request and the first success page.
    testkit::LogCapture log;
    // Outer blanks and capitals are given on purpose: the server and all later titles must show
    // "newuser".
    form->userNameField()->setText(QStringLiteral(" NewUser "));
    form->passwordField()->setText(Password);
    form->forceChangeCheckBox()->setChecked(true);
    ASSERT_TRUE(form->createUserButton()->isEnabled());
    form->createUserButton()->click();

    auto *success = waitForPage<CreateUserSuccessPage>(wizard);
    ASSERT_NE(success, nullptr);
    // Read from the database and not from the wizard, so the comparison with wizard->userId() has
    // an independent side.
    const qint64 newUserId = serverUserId(QStringLiteral("newuser"));
    ASSERT_GT(newUserId, 0);
    EXPECT_EQ(wizard->userId(), newUserId);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("User \"newuser\" Created Successfully"));
    // The tick in the form must survive the way to the server, so the stored properties are
    // unpacked instead of asking the client.
    const auto properties = UserProperties::fromByteArray(
        value(QStringLiteral("SELECT properties FROM user WHERE id = %1").arg(newUserId)).toByteArray());
    EXPECT_TRUE(properties.isUserForcedToChangeItsPassword());

    // The login information: masked until revealed, copied as itself and marked secret.
    LoginInfoViewer *info = success->loginInfoViewer();
    EXPECT_EQ(info->loginInfoText(), expectedInfoText(QStringLiteral("newuser")));
    EXPECT_FALSE(info->textBrowser()->toPlainText().contains(Password));
    EXPECT_TRUE(info->testButton()->isHidden()) << "the login information is no URL";
    info->setRevealed(true);
    // The text browser separates lines with a plain line feed, so the carriage returns are taken
    // out of the expected text.
    EXPECT_EQ(info->textBrowser()->toPlainText(), expectedInfoText(QStringLiteral("newuser")).remove(QLatin1Char('\r')));
    info->copyButton()->click();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), expectedInfoText(QStringLiteral("newuser")));
    // Clipboard managers that honour this KDE hint keep the entry out of their history.
    EXPECT_EQ(copied->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));

    // The link of the first step: no room, no intercom, no after-login choice.
    LoginLinkTweaker *tweaker = success->loginLinkTweaker();
    // loginInfoText() gives the real link even while the viewer shows the masked one.
    const QString link = tweaker->viewer()->loginInfoText();
    EXPECT_TRUE(link.startsWith(QStringLiteral("ombrix://command?"))) << link.toStdString();
    const QList<std::pair<QString, QString>> expectedQuery = {
        {QStringLiteral("action"), QStringLiteral("login")},
        {QStringLiteral("host"), QStringLiteral("localhost")},
        {QStringLiteral("port"), QString::number(server->port())},
        {QStringLiteral("un"), QStringLiteral("newuser")},
        {QStringLiteral("pw"), Password},
    };
    EXPECT_EQ(queryOf(link), expectedQuery);
    EXPECT_TRUE(tweaker->afterLoginBehaviorWidget()->isHidden());
    // In a link the delimiters of the password are escaped, so a search for the whole password
    // would find nothing even in an unmasked text. Only its start, before the first delimiter, is
    // looked for.
    EXPECT_FALSE(tweaker->viewer()->textBrowser()->toPlainText().contains(QStringLiteral("Pa$$")));
    tweaker->viewer()->testButton()->click();
    // Fatal, because first() below needs an entry.
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(queryOf(catcher.urls.first().toString()), expectedQuery);
    EXPECT_FALSE(log.containsSubstring(Password)) << "the password is never logged";

    // "User Profile" opens the new user's profile, as often as pressed, and the page stays.
    ASSERT_TRUE(eventually([&] {
        return !profile(QStringLiteral("admin"))->engine()->userEngine()->findUserByUserId(newUserId).isNull();
    })) << "the client learns of the new user";
    QAction *openProfile = UserActions::instance(newUserId, context(QStringLiteral("admin")))->openUserProfileAction();
    ASSERT_TRUE(openProfile->isEnabled());
    // Counting the action's signal is enough to show that the button uses this shared action,
    // whatever window it opens.
    QSignalSpy profileOpened(openProfile, &QAction::triggered);
    success->userProfileButton()->click();
    success->userProfileButton()->click();
    EXPECT_EQ(profileOpened.count(), 2);
    EXPECT_EQ(wizard->currentPage(), success);

    // Step two: both chats, one request after the other.
    success->createChatsButton()->click();
    auto *chats = waitForPage<CreateChatsWithUserFormPage>(wizard);
    ASSERT_NE(chats, nullptr);
    EXPECT_TRUE(chats->privateChatCheckBox()->isChecked());
    EXPECT_FALSE(chats->groupChatCheckBox()->isChecked());
    EXPECT_FALSE(chats->groupChatNameField()->isEnabled());
    // The suggested name contains double quotes, so the query below puts it in single quotes.
    EXPECT_EQ(chats->groupChatNameField()->text(), QStringLiteral("Meeting with \"newuser\""));
    chats->groupChatCheckBox()->setChecked(true);
    chats->createChatsButton()->click();
    auto *chatsDone = waitForPage<CreateChatsWithUserSuccessPage>(wizard);
    ASSERT_NE(chatsDone, nullptr);
    const qint64 groupId = value(QStringLiteral("SELECT id FROM room WHERE name = 'Meeting with \"newuser\"'")).toLongLong();
    const qint64 adminId = serverUserId(QStringLiteral("admin"));
    // Joins the memberships with themselves to find a room that both users are in; the room type
    // keeps out group chats that they also share, such as the one just created.
    const qint64 privateId = value(QStringLiteral("SELECT m1.room_id FROM membership m1 JOIN membership m2 ON m1.room_id = m2.room_id "
                                                  "JOIN room r ON r.id = m1.room_id WHERE r.room_type = 0 AND m1.user_id = %1 AND m2.user_id = %2")
                                       .arg(adminId).arg(newUserId)).toLongLong();
    ASSERT_GT(groupId, 0);
    ASSERT_GT(privateId, 0);
    EXPECT_LT(privateId, groupId) << "the private chat is created first";
    EXPECT_TRUE(isMember(newUserId, groupId)) << "adding waited for the group chat's id";

    // The after-login choice offers both chats and writes room and intercom letters.
    AfterLoginBehaviorWidget *after = chatsDone->loginLinkTweaker()->afterLoginBehaviorWidget();
    EXPECT_FALSE(after->isHidden());
    // "Do nothing" is the choice in force at first and is expected to be disabled, while the two
    // others can be picked.
    const QList<std::pair<QString, bool>> allThree = {{QStringLiteral("Do nothing"), false},
                                                      {QStringLiteral("Open private chat"), true},
                                                      {QStringLiteral("Open group chat"), true}};
    EXPECT_EQ(choiceMenu(after), allThree);
    choose(after, QStringLiteral("Open group chat"));
    after->intercomSettingsWidget()->listenCheckBox()->setChecked(true);
    after->intercomSettingsWidget()->watchCheckBox()->setChecked(true);
    // The new items are appended, so they must follow the login parameters, first the room and
    // then the intercom letters: l for listening and w for watching.
    auto withRoom = expectedQuery;
    withRoom.append({QStringLiteral("room"), QString::number(groupId)});
    withRoom.append({QStringLiteral("icom"), QStringLiteral("lw")});
    EXPECT_EQ(queryOf(chatsDone->loginLinkTweaker()->viewer()->loginInfoText()), withRoom);
    // Back to nothing: no room, the switches disabled but still written.
    choose(after, QStringLiteral("Do nothing"));
    EXPECT_FALSE(after->intercomSettingsWidget()->isEnabled());
    // Starts again from the base query: only the room item goes away, while icom keeps the value
    // lw from the disabled switches.
    auto withoutRoom = expectedQuery;
    withoutRoom.append({QStringLiteral("icom"), QStringLiteral("lw")});
    EXPECT_EQ(queryOf(chatsDone->loginLinkTweaker()->viewer()->loginInfoText()), withoutRoom);

    // Step three: Operations, which the new user is not in.
    chatsDone->nextButton()->click();
    auto *existing = waitForPage<AddUserToExistingChatsFormPage>(wizard);
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Add the user newuser to Group Chats"));
    // Nothing is selected yet; choosing one room is what enables the button.
    EXPECT_FALSE(existing->addButton()->isEnabled());
    const qint64 operationsId = roomId(QStringLiteral("admin"), QStringLiteral("Operations"));
    existing->selectRoomsWidget()->setRoomSelected(operationsId, true);
    ASSERT_TRUE(existing->addButton()->isEnabled());
    existing->addButton()->click();
    auto *added = waitForPage<AddUserToExistingChatsSuccessPage>(wizard);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->label()->text(), QStringLiteral("User \"newuser\" successfully added to the following existing Chats: Operations"));
    EXPECT_TRUE(isMember(newUserId, operationsId));
    added->okButton()->click();
    // The window goes away some time after the click, hence the polling; the null result is the
    // sign that the wizard has closed.
    EXPECT_TRUE(eventually([&] { return driver(QStringLiteral("admin")).toolWidget(WizardName) == nullptr; }));
}

// Tests the widget on its own, so the ids need no rooms on the server; the wizard is opened just
// to bring up the administrator's client.
TEST_F(UserCreationWizardTest, TheAfterLoginMenuOffersOnlyTheChatsThatExist)
{
    UserCreationWizardImpl *wizard = openWizard(QStringLiteral("admin"));
    ASSERT_NE(wizard, nullptr);
    struct Case
    {
        qint64 privateId;
        qint64 groupId;
        QStringList entries;
    };
    // An id of -1 means that the chat does not exist. "Do nothing" is offered as soon as there is
    // at least one chat: {7, -1} gives two entries, {7, 9} gives three.
    const Case cases[] = {
        {-1, -1, {}},
        {7, -1, {QStringLiteral("Do nothing"), QStringLiteral("Open private chat")}},
        {-1, 9, {QStringLiteral("Do nothing"), QStringLiteral("Open group chat")}},
        {7, 9, {QStringLiteral("Do nothing"), QStringLiteral("Open private chat"), QStringLiteral("Open group chat")}},
    };
    for (const Case &c : cases) {
        AfterLoginBehaviorWidget widget(context(QStringLiteral("admin")), nullptr);
        widget.setRoomsToChooseFrom(c.privateId, c.groupId);
        // With neither chat there is nothing to choose, so the whole widget is hidden and its menu
        // is not judged below.
        EXPECT_EQ(widget.isHidden(), c.entries.isEmpty());
        QStringList texts;
        for (const auto &entry : choiceMenu(&widget))
            texts.append(entry.first);
        if (!c.entries.isEmpty())
            EXPECT_EQ(texts, c.entries);
        // Offering a chat does not choose it: until the user picks an entry there is no room to
        // open.
        EXPECT_EQ(widget.roomIdToOpen(), -1);
    }
    testkit::LogCapture log;
    // A number outside the known choices falls back to doing nothing and leaves a log line,
    // whereas 2 is mapped as it is.
    EXPECT_EQ(RoomTypeToOpen::fromInt(5), RoomTypeToOpen(RoomTypeToOpen::DoNothing));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected value:")));
    EXPECT_EQ(RoomTypeToOpen::fromInt(2), RoomTypeToOpen(RoomTypeToOpen::Public));
}

// Provokes three refusals by the server in turn. Each wizard must be gone before the next is
// opened for the same viewer, because popup() would otherwise raise the old one with its old
// state.
TEST_F(UserCreationWizardTest, RefusalsEndOnTheirErrorPageAndOkClosesTheWizard)
{
    // A name the server holds that the administrator's client has not learnt of yet.
    profile(QStringLiteral("admin"));
    // The row is written past the server's normal way of creating users, after the administrator's
    // profile exists, so the form does not know the name and lets it through, unlike "ALICE" in
    // the form test. Only the server can then refuse it.
    ASSERT_TRUE(server->runSql(QStringLiteral("INSERT INTO user (name, password_hash, is_administrator, created_utc_ms, last_modified_utc_ms) "
                                              "VALUES ('ghost', 'x', 0, 0, 0)")));
    UserCreationWizardImpl *wizard = openWizard(QStringLiteral("admin"));
    ASSERT_NE(wizard, nullptr);
    auto *form = qobject_cast<CreateUserFormPage *>(wizard->currentPage());
    form->userNameField()->setText(QStringLiteral("Ghost"));
    form->passwordField()->setText(Password);
    ASSERT_TRUE(form->createUserButton()->isEnabled());
    form->createUserButton()->click();
    auto *taken = waitForPage<CreateUserErrorPage>(wizard);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Cannot Create User Error"));
    EXPECT_EQ(taken->label()->text(), QStringLiteral("Cannot create user because of the following error: The username is already taken."));
    EXPECT_FALSE(driver(QStringLiteral("admin")).isResponseErrorShown()) << "the page shows the refusal itself";
    taken->okButton()->click();
    EXPECT_TRUE(eventually([&] { return driver(QStringLiteral("admin")).toolWidget(WizardName) == nullptr; }));

    // A group chat name of blanks is sent unchanged; the server refuses it.
    wizard = openWizard(QStringLiteral("admin"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(qobject_cast<CreateUserFormPage *>(wizard->currentPage())->userNameField()->text().isEmpty())
        << "a new wizard starts empty";
    // Puts the wizard into the state after a successful first step, using the existing user bob,
    // so that the chat page can be tested without creating another user.
    wizard->setUserName(QStringLiteral("bob"));
    wizard->setUserPassword(Password);
    wizard->setUserId(serverUserId(QStringLiteral("bob")));
    auto *chats = new CreateChatsWithUserFormPage(wizard);
    wizard->setCurrentPage(chats);
    // With the private chat off, the group chat is the only request, so the error must come from
    // it.
    chats->privateChatCheckBox()->setChecked(false);
    chats->groupChatCheckBox()->setChecked(true);
    chats->groupChatNameField()->setText(QString());
    // The form only refuses an empty name; three blanks enable the button and leave the decision
    // to the server.
    EXPECT_FALSE(chats->createChatsButton()->isEnabled());
    chats->groupChatNameField()->setText(QStringLiteral("   "));
    ASSERT_TRUE(chats->createChatsButton()->isEnabled());
    chats->createChatsButton()->click();
    auto *invalid = waitForPage<CreateChatsWithUserErrorPage>(wizard);
    ASSERT_NE(invalid, nullptr);
    EXPECT_TRUE(invalid->label()->text().startsWith(QStringLiteral("Cannot create chat(s) with user because of the following error: ")));
    // Adding the user needs the id of the group chat, and a refused chat has none, so this request
    // must not go out.
    EXPECT_EQ(server->receivedMessageCount(csp::NetworkMessageType::AddUserToPublicRoomRequest), 0);
    invalid->okButton()->click();
    EXPECT_TRUE(eventually([&] { return driver(QStringLiteral("admin")).toolWidget(WizardName) == nullptr; }));

    // A plain member reaching the wizard is refused by the server.
    wizard = openWizard(QStringLiteral("bob"));
    ASSERT_NE(wizard, nullptr);
    form = qobject_cast<CreateUserFormPage *>(wizard->currentPage());
    form->userNameField()->setText(QStringLiteral("mallory"));
    form->passwordField()->setText(Password);
    form->createUserButton()->click();
    auto *refused = waitForPage<CreateUserErrorPage>(wizard);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->label()->text(), QStringLiteral("Cannot create user because of the following error: Admin rights required"));
    // The refusal must also leave nothing behind in the database.
    EXPECT_EQ(serverUserId(QStringLiteral("mallory")), -1);
}

TEST_F(UserCreationWizardTest, NotLoggedInTheLoginDialogIsAskedForAndNothingIsSent)
{
    UserCreationWizardImpl *wizard = openWizard(QStringLiteral("admin"));
    ASSERT_NE(wizard, nullptr);
    Network *network = context(QStringLiteral("admin"))->network();
    network->logout();
    // Logging out is asynchronous; clicking earlier could still send the request over the old
    // login.
    ASSERT_TRUE(eventually([&] { return !network->isLoggedIn(); }));
    // Installed after the logout, so it counts only what the form's button causes.
    QSignalSpy loginDialog(network, &Network::showLoginDialogRequested);
    auto *form = qobject_cast<CreateUserFormPage *>(wizard->currentPage());
    form->userNameField()->setText(QStringLiteral("offline"));
    form->passwordField()->setText(Password);
    form->createUserButton()->click();
    // The checks below are partly about things that must not happen, which gives no event to wait
    // for, so a fixed time is allowed for a stray request or page change to show up.
    testkit::processEventsFor(100);
    EXPECT_EQ(loginDialog.count(), 1);
    // The form must stay usable, so that the user can press the button again after logging in.
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(wizard->currentPage(), form);
    EXPECT_EQ(server->receivedMessageCount(csp::NetworkMessageType::CreateUserRequest), 0);
}

TEST_F(UserCreationWizardTest, ALongLinkWrapsAnywhereAndTheTextFitsItsHeight)
{
    LoginInfoViewer viewer(context(QStringLiteral("admin")), nullptr);
    // 433 characters, 400 of them the same letter, so the text has no place where a wrap at word
    // boundaries could help.
    const QString link = QStringLiteral("ombrix://command?action=login&pw=") + QString(400, QLatin1Char('x'));
    // Both arguments are the same text, so revealing or masking makes no difference to the height.
    viewer.setLoginInfoText(link, link);
    viewer.resize(300, 400);
    viewer.show();
    // The new size reaches the layout and the text through events, so they are processed before
    // the height is read.
    testkit::processEventsFor(50);
    const int narrow = viewer.textBrowser()->height();
    viewer.resize(900, 400);
    testkit::processEventsFor(50);
    const int wide = viewer.textBrowser()->height();
    EXPECT_GT(narrow, wide) << "one unbroken word still wraps, and the height follows the width";
    // Equal limits mean that the height is fixed to the text and a layout can neither stretch nor
    // squeeze it.
    EXPECT_EQ(viewer.textBrowser()->maximumHeight(), viewer.textBrowser()->minimumHeight());
}

TEST_F(UserCreationWizardTest, ImportOpensTheImportWizardAndTheFormStays)
{
    UserCreationWizardImpl *wizard = openWizard(QStringLiteral("admin"));
    ASSERT_NE(wizard, nullptr);
    auto *form = qobject_cast<CreateUserFormPage *>(wizard->currentPage());
    ASSERT_NE(form, nullptr);
    form->userNameField()->setText(QStringLiteral("kept"));
    form->importButton()->click();
    EXPECT_TRUE(eventually([&] {
        return driver(QStringLiteral("admin")).toolWidget(QStringLiteral("static void user_actions_impl::ImportUsersWizard")) != nullptr;
    }));
    EXPECT_EQ(wizard->currentPage(), form);
    // The typed name shows that the form was left as it was and not rebuilt.
    EXPECT_EQ(form->userNameField()->text(), QStringLiteral("kept"));
}

TEST_F(UserCreationWizardTest, WithoutTheUserActionsImportOnlyLogsAndTheFormStays)
{
    testkit::LogCapture log;
    // The false leaves out the create user action, so the import button finds no user actions for
    // this context.
    UserCreationWizardImpl *wizard = openWizard(QStringLiteral("admin"), false);
    ASSERT_NE(wizard, nullptr);
    auto *form = qobject_cast<CreateUserFormPage *>(wizard->currentPage());
    ASSERT_NE(form, nullptr);
    form->importButton()->click();
    EXPECT_TRUE(log.contains(QStringLiteral("No user administration to import users with")));
    EXPECT_EQ(wizard->currentPage(), form);
    // Checked in addition to the log line: the failed import must not open a window either.
    EXPECT_EQ(driver(QStringLiteral("admin")).toolWidget(QStringLiteral("static void user_actions_impl::ImportUsersWizard")), nullptr);
}

TEST_F(UserCreationWizardTest, TheCreateUserActionIsForActiveAdministratorsAndOpensTheWizard)
{
    QAction *forAdmin = UserActions::createUserAction(context(QStringLiteral("admin")));
    // A second call for the same context must return the same action, so that menus and buttons
    // share its state.
    EXPECT_EQ(UserActions::createUserAction(context(QStringLiteral("admin"))), forAdmin);
    EXPECT_TRUE(forAdmin->isVisible());
    EXPECT_EQ(forAdmin->text(), QStringLiteral("Create New User"));
    // The action exists for a plain member too, but is hidden.
    EXPECT_FALSE(UserActions::createUserAction(context(QStringLiteral("bob")))->isVisible());
    driver(QStringLiteral("admin"));
    forAdmin->trigger();
    EXPECT_TRUE(eventually([&] { return driver(QStringLiteral("admin")).toolWidget(WizardName) != nullptr; }));
}

} // namespace

#include "UserCreationWizardTest.moc"
