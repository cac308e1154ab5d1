// The find-user panel against the in-process server: searching as the user types, the
// host's actions per row, late answers, the kept phrase and the found-user cache.

#include "Engine.h"
#include "FindUserWidget.h"
#include "Model.h"
#include "UserEngine.h"
#include "Network.h"
#include "ShowFoundUserProfileAction.h"
#include "User.h"
#include "UserList.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "impl/ActionBar.h"
#include "impl/FindUserWidgetImpl.h"
#include "impl/UserListItemWidget.h"
#include "impl/UserListWidget.h"
#include "impl/UserSearchCache.h"
#include "core/NetworkMessageType.h"
#include "user_picture/UserThumbnailsResponse.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace find_user_widget_impl;
namespace csp = client_server_protocol;

// Gives each test a running server and a logged-in alice. The panel is not created here: a test
// calls open() when it needs one, and the cache test does without.
class FindUserTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        server = std::make_unique<testkit::ServerFixture>();
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so it must cope
        // with members that were never filled.
        ASSERT_TRUE(server->isRunning()) << server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
    }

    void TearDown() override
    {
        // The panel uses alice's view context and alice uses the server, so they are destroyed in
        // that order. The QPointer is null if no panel was opened, and deleting null does nothing.
        delete widget.data();
        alice.reset();
        server.reset();
        ConfigFixture::TearDown();
    }

    // A panel whose host gives every row one profile action.
    void open()
    {
        widget = FindUserWidget::createImpl(alice->viewContext(), nullptr);
        // The panel is both sender and context object, so the connection ends with it, and a
        // second open() starts with a fresh one.
        QObject::connect(widget, &FindUserWidget::createUserActionsRequested, widget,
                         [this](qint64 userId, QList<QAction *> *actions) {
                             // Each request is recorded, which lets a test check how often rows
                             // asked for their actions.
                             requested << userId;
                             actions->append(new ShowFoundUserProfileAction(userId, alice->viewContext(), widget, nullptr));
                         });
        widget->resize(500, 600);
        widget->show();
    }

    // The cast is unchecked and relies on open() having created the panel; before that the result
    // is null.
    FindUserWidgetImpl *impl() const { return static_cast<FindUserWidgetImpl *>(widget.data()); }
    UserListWidget *list() const { return impl()->userListWidget(); }

    QStringList shownUserNames() const
    {
        QStringList names;
        for (UserListItemWidget *row : list()->rows())
            names << row->userNameLabel()->text();
        return names;
    }

    // The count runs from the server's start and is never reset, so tests compare running totals.
    int searches() const { return server->receivedMessageCount(csp::NetworkMessageType::SearchUserRequest); }

    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    QPointer<FindUserWidget> widget;
    QList<qint64> requested;
};

TEST_F(FindUserTest, TypingSearchesAndRowsCarryTheHostsActions)
{
    open();
    EXPECT_EQ(searches(), 0) << "an empty stored phrase sends nothing";
    QTest::keyClicks(impl()->searchField(), QStringLiteral("bo"));
    // The whole list is compared, so the wait ends only when bob is the single row.
    ASSERT_TRUE(testkit::waitUntil([&] { return shownUserNames() == QStringList{QStringLiteral("bob")}; }));
    EXPECT_EQ(searches(), 2) << "one search per typed letter";
    UserListItemWidget *row = list()->rows().first();
    // A single entry means that bob's row asked for its actions once, although two searches were
    // sent.
    EXPECT_EQ(requested, QList<qint64>{row->userId()});
    const QList<MButton *> buttons = row->actionBar()->findChildren<MButton *>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_NE(qobject_cast<ShowFoundUserProfileAction *>(buttons.first()->action()), nullptr);
    EXPECT_EQ(row->displayNameLabel()->textHighlights().size(), 1) << "the phrase is highlighted";

    // A trailing blank leaves the trimmed phrase as it was: the network drops the repeat.
    QTest::keyClick(impl()->searchField(), Qt::Key_Space);
    // That nothing is sent cannot be waited for, so events run for a fixed time, in which an
    // unwanted search would reach the server and raise the count.
    testkit::processEventsFor(200);
    EXPECT_EQ(searches(), 2);
    EXPECT_EQ(shownUserNames(), QStringList{QStringLiteral("bob")});

    // My own user is never listed, even when the server finds it.
    impl()->searchField()->setText(QStringLiteral("alice"));
    // The third search must have arrived before the list is checked; otherwise an empty list could
    // just mean that nothing was asked. The pause after it leaves time for the answer.
    ASSERT_TRUE(testkit::waitUntil([&] { return searches() == 3; }));
    testkit::processEventsFor(200);
    EXPECT_TRUE(shownUserNames().isEmpty());
}

// Phrases are set on the list directly, not typed, so no events are processed between the two
// calls.
TEST_F(FindUserTest, ALateAnswerToAnOlderPhraseIsDropped)
{
    open();
    // Both requests leave before either answer is handled.
    list()->setSearchPhrase(QStringLiteral("o"));
    list()->setSearchPhrase(QStringLiteral("car"));
    ASSERT_TRUE(testkit::waitUntil([&] { return shownUserNames() == QStringList{QStringLiteral("carol")}; }));
    // The list is already right here; the extra time gives a late answer the chance to overwrite
    // it.
    testkit::processEventsFor(300);
    EXPECT_EQ(shownUserNames(), QStringList{QStringLiteral("carol")}) << "the answer for \"o\" must not replace it";
    for (UserListItemWidget *row : list()->rows())
        EXPECT_NE(row->userNameLabel()->text(), QStringLiteral("bob"));
}

// Two panels are opened in turn on one profile, and the second must start with the first one's
// phrase.
TEST_F(FindUserTest, ThePhraseIsKeptForTheProfilesNextPanel)
{
    open();
    // The leading blank tells the stored text from the trimmed phrase: the field must give it
    // back, while the search must still find carol.
    impl()->searchField()->setText(QStringLiteral(" car"));
    ASSERT_TRUE(testkit::waitUntil([&] { return !list()->rows().isEmpty(); }));
    // Another search in between, so that the next panel's search is no repeat within 2 s.
    list()->setSearchPhrase(QStringLiteral("zz"));
    // Deleting the panel clears the QPointer, so open() can fill it again and TearDown deletes
    // only the second panel.
    delete widget.data();
    open();
    EXPECT_EQ(impl()->searchField()->text(), QStringLiteral(" car")) << "stored untrimmed";
    // The selection covers the whole text, so the next typed key replaces the old phrase.
    EXPECT_EQ(impl()->searchField()->selectedText(), QStringLiteral(" car"));
    EXPECT_TRUE(testkit::waitUntil([&] { return shownUserNames() == QStringList{QStringLiteral("carol")}; }))
        << "a stored phrase searches at once";
}

// Works on the cache without a panel, so no painting adds requests of its own.
TEST_F(FindUserTest, CacheAsksOnceWhileARequestIsPending)
{
    UserSearchCache *cache = UserSearchCache::instance(alice->viewContext());
    EXPECT_EQ(UserSearchCache::instance(alice->viewContext()), cache);
    // Stays -1 if alice's engine does not list bob, and the assertion after the loop then ends the
    // test.
    qint64 bob = -1;
    for (const User &user : alice->viewContext()->model()->engine()->userEngine()->allUsers())
        if (user.userName() == QStringLiteral("bob"))
            bob = user.userId();
    ASSERT_GT(bob, 0);

    // The loop runs no events, so no answer is handled between the rounds and each read must
    // return null. Rounds two and three find the request pending.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(cache->findUserByUserId(bob).isNull());
        EXPECT_TRUE(cache->findUserThumbnailByUserId(bob).isNull());
    }
    // Polling calls the finder itself, which both checks for the user and repeats the read while
    // the request is pending.
    ASSERT_TRUE(testkit::waitUntil([&] { return !cache->findUserByUserId(bob).isNull(); }));
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return server->receivedMessageCount(csp::NetworkMessageType::UserThumbnailsRequest) >= 1; }));
    // Leaves time for a second thumbnail request to show up before the count is compared.
    testkit::processEventsFor(300);
    EXPECT_EQ(server->receivedMessageCount(csp::NetworkMessageType::UserThumbnailsRequest), 1);
    EXPECT_EQ(cache->findUserByUserId(bob).userName(), QStringLiteral("bob"));
    EXPECT_TRUE(cache->findUserByUserId(bob).passwordHash().isEmpty());

    // Thumbnail bytes that do not decode count as received: no further request.
    csp::UserThumbnailsResponse broken(1, {{bob, QByteArray("not a picture")}});
    // The response goes straight to the cache, without the server, and replaces any thumbnail that
    // was stored before.
    cache->handle(broken);
    // This read would send another request if a null image were taken for a missing one; the pause
    // lets such a request be counted.
    EXPECT_TRUE(cache->findUserThumbnailByUserId(bob).isNull());
    testkit::processEventsFor(200);
    EXPECT_EQ(server->receivedMessageCount(csp::NetworkMessageType::UserThumbnailsRequest), 1);
}

} // namespace
