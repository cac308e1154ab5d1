// Room widgets of two clients logged in to the in-process server: the panes a room opens
// with, the side bar and its stored width, the messengers of the main thread and of a
// discussion, and the routing of requests between them.

#include "Engine.h"
#include "EngineEvents.h"
#include "InteractiveAction.h"
#include "Model.h"
#include "NavigationHistory.h"
#include "NavigationHistoryRoomEntry.h"
#include "UiSchemeType.h"
#include "Network.h"
#include "RoomEngine.h"
#include "RoomSideBar.h"
#include "RoomToolBar.h"
#include "RoomWidget.h"
#include "ShowRoomWidgetSpec.h"
#include "TextMessage.h"
#include "TextMessageEditorView.h"
#include "TextMessageEngine.h"
#include "TextMessagePane.h"
#include "TextMessageProperties.h"
#include "TextMessageQuoteWidget.h"
#include "TextMessageWidget.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "impl/MainTabWidget.h"
#include "impl/RoomTabWidget.h"
#include "impl/RoomToolBarImpl.h"
#include "impl/RoomWidgetImpl.h"
#include "impl/text_messenger/TextMessenger.h"
#include "impl/text_messenger/TextMessengerCarousel.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/carousel/CarouselWidget.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>

#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace room_widget_impl;

// The widget under test is always bob's. Alice mostly acts as the other side: what she sends
// travels through the server and reaches bob's engine, and from there his widget.
class RoomWidgetTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        server = std::make_unique<testkit::ServerFixture>();
        ASSERT_TRUE(server->isRunning()) << server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("alice"), config());
        // Bob is built on alice's application context, so alice has to be created first and
        // destroyed last.
        bob = std::make_unique<testkit::ViewClientProfile>(*server, QStringLiteral("bob"), config(),
                                                           alice->appContext());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        ASSERT_TRUE(bob->loginAndWaitForFirstSync());
        // Looked up by name in bob's data, which works only after the first sync has brought him
        // the rooms.
        design = testkit::roomIdByName(*bob, QStringLiteral("Design"));
        ASSERT_GT(design, 0);
    }

    void TearDown() override
    {
        // Both are QPointers, so a widget already deleted by a test or by its parent reads as
        // null, and deleting null does nothing. They go before the profiles whose view context
        // they use.
        delete widget.data();
        delete host.data();
        bob.reset();
        alice.reset();
        server.reset();
        // Pictures render on the global pool: let it finish before the application goes.
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    // Runs only what is queued on this side. Anything that has to travel through the server needs
    // waitUntil around it.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // A message by alice (under parent, when positive) once bob holds it; its id or -1.
    qint64 post(const QString &text, qint64 parent = 0, testkit::ViewClientProfile *author = nullptr)
    {
        using namespace client_server_protocol;
        (author ? author : alice.get())
            ->network()
            ->sendSystemTriggeredRequest(CreateTextMessageRequest(Request::nextRequestId(), design, parent,
                                                                  TextMessageType::Regular, TextMarkupType::TextPlain,
                                                                  text, TextMessageProperties().toByteArray()));
        // The request does not give back the id, so the message is recognised by its text in bob's
        // engine. Texts must therefore be unique within a test. On a timeout -1 is returned, which
        // callers catch with ASSERT_GT(id, 0).
        qint64 id = -1;
        testkit::waitUntil([&] {
            TextMessageEngine *engine = bob->engine()->textMessageEngine();
            const DiscussionChart chart = engine->discussionChartByRoomId(design);
            for (auto it = chart.textMessageIdToCreatedUtcMillisMap().cbegin();
                 it != chart.textMessageIdToCreatedUtcMillisMap().cend(); ++it)
                if (engine->findTextMessageByTextMessageId(it.key()).text() == text)
                    id = it.key();
            return id > 0;
        });
        return id;
    }

    // Bob's room widget over Design, shown offscreen.
    void open()
    {
        // Without a parent the widget is a window of its own, which nothing else deletes: a test
        // that opens a second one deletes the first before calling this.
        widget = RoomWidget::createImpl(design, bob->viewContext(), nullptr);
        widget->resize(1000, 700);
        widget->show();
        settle();
    }

    // An unchecked cast that rests on createImpl() building a RoomWidgetImpl; it must not be used
    // through before open() or createImpl() has filled the pointer.
    RoomWidgetImpl *impl() const { return static_cast<RoomWidgetImpl *>(widget.data()); }
    TextMessengerCarousel *carousel() const { return impl()->mainTabWidget()->textMessengerCarousel(); }
    // The threads of the pages in order: -1 stands for the main thread, a message id for the
    // discussion below that message. A room with the discussion of message 7 open gives {-1, 7}.
    QList<qint64> pages() const
    {
        QList<qint64> ids;
        for (QWidget *page : carousel()->widgets())
            ids << qobject_cast<TextMessenger *>(page)->parentTextMessageId();
        return ids;
    }

    // The message the composer quotes, or -1.
    static qint64 quotedId(const TextMessageEditorView *editor)
    {
        // The quote is a child widget of the composer, so its presence alone tells whether
        // something is quoted.
        const auto *quote = editor->findChild<text_message_view_kit::TextMessageQuoteWidget *>();
        return quote ? quote->textMessageId() : -1;
    }

    // Reads the profile anew on each call, so it shows what the widget has stored and not a copy
    // taken earlier.
    RoomWidgetPrefs prefs() const
    {
        return MainWidgetUiConfig::getFrom(bob->profile()).roomWidgetPrefs(design);
    }
    void storePrefs(bool visible, int widthInDip)
    {
        // Reads, changes and writes back the whole section, so that other settings keep their
        // values. The room's preferences are a copy and have to be set again before saving.
        MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(bob->profile());
        RoomWidgetPrefs p = config.roomWidgetPrefs(design);
        p.m_isRoomSideBarVisible = visible;
        p.m_roomSideBarWidthInDip = widthInDip;
        config.setRoomWidgetPrefs(p);
        config.saveTo(bob->profile());
    }

    // Declared in the order of dependence, so even without TearDown the clients would be destroyed
    // before the server.
    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ViewClientProfile> bob;
    QPointer<RoomWidget> widget;
    QPointer<QWidget> host;
    qint64 design = -1;
};

TEST_F(RoomWidgetTest, OpensWithToolBarMessengerComposerAndSideBar)
{
    open();
    ASSERT_NE(impl()->mainTabWidget(), nullptr);
    EXPECT_EQ(widget->roomId(), design);
    EXPECT_EQ(widget->firstWidget(), impl()->mainTabWidget());
    EXPECT_NE(impl()->mainTabWidget()->roomToolBar(), nullptr);
    // Nothing but the message tab is open at first, and its page is the carousel itself.
    EXPECT_EQ(impl()->mainTabWidget()->tabWidget()->count(), 1);
    EXPECT_EQ(impl()->mainTabWidget()->tabWidget()->widget(0), carousel());
    EXPECT_EQ(pages(), QList<qint64>{-1});
    TextMessenger *main = carousel()->roomMessenger();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->textMessagePane(), nullptr);
    EXPECT_NE(main->textMessageEditorView(), nullptr) << "bob may post in Design";
    // A room never adjusted shows the side bar, 180 dip wide.
    ASSERT_NE(impl()->roomSideBar(), nullptr);
    EXPECT_EQ(widget->secondWidget(), impl()->roomSideBar());
    // The main part gets what the side bar leaves: with one pixel per dip, 1000 - 180 = 820.
    EXPECT_EQ(widget->preferredMainWidgetExtent(), widget->width() - DpiInfo(widget).dipToLogicalX(180));
}

TEST_F(RoomWidgetTest, HidingTheComposerTakesItOutOfTheMessengerAndShowingPutsTheSameOneBack)
{
    open();
    TextMessenger *main = carousel()->roomMessenger();
    // Watches the composer itself, so the checks below can tell a hidden one from a deleted one;
    // the messenger's getter returns null in both cases.
    QPointer<TextMessageEditorView> editor = main->textMessageEditorView();
    ASSERT_FALSE(editor.isNull());
    main->setTextMessageEditorViewVisible(false);
    EXPECT_EQ(main->secondWidget(), nullptr);
    EXPECT_EQ(main->textMessageEditorView(), nullptr);
    ASSERT_FALSE(editor.isNull()) << "the composer stays a child of the messenger";
    EXPECT_EQ(editor->parentWidget(), main);
    EXPECT_FALSE(editor->isVisibleTo(main));
    // Requests for the composer are ignored while it is hidden.
    main->quoteTextMessage(1);
    main->setTextMessageEditorViewVisible(true);
    // Compares the pointers: the same object has to come back, not a new one in its place.
    EXPECT_EQ(main->textMessageEditorView(), editor.data());
    EXPECT_TRUE(editor->isVisibleTo(main));
}

TEST_F(RoomWidgetTest, SideBarFollowsTheStoredPreferenceAndItsWidthIsStoredPerRoom)
{
    // Stored before the widget is created, as this is about what it reads on opening.
    storePrefs(false, 240);
    open();
    EXPECT_EQ(impl()->roomSideBar(), nullptr);
    // The stored width counts even while the side bar is hidden, so it is right as soon as the bar
    // appears: 1000 - 240 = 760 at one pixel per dip.
    EXPECT_EQ(widget->preferredMainWidgetExtent(), widget->width() - DpiInfo(widget).dipToLogicalX(240));

    // A boundary drag without a side bar writes nothing.
    emit widget->boundaryDraggingFinished();
    EXPECT_EQ(prefs().m_roomSideBarWidthInDip, 240);

    // The tool bar's toggle stores the preference; every room widget of the profile follows
    // on the next event-loop turn.
    auto *button = impl()->mainTabWidget()->roomToolBar()->findChildren<MButton *>().last();
    // The toggle is taken to be the last button of the tool bar; a button created after it would
    // be picked up here instead.
    auto *action = qobject_cast<InteractiveAction *>(button->action());
    ASSERT_NE(action, nullptr);
    action->trigger();
    // The preference is there as soon as the trigger returns, while the side bar itself has to be
    // waited for.
    EXPECT_TRUE(prefs().m_isRoomSideBarVisible);
    ASSERT_TRUE(testkit::waitUntil([&] { return impl()->roomSideBar() != nullptr; }));
    QPointer<RoomSideBar> first = impl()->roomSideBar();

    // Stands in for a drag: the bar is resized by hand and the signal that ends a drag is emitted.
    // The width is set in logical pixels and stored in dips, so 300 has to survive the conversion
    // both ways.
    first->resize(DpiInfo(widget).dipToLogicalX(300), first->height());
    emit widget->boundaryDraggingFinished();
    EXPECT_EQ(prefs().m_roomSideBarWidthInDip, 300);

    action->trigger();
    EXPECT_FALSE(prefs().m_isRoomSideBarVisible);
    ASSERT_TRUE(testkit::waitUntil([&] { return first.isNull(); })) << "hiding deletes the side bar";
    EXPECT_EQ(impl()->roomSideBar(), nullptr);

    action->trigger();
    ASSERT_TRUE(testkit::waitUntil([&] { return impl()->roomSideBar() != nullptr; }));
    // Hiding deleted the bar and showing built another one; neither may write its own momentary
    // width over the stored 300.
    EXPECT_EQ(prefs().m_roomSideBarWidthInDip, 300);

    // Another room widget of the same room starts with the stored width.
    delete widget.data();
    open();
    // At one pixel per dip this is 1000 - 300 = 700.
    EXPECT_EQ(widget->preferredMainWidgetExtent(), widget->width() - DpiInfo(widget).dipToLogicalX(300));
}

// With a carousel as its parent the room widget leaves out the side bar, and the button adds it as
// a neighbouring page instead of storing a preference that splits the room.
TEST_F(RoomWidgetTest, NoSideBarInsideACarousel)
{
    auto *carouselHost = new CarouselWidget();
    host = carouselHost;
    widget = RoomWidget::createImpl(design, bob->viewContext(), carouselHost);
    carouselHost->addWidget(widget);
    carouselHost->resize(900, 600);
    carouselHost->show();
    settle();
    EXPECT_EQ(impl()->roomSideBar(), nullptr);
    EXPECT_EQ(widget->secondWidget(), nullptr);

    // The tool bar's side-bar button opens the side bar as a page of that carousel, whose
    // own tool bar has no side-bar button.
    auto *toolBar = static_cast<room_tool_bar_impl::RoomToolBarImpl *>(impl()->mainTabWidget()->roomToolBar());
    ASSERT_NE(toolBar->sideBarButton(), nullptr);
    toolBar->sideBarButton()->action()->trigger();
    settle();
    // The room stays the first page, so the side bar has to be the second; the assertion also
    // guards the index below.
    ASSERT_EQ(carouselHost->widgets().size(), 2);
    auto *sideBar = qobject_cast<RoomSideBar *>(carouselHost->widgetAt(1));
    ASSERT_NE(sideBar, nullptr);
    // A static_cast of a null pointer stays null, so the check below still catches a tool bar that
    // was not found.
    auto *sideBarToolBar = static_cast<room_tool_bar_impl::RoomToolBarImpl *>(sideBar->findChild<RoomToolBar *>());
    ASSERT_NE(sideBarToolBar, nullptr);
    EXPECT_EQ(sideBarToolBar->sideBarButton(), nullptr);
    EXPECT_EQ(sideBarToolBar->sideBarAction(), nullptr);
}

TEST_F(RoomWidgetTest, DeletingItsRoomDeletesTheWidget)
{
    open();
    // Another room's deletion leaves it alone.
    emit bob->engine()->engineEvent(RoomDeletedEngineEvent(design + 12345, {}, {}));
    // The signal is emitted directly for a room that does not exist, so a widget that reacts to
    // any deletion without comparing ids would be gone by now.
    settle();
    ASSERT_FALSE(widget.isNull());
    // Deleted in bob's own engine, without a request to the server; the widget hears of it through
    // the engine's event and is deleted some turns later.
    bob->engine()->roomEngine()->deleteRoomByRoomId(design);
    ASSERT_TRUE(testkit::waitUntil([&] { return widget.isNull(); }));
}

TEST_F(RoomWidgetTest, DiscussionsOpenAsTheSecondPageOnly)
{
    // Two topics and a comment on the first are enough to reach every route: the main thread, an
    // open discussion and a change from one discussion to another.
    const qint64 top1 = post(QStringLiteral("first topic"));
    const qint64 top2 = post(QStringLiteral("second topic"));
    const qint64 comment1 = post(QStringLiteral("on the first"), top1);
    ASSERT_GT(comment1, 0);
    open();
    auto *toolBar = impl()->mainTabWidget()->roomToolBar();

    impl()->openDiscussion(top1, OpenDiscussionPosition::Bottom);
    settle();
    EXPECT_EQ(pages(), (QList<qint64>{-1, top1}));
    EXPECT_TRUE(carousel()->isDiscussionOpened());
    // Followed through the rest of the test: it must stay the same object when its discussion is
    // requested again and become null when another one replaces it.
    QPointer<TextMessenger> discussion = carousel()->currentMessenger();
    // The back button is taken to be the first button created in the tool bar.
    auto *backButton = toolBar->findChildren<MButton *>().first();
    EXPECT_TRUE(backButton->isVisibleTo(toolBar)) << "a discussion shows the back button";

    // The same discussion again: no second messenger.
    impl()->openDiscussion(top1, OpenDiscussionPosition::Top);
    settle();
    EXPECT_EQ(pages(), (QList<qint64>{-1, top1}));
    EXPECT_EQ(carousel()->currentMessenger(), discussion.data());

    // Another discussion replaces it.
    impl()->openDiscussion(top2, OpenDiscussionPosition::Unchanged);
    settle();
    EXPECT_EQ(pages(), (QList<qint64>{-1, top2}));
    // The page list alone would not show a messenger that was taken out of the carousel but never
    // deleted.
    EXPECT_TRUE(discussion.isNull());

    // Scrolling to a comment opens its discussion; to a top-level message, back to the
    // main messenger, which closes the discussion; to the open discussion's own top
    // message, the discussion stays.
    impl()->scrollToTextMessage(comment1);
    settle();
    EXPECT_EQ(pages(), (QList<qint64>{-1, top1}));
    impl()->scrollToTextMessage(top1);
    settle();
    // The first topic is a top-level message, yet the discussion below it shows it too, so there
    // is no need to leave the page.
    EXPECT_EQ(carousel()->currentMessenger()->parentTextMessageId(), top1);
    impl()->scrollToTextMessage(top2);
    // The return to the main thread may take longer than one settle(), so the condition itself
    // keeps the events running until the discussion page has gone.
    ASSERT_TRUE(testkit::waitUntil([&] { settle(); return pages() == QList<qint64>{-1}; }));
    EXPECT_TRUE(carousel()->isRoomMessengerOpened());
    EXPECT_FALSE(backButton->isVisibleTo(toolBar)) << "the main thread hides the back button";

    // An unknown message changes nothing.
    impl()->scrollToTextMessage(987654321);
    settle();
    EXPECT_EQ(pages(), QList<qint64>{-1});
}

TEST_F(RoomWidgetTest, DeletingTheOpenDiscussionsTopMessageClosesIt)
{
    const qint64 top = post(QStringLiteral("short-lived topic"));
    ASSERT_GT(top, 0);
    open();
    impl()->openDiscussion(top, OpenDiscussionPosition::Bottom);
    settle();
    ASSERT_EQ(pages(), (QList<qint64>{-1, top}));
    // Sent by alice, who wrote the message, so the deletion reaches bob's open discussion through
    // the server like any change made by another user.
    alice->network()->sendSystemTriggeredRequest(
        client_server_protocol::DeleteTextMessageRequest(client_server_protocol::Request::nextRequestId(), top));
    ASSERT_TRUE(testkit::waitUntil([&] { settle(); return pages() == QList<qint64>{-1}; }));
}

TEST_F(RoomWidgetTest, RepliesGoToTheMessengerThatShowsTheMessage)
{
    const qint64 top1 = post(QStringLiteral("topic one"));
    const qint64 top2 = post(QStringLiteral("topic two"));
    const qint64 comment1 = post(QStringLiteral("comment on one"), top1);
    ASSERT_GT(comment1, 0);

    // One rule is behind all rows: a reply is quoted only if the current messenger shows the
    // message. The main thread shows top-level messages, a discussion shows its comments and its
    // own top message.
    struct Case
    {
        const char *name;
        qint64 discussion; // -1: the main thread is current
        qint64 message;
        bool quoted;
    };
    const Case cases[] = {
        {"top-level message from the main thread", -1, top1, true},
        {"comment from the main thread", -1, comment1, false},
        {"comment of the open discussion", top1, comment1, true},
        {"the open discussion's top message", top1, top1, true},
        {"another top-level message from a discussion", top1, top2, false},
        {"unknown message", -1, 987654321, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new widget for each row, so the discussion opened by one row is not still the current
        // page in the next.
        delete widget.data();
        open();
        if (c.discussion > 0)
            impl()->openDiscussion(c.discussion, OpenDiscussionPosition::Unchanged);
        // For rows without a discussion -1 is expected, which is what the main messenger reports
        // as its parent.
        ASSERT_TRUE(testkit::waitUntil([&] {
            settle();
            return carousel()->currentMessenger()->parentTextMessageId() == c.discussion;
        }));
        // Taken before the request, so a reply that went to another page's composer would not be
        // seen as a quote in this one.
        TextMessageEditorView *editor = carousel()->currentMessenger()->textMessageEditorView();
        ASSERT_NE(editor, nullptr);
        // In the second row the main composer may still quote the first topic from the row before.
        // Its id differs from the comment's, so the comparison gives false as expected, where a
        // check for no quote at all would fail.
        emit bob->viewContext()->replyToTextMessageRequested(c.message);
        settle();
        // A composer keeps its quote across widgets of the same thread: compare the ids.
        EXPECT_EQ(quotedId(editor) == c.message, c.quoted);
    }
}

TEST_F(RoomWidgetTest, AnothersCommentReachesAnOpenDiscussion)
{
    const qint64 top = post(QStringLiteral("live topic"));
    ASSERT_GT(top, 0);
    open();
    impl()->openDiscussion(top, OpenDiscussionPosition::Bottom);
    settle();
    TextMessenger *discussion = carousel()->currentMessenger();
    ASSERT_EQ(discussion->parentTextMessageId(), top);
    // Posted only after the discussion is open, so it has to arrive as a live change and not with
    // the messages loaded on opening.
    const qint64 comment = post(QStringLiteral("a live comment"), top);
    ASSERT_GT(comment, 0);
    // Looks for the message's widget and not for the message in the engine: post() has already
    // made sure that the engine holds it.
    auto shown = [&](qint64 id) {
        for (TextMessageWidget *w : discussion->findChildren<TextMessageWidget *>())
            if (w->textMessageId() == id)
                return true;
        return false;
    };
    EXPECT_TRUE(testkit::waitUntil([&] { settle(); return shown(comment); }));
    // Run after the comment has appeared in the discussion, so the event that could have put it
    // into the main thread has been handled.
    for (TextMessageWidget *w : carousel()->roomMessenger()->findChildren<TextMessageWidget *>())
        EXPECT_NE(w->textMessageId(), comment) << "comments stay out of the main thread";
}

TEST_F(RoomWidgetTest, FirstUnreadRequestOfAnotherRoomIsIgnored)
{
    // The unread comment gives the request something to move to, so unchanged pages mean that the
    // room id was compared and not that nothing was unread.
    const qint64 top = post(QStringLiteral("topic with news"));
    const qint64 comment = post(QStringLiteral("unread comment"), top);
    ASSERT_GT(comment, 0);
    open();
    ASSERT_TRUE(carousel()->isRoomMessengerOpened());
    emit bob->viewContext()->showFirstUnreadTextMessageInRoomRequested(design + 777);
    settle();
    EXPECT_EQ(pages(), QList<qint64>{-1});
}

TEST_F(RoomWidgetTest, AfterShowRoutesBySpec)
{
    const qint64 top = post(QStringLiteral("shown topic"));
    ASSERT_GT(top, 0);
    open();
    // A spec that names only the room leaves the main thread as it is.
    ShowRoomWidgetSpec spec(design);
    widget->onAfterShow(spec);
    settle();
    EXPECT_EQ(pages(), QList<qint64>{-1});

    // An attachment and an edit are asked for along with the discussion. Whatever they do, the
    // discussion flag has to decide which page is open.
    spec.m_textMessageIdToScrollTo = top;
    spec.m_isOpenDiscussionIfPossibleRequired = true;
    spec.m_attachmentIdToScrollTo = 55;
    spec.m_isTextMessageEditRequired = true;
    widget->onAfterShow(spec);
    settle();
    EXPECT_EQ(pages(), (QList<qint64>{-1, top}));
}

TEST_F(RoomWidgetTest, HidingAndShowingRecordTheReadingPositionByScheme)
{
    // Gives the pane some messages, without which there is no reading position to record.
    for (int i = 0; i < 3; ++i)
        ASSERT_GT(post(QStringLiteral("history %1").arg(i)), 0);
    bob->mainWindow()->show();
    UiSchemeType scheme = UiSchemeType::Single;
    // The answer is written through the pointer and reads the variable each time, so assigning to
    // scheme below switches the scheme without another connection.
    QObject::connect(bob->viewContext(), &ViewContext::uiSchemeTypeRequested, bob->viewContext(),
                     [&](UiSchemeType *out) { *out = scheme; });
    NavigationHistory *history = bob->model()->navigationHistory();

    // Placed inside bob's main widget, unlike in open(), because recording depends on whether that
    // widget is visible.
    widget = RoomWidget::createImpl(design, bob->viewContext(), bob->mainWidget());
    widget->resize(700, 500);
    widget->show();
    settle();
    // The entry is null until the messages have been loaded and laid out, so this waits for the
    // first real position.
    ASSERT_TRUE(testkit::waitUntil([&] { settle(); return !impl()->createNavigationHistoryRoomEntry().isNull(); }));
    const NavigationHistoryRoomEntry entry = impl()->createNavigationHistoryRoomEntry();
    EXPECT_EQ(entry.roomId(), design);
    // In the history the main thread has the parent 0, while its messenger reports -1 for the same
    // thread.
    EXPECT_EQ(entry.parentTextMessageId(), 0);

    // Single scheme: hiding with an empty history pushes the position; showing it again as
    // the last entry of a history that was not moved through leaves it.
    widget->hide();
    // An assertion that stops the test, as the entry at index 0 is read next.
    ASSERT_EQ(history->size(), 1);
    EXPECT_EQ(history->entryAt(0), entry);
    widget->show();
    EXPECT_EQ(history->size(), 1);

    // Split scheme: hiding pushes, showing while the current entry is this room's pops.
    history->clear();
    scheme = UiSchemeType::Split;
    widget->hide();
    widget->show();
    EXPECT_EQ(history->size(), 1) << "the current position is unset: nothing to pop";

    // With the profile's main widget hidden nothing is recorded.
    history->clear();
    bob->mainWindow()->hide();
    widget->hide();
    EXPECT_EQ(history->size(), 0);
}

} // namespace
