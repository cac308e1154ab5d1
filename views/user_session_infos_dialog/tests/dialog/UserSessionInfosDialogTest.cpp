/*
 * Tests the sessions dialog against a running server and against lists put straight into the
 * model. The fixture shares one server across the suite and gives each test a new client profile
 * for alice. The tests find the dialog by its ToolWidget key and read the rows through their
 * accessors. They cover ending another session, the texts and rebuilding of rows, and one dialog
 * per profile.
 */
#include "UserSessionInfoWidget.h"
#include "UserSessionInfosDialog.h"

#include "Model.h"
#include "Network.h"
#include "UserSessionInfoList.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "core/NetworkMessage.h"
#include "internationalization/Tr.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/ClientProfile.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns the rows that exist at this moment. A refresh deletes them, so call this again after a
// list change instead of keeping the pointers.
QList<UserSessionInfoWidget *> rowsOf(const QWidget *dialog)
{
    return dialog->findChildren<UserSessionInfoWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

class UserSessionInfosDialogTest : public testkit::ConfigFixture
{
protected:
    // Runs once before the first test of the suite, so what a test leaves on the server is still
    // there for the next one.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        // A server that did not start ends the setup here, before alice is created; its error text
        // goes into the failure message.
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        alice->mainWindow()->show();
        QApplication::setActiveWindow(alice->mainWindow());
    }

    void TearDown() override
    {
        // The dialog holds alice's view context, so it has to go before alice does. A test that
        // opened none gets null here.
        if (ToolWidget *open = dialogOf(*alice))
            delete open;
        alice.reset();
        ConfigFixture::TearDown();
    }

    static ToolWidget *dialogOf(testkit::ViewClientProfile &profile)
    {
        // Must match the key built in UserSessionInfosDialog::popup, or the lookup finds nothing.
        return ToolWidget::find(
            ToolWidgetKey(QStringLiteral("UserSessionInfosDialog"), profile.profile()->profileName()));
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
};

testkit::ServerFixture *UserSessionInfosDialogTest::s_server = nullptr;

TEST_F(UserSessionInfosDialogTest, DeletingTheOtherSessionLogsItOutAndTheListFollows)
{
    // A second client of the same user, so that alice has two sessions on the server.
    testkit::ClientProfile otherDesktop(*s_server, QStringLiteral("alice"));
    ASSERT_TRUE(alice->login());
    ASSERT_TRUE(otherDesktop.login());
    // The list reaches the model some time after login, so wait for both sessions before opening
    // the dialog.
    ASSERT_TRUE(testkit::waitUntil([&] { return alice->model()->userSessionInfoList().list().size() == 2; }));

    UserSessionInfosDialog::popup(alice->viewContext());
    ToolWidget *toolWidget = dialogOf(*alice);
    ASSERT_NE(toolWidget, nullptr);
    QWidget *dialog = toolWidget->dialogWidget();
    ASSERT_EQ(rowsOf(dialog).size(), 2);

    // Both rows have a delete button, this client's own included.
    const QByteArray otherHash = client_server_protocol::NetworkMessage::userSessionIdHash(
        otherDesktop.network()->userSessionId());
    // Rows are matched by id hash, since the test does not rely on the order in which the server
    // lists the sessions.
    UserSessionInfoWidget *otherRow = nullptr;
    for (UserSessionInfoWidget *row : rowsOf(dialog)) {
        EXPECT_NE(row->deleteButton(), nullptr);
        if (row->userSessionInfo().userSessionIdHash() == otherHash)
            otherRow = row;
    }
    ASSERT_NE(otherRow, nullptr);
    EXPECT_EQ(otherRow->clientTypeLabel()->text(), QStringLiteral("Client Type: LinuxDesktop"));

    // The spy must exist before the click, or a quick logout could be missed.
    QSignalSpy loggedOut(otherDesktop.network(), &Network::loginStatusChanged);
    testkit::leftClick(otherRow->deleteButton());
    // Looks through all recorded status changes for one whose first argument is false, which is
    // the logout.
    ASSERT_TRUE(testkit::waitUntil([&] {
        for (const QVariantList &args : loggedOut) {
            if (!args.at(0).toBool())
                return true;
        }
        return false;
    }));
    // Fetches the rows anew on each pass, because the refresh deletes the old ones, otherRow among
    // them.
    ASSERT_TRUE(testkit::waitUntil([&] {
        for (UserSessionInfoWidget *row : rowsOf(dialog)) {
            if (row->userSessionInfo().userSessionIdHash() == otherHash)
                return false;
        }
        return true;
    }));
}

TEST_F(UserSessionInfosDialogTest, RowsShowTheSessionAndFollowEveryChangeOfTheList)
{
    UserSessionInfosDialog::popup(alice->viewContext());
    QWidget *dialog = dialogOf(*alice)->dialogWidget();
    // Alice is not logged in here, so the lists come from the test alone. The rows are checked
    // without waiting, as the model's signal reaches the dialog within this call.
    alice->model()->setUserSessionInfoList(UserSessionInfoList());
    EXPECT_TRUE(rowsOf(dialog).isEmpty());

    // 2 March 2030 10:20:30 UTC; the test runs in UTC.
    const qint64 created = 1'898'677'230'000;
    // The address is packed with its first part in the top byte: 192, 168, 0 and 1 give
    // 192.168.0.1. Client type 3 shows as LinuxDesktop, while 42 is not a known type and shows as
    // Unknown.
    const UserSessionInfo withAddress(QByteArray("hash-1"), created, (192u << 24) | (168u << 16) | 1u, 3);
    const UserSessionInfo withoutAddress(QByteArray("hash-2"), created, 0, 42);
    alice->model()->setUserSessionInfoList(UserSessionInfoList({withAddress, withoutAddress}));
    QList<UserSessionInfoWidget *> rows = rowsOf(dialog);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->clientTypeLabel()->text(), QStringLiteral("Client Type: LinuxDesktop"));
    EXPECT_EQ(rows[0]->addressLabel()->text(), QStringLiteral("IPv4: 192.168.0.1"));
    EXPECT_EQ(rows[0]->activeSinceLabel()->text(), QStringLiteral("Active since: 2 Mar 30 10:20:30"));
    EXPECT_EQ(rows[1]->clientTypeLabel()->text(), QStringLiteral("Client Type: Unknown"));
    EXPECT_EQ(rows[1]->addressLabel()->text(), QStringLiteral("IPv4: no connection"));
    EXPECT_EQ(rows[0]->deleteButton()->toolTip(), QStringLiteral("Delete session"));

    // Every row is built anew, also the unchanged one.
    QPointer<UserSessionInfoWidget> first = rows[0];
    // QPointer turns null once its widget is deleted, which proves that the row was replaced and
    // not reused.
    alice->model()->setUserSessionInfoList(UserSessionInfoList({withAddress}));
    EXPECT_TRUE(first.isNull());
    ASSERT_EQ(rowsOf(dialog).size(), 1);

    // Rows take their texts when they are filled, so the new language shows only after the next
    // list change builds them again.
    Tr::setDisplayLanguage(Tr::German);
    alice->model()->setUserSessionInfoList(UserSessionInfoList({withoutAddress}));
    EXPECT_EQ(rowsOf(dialog).at(0)->addressLabel()->text(), QStringLiteral("IPv4: keine Verbindung"));
    // The language is set through a static function and outlasts this test; others compare English
    // texts.
    Tr::setDisplayLanguage(Tr::English);
}

TEST_F(UserSessionInfosDialogTest, OneDialogPerProfile)
{
    testkit::ViewClientProfile bob(*s_server, QStringLiteral("bob"), config());
    UserSessionInfosDialog::popup(alice->viewContext());
    ToolWidget *first = dialogOf(*alice);
    ASSERT_NE(first, nullptr);
    // A second popup for the same profile must leave the first tool widget in place.
    UserSessionInfosDialog::popup(alice->viewContext());
    EXPECT_EQ(dialogOf(*alice), first);
    EXPECT_EQ(ToolWidget::find(ToolWidgetKey(QStringLiteral("UserSessionInfosDialog"),
                                             alice->profile()->profileName())),
              first);
    UserSessionInfosDialog::popup(bob.viewContext());
    ToolWidget *bobs = dialogOf(bob);
    ASSERT_NE(bobs, nullptr);
    EXPECT_NE(bobs, first);
    // TearDown closes only alice's dialog, so bob's is deleted here, before bob goes out of scope.
    delete bobs;
}

} // namespace
