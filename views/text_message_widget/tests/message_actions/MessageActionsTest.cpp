/*
 * Tests what a user can do from a text message: follow its links, save its pictures, use the
 * message and attachment menus, react, and look up who reacted or read it. The fixture posts one
 * message from bob in "Design"; the tests then drive a widget or handler directly and check the
 * outcome through signals, widget texts, the clipboard, files or the count of requests the server
 * received. Results that arrive later are awaited with eventually(), and time-outs and batches are
 * reached by advancing a fake clock. Widgets, the clipboard and the environment are shared by the
 * whole process, so the helpers and tests clear away what they leave.
 */
#include "testkit/AttachmentUploads.h"
#include "testkit/LogCapture.h"
#include "testkit/UrlHandlerSpy.h"
#include "testkit/ViewProfilesFixture.h"

#include "MessageHostNeeds.h"

#include "impl/AttachmentContextMenu.h"
#include "impl/EmoticonDisplayWidget.h"
#include "impl/ReactionDetailsDialog.h"
#include "impl/UserReactionDetailsWidget.h"
#include "impl/TextMessageReadByUserWidget.h"
#include "impl/TextMessageReadByUsersWidget.h"
#include "impl/TextMessageContextMenu.h"
#include "impl/UrlClickHandler.h"
#include "impl/message_actions/LinkAndImageActions.h"
#include "impl/message_actions/MessageTextActions.h"

#include "Emoticon.h"
#include "EmoticonSignInfo.h"
#include "EntityAccents.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ShowRoomWidgetSpec.h"
#include "TextMessageEngine.h"
#include "TextMessageUserReactionList.h"
#include "TextMessageWidgetNeeds.h"
#include "core/NetworkMessageType.h"
#include "core/Request.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "widgets/mmenu/ActionWidget.h"
#include "widgets/mmenu/MMenu.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/toast/Toast.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

namespace csp = client_server_protocol;
using text_message_widget_impl::AttachmentContextMenu;
using text_message_widget_impl::SaveImageAction;
using text_message_widget_impl::TextMessageContextMenu;
using text_message_widget_impl::UrlClickHandler;
using Needs = message_actions_test::MessageHostNeeds;

// The visible labels of an open "not found" box or menu holding that text.
bool isBoxShown(const QString &text)
{
    // allWidgets() also returns nested children, which topLevelWidgets() would miss. Reading
    // "text" as a property covers labels and buttons alike; a widget without that property yields
    // an empty string and does not match a non-empty text.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->property("text").toString() == text && widget->isVisible()) {
            // The climb starts at the widget itself and must reach an MMenu, so the same words
            // shown in some other window do not count as a box.
            for (QWidget *up = widget; up; up = up->parentWidget()) {
                if (qobject_cast<MMenu *>(up))
                    return true;
            }
        }
    }
    return false;
}

// Removes each MMenu in the application, whoever opened it. Tests call this between steps because
// isBoxShown() searches globally and would otherwise be satisfied by the box of an earlier step.
void closeBoxes()
{
    // The loop walks a snapshot of pointers. Deleting a menu on the spot could also destroy a
    // child menu still ahead in that list, so the deletion is only queued here.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *menu = qobject_cast<MMenu *>(widget))
            menu->deleteLater();
    }
    // Lets the queued deletions run before the caller looks for boxes again.
    testkit::processEventsFor(1);
}

// Lists the texts in the order of the menu's actions, so callers can compare order as well as
// content. A visible action with an empty text is kept and would show up as two adjacent bars in
// the joined string.
QStringList visibleTexts(QWidget *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            texts.append(action->text());
    }
    return texts;
}

// The uneven size of 12 by 9 lets a test recognise this picture after it has been written and read
// back. The fill is needed because a new QImage of a given size starts with undefined pixels.
QImage sample()
{
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

// Common ground for the tests: two profiles, the id of the room "Design" as bob sees it, and a
// message there written by bob with alice as the other side. GoogleTest builds a new fixture
// object for each test, so ids and files are not carried from one to the next.
class MessageActionsTest : public testkit::ViewProfilesFixture
{
protected:
    void SetUp() override
    {
        // The base class has to be set up before profile(), roomId() or the posting helper are
        // used. A failed ASSERT in here makes GoogleTest skip the test body, so the bodies can
        // rely on a positive messageId.
        ViewProfilesFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        alice = profile(QStringLiteral("alice"));
        bob = profile(QStringLiteral("bob"));
        design = roomId(QStringLiteral("bob"), QStringLiteral("Design"));
        messageId = testkit::postTextMessage(*bob, design, QStringLiteral("see the links"), *alice);
        ASSERT_GT(messageId, 0);
    }

    void TearDown() override
    {
        // Boxes still open are removed while the profiles behind them exist, and so that the next
        // test's search through all widgets does not find them.
        closeBoxes();
        ViewProfilesFixture::TearDown();
    }

    // Deleted from disk together with the fixture object; files the tests write belong in here.
    QTemporaryDir folder;
    // Borrowed from the base fixture through profile(); nothing in this class deletes them.
    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    qint64 design = 0;
    qint64 messageId = 0;
};

TEST_F(MessageActionsTest, EntityLinksOpenInsideAndOnlyWebAndMailLinksLeaveTheClient)
{
    this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    // One spy per scheme records what would be handed to the desktop. The last three must stay
    // empty to the end: local files, scripts and the client's own links are not to leave the
    // client.
    testkit::UrlHandlerSpy https(QStringLiteral("https"));
    testkit::UrlHandlerSpy mailto(QStringLiteral("mailto"));
    testkit::UrlHandlerSpy file(QStringLiteral("file"));
    testkit::UrlHandlerSpy javascript(QStringLiteral("javascript"));
    testkit::UrlHandlerSpy own(QStringLiteral("ombrix"));
    QSignalSpy shown(context, &ViewContext::showRoomWidgetRequested);

    struct Case
    {
        QString link;
        qint64 shownRoomId; // -1: nothing shown inside
        QString box;        // the "not found" text, or empty
        QString outside;    // the scheme handed to the desktop, or empty
    };
    // A message link is expected to show the room that holds the message, hence design and not
    // messageId in its row. The logout row has the client's own scheme but a path that must lead
    // nowhere: no room, no box and no desktop call.
    const Case cases[] = {
        {QStringLiteral("https://example.org/a?b=c"), -1, {}, QStringLiteral("https")},
        {QStringLiteral("mailto:team@example.org"), -1, {}, QStringLiteral("mailto")},
        {QStringLiteral("file:///etc/passwd"), -1, {}, {}},
        {QStringLiteral("javascript:alert(1)"), -1, {}, {}},
        {QStringLiteral("ombrix:///logout"), -1, {}, {}},
        {QStringLiteral("ombrix:///room/%1").arg(design), design, {}, {}},
        {QStringLiteral("ombrix:///message/%1").arg(messageId), design, {}, {}},
        {QStringLiteral("ombrix:///message/987654"), -1, QStringLiteral("Message not found"), {}},
        {QStringLiteral("ombrix:///attachment/987654"), -1, QStringLiteral("Attachment not found"), {}},
        {QStringLiteral("ombrix:///user/987654"), -1, QStringLiteral("User not found"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        shown.clear();
        // The spies gather over the whole loop, so each row compares against the count taken just
        // before it. The https row, for example, moves the sum from 0 to 1 and the mailto row from
        // 1 to 2, while later rows leave it at 2.
        const qsizetype before = https.urls().size() + mailto.urls().size();
        testkit::LogCapture log;
        // The handler is a temporary and is gone at the end of this statement. What it starts has
        // to finish without it, which the event processing on the next line gives it the chance to
        // do.
        UrlClickHandler(context).handle(QUrl(c.link, QUrl::TolerantMode));
        testkit::processEventsFor(1);
        if (c.shownRoomId > 0) {
            // Fatal on purpose: with no signal recorded, first() on the next line would read from
            // an empty list.
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first().first().value<ShowRoomWidgetSpec>().m_roomId, c.shownRoomId);
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        EXPECT_EQ(c.box.isEmpty() ? false : isBoxShown(c.box), !c.box.isEmpty());
        EXPECT_EQ(https.urls().size() + mailto.urls().size(), before + (c.outside.isEmpty() ? 0 : 1));
        // Without this, a box from one row could still be on screen when the next row is checked.
        closeBoxes();
    }
    // value(0) yields an empty QUrl when nothing was recorded, so a missing call fails the
    // comparison and does not crash. The query part must have survived the hand-over unchanged.
    EXPECT_EQ(https.urls().value(0), QUrl(QStringLiteral("https://example.org/a?b=c")));
    EXPECT_TRUE(file.urls().isEmpty());
    EXPECT_TRUE(javascript.urls().isEmpty());
    EXPECT_TRUE(own.urls().isEmpty());

    // "Open Link" of the menu behaves as the click.
    shown.clear();
    text_message_widget_impl::OpenLinkAction open(QStringLiteral("ombrix:///room/%1").arg(design), context, nullptr);
    open.trigger();
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(MessageActionsTest, ALinkToAGroupChatNotHeldJoinsItWhenTheServerLetsTheUser)
{
    this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    // The id comes from the server's database because the room is not yet in bob's model; the last
    // part of the test checks that it has arrived there.
    const auto rows = server->querySql(QStringLiteral("SELECT id FROM room WHERE name = 'Operations'"));
    ASSERT_EQ(rows.size(), 1);
    const qint64 operations = rows[0][0].toLongLong();
    const QString link = QStringLiteral("ombrix:///room/%1").arg(operations);
    // Reads the server's running total of join requests. The checks use the difference from a
    // count taken earlier, so requests made during set-up do not matter.
    const auto joins = [&] { return server->receivedMessageCount(csp::NetworkMessageType::AddUserToPublicRoomRequest); };

    // Refused (the room does not let users add themselves): the box, and no error dialog.
    const int before = joins();
    UrlClickHandler(context).handle(QUrl(link));
    EXPECT_TRUE(eventually([&] { return isBoxShown(QStringLiteral("Room not found")); }));
    EXPECT_EQ(joins(), before + 1);
    EXPECT_FALSE(drivers[QStringLiteral("bob")]->isResponseErrorShown());
    closeBoxes();

    // The same request again within two seconds is dropped as a duplicate: the box too.
    UrlClickHandler(context).handle(QUrl(link));
    EXPECT_TRUE(eventually([&] { return isBoxShown(QStringLiteral("Room not found")); }));
    // A duplicate that was sent after all would need a moment to reach the server; waiting first
    // keeps the unchanged count from being read too early.
    testkit::processEventsFor(200);
    EXPECT_EQ(joins(), before + 1);
    closeBoxes();
    // Moves the fake clock past the two-second window, since the third click sends the same
    // request and would otherwise be dropped like the second.
    clocks->advance(3000);

    // Allowed: the room arrives and is shown, without a box.
    auto admin = server->loggedInClient(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    admin->send(csp::SetCanUsersSelfAddToRoomRequest(csp::Request::nextRequestId(), operations, true));
    // The round trip makes sure that the server has handled the admin's change before bob's join
    // request arrives.
    ASSERT_TRUE(admin->roundTrip());
    // Created only now, so that first() below is the signal caused by this click.
    QSignalSpy shown(context, &ViewContext::showRoomWidgetRequested);
    UrlClickHandler(context).handle(QUrl(link));
    ASSERT_TRUE(eventually([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.first().first().value<ShowRoomWidgetSpec>().m_roomId, operations);
    EXPECT_FALSE(room(QStringLiteral("bob"), QStringLiteral("Operations")).isNull());
    // The box would come late if it came at all, so events run for a while before its absence is
    // checked.
    testkit::processEventsFor(200);
    EXPECT_FALSE(isBoxShown(QStringLiteral("Room not found")));
}

TEST_F(MessageActionsTest, AJoinThatCannotBeMadeOrIsNeverAnsweredEndsInTheBox)
{
    this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    const auto joins = [&] { return server->receivedMessageCount(csp::NetworkMessageType::AddUserToPublicRoomRequest); };

    // No answer: the request's watcher gives up after its time-out on the fake clock.
    int before = joins();
    // With the server thread held, the request stays unanswered and uncounted. That is why the
    // count is compared only after the thread is released further down.
    server->holdServerThread();
    UrlClickHandler(context).handle(QUrl(QStringLiteral("ombrix:///room/424242")));
    testkit::processEventsFor(100);
    EXPECT_FALSE(isBoxShown(QStringLiteral("Room not found")));
    // One millisecond beyond the limit, so the time-out has passed whether the comparison is
    // strict or not. The tick in the polling loop then gives timers on the fake clock their turn.
    clocks->advance(RequestWatcher::ResponseTimeoutMs + 1);
    EXPECT_TRUE(eventually([&] {
        clocks->tick();
        return isBoxShown(QStringLiteral("Room not found"));
    }));
    server->releaseServerThread();
    // The held request reaches the server once it runs again.
    EXPECT_TRUE(eventually([&] { return joins() == before + 1; }));
    closeBoxes();

    // Offline: the box at once, nothing sent.
    before = joins();
    bob->network()->logout();
    ASSERT_TRUE(eventually([&] { return !bob->network()->isLoggedIn(); }));
    // Another room id than in the first half, so this click is not a repeat of the earlier request
    // and the box has to come from being offline.
    UrlClickHandler(context).handle(QUrl(QStringLiteral("ombrix:///room/434343")));
    EXPECT_TRUE(eventually([&] { return isBoxShown(QStringLiteral("Room not found")); }));
    testkit::processEventsFor(200);
    EXPECT_EQ(joins(), before);
}

TEST_F(MessageActionsTest, SavedPicturesTakeTheFormatOfTheirNameOrOfTheFilter)
{
    struct Case
    {
        QString chosen, filter, written;
        QByteArray format;
    };
    // A known picture ending wins over the filter, whatever its case, and the name stays as typed:
    // "photo.Jpg" with the PNG filter is written as JPEG. Without an ending, the filter supplies
    // both ending and format. An ending that is neither, as in "photo.gif", is kept as part of the
    // name and gets the filter's ending added, giving "photo.gif.png".
    const Case cases[] = {
        {QStringLiteral("photo.PNG"), QStringLiteral("image/jpeg"), QStringLiteral("photo.PNG"), "PNG"},
        {QStringLiteral("photo.Jpg"), QStringLiteral("image/png"), QStringLiteral("photo.Jpg"), "JPEG"},
        {QStringLiteral("photo.jpe"), QStringLiteral("image/png"), QStringLiteral("photo.jpe"), "JPEG"},
        {QStringLiteral("photo"), QStringLiteral("image/jpeg"), QStringLiteral("photo.jpeg"), "JPEG"},
        {QStringLiteral("photo"), QStringLiteral("image/png"), QStringLiteral("photo.png"), "PNG"},
        {QStringLiteral("photo.gif"), QStringLiteral("image/png"), QStringLiteral("photo.gif.png"), "PNG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString() + " " + c.filter.toStdString());
        const auto [path, format] = SaveImageAction::targetOf(folder.filePath(c.chosen), c.filter);
        EXPECT_EQ(path, folder.filePath(c.written));
        EXPECT_EQ(format, c.format);
        ASSERT_TRUE(SaveImageAction::write(sample(), path, format));
        QImageReader reader(path);
        // The reader reports formats in lower case while targetOf() returns upper case, hence the
        // conversion. Reading the format back from the file shows that the contents match the
        // name.
        EXPECT_EQ(reader.format(), c.format.toLower() == "jpeg" ? QByteArray("jpeg") : QByteArray("png"));
        // JPEG does not keep exact pixel values, so the size is what can be compared for both
        // formats.
        EXPECT_EQ(reader.read().size(), QSize(12, 9));
        // Several rows use nearly the same name; removing the file keeps a row from reading what
        // an earlier one wrote.
        QFile::remove(path);
    }
}

// Runs the save action's dialog, answering it with `path`; returns the toasts' count.
class SaveDialogRun
{
public:
    // Must be constructed before the save action is triggered: the modal dialog blocks trigger(),
    // and only a timer already running can reach it from inside the dialog's own event loop.
    // Destroying the object ends the polling.
    SaveDialogRun(const QString &path, bool answerYes) : m_path(path), m_answerYes(answerYes)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
        m_poll.start(20);
    }

    // Set once a message box has been answered, so a test can read it after trigger() has
    // returned.
    bool sawQuestion = false;

private:
    void answer()
    {
        // Message boxes are looked for before the file dialog, because a question may appear on
        // top of it and has to be answered first. Only one is handled per tick, as the click can
        // change the set of windows.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                sawQuestion = true;
                // The box has to offer the standard Yes or No button, since the result of button()
                // is used without a null check.
                box->button(m_answerYes ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
        }
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || m_isFileAnswered)
            return;
        // Set before the dialog is touched, so later ticks do not fill it in a second time while
        // it is closing or a question is open.
        m_isFileAnswered = true;
        // The PNG filter is chosen in each run. It is what turns the typed "photo.gif" into
        // "photo.gif.png" in the test below.
        dialog->selectMimeTypeFilter(QStringLiteral("image/png"));
        // The folder first, then the bare name: a full path would race the folder's loading.
        dialog->setDirectory(QFileInfo(m_path).absolutePath());
        dialog->selectFile(QFileInfo(m_path).fileName());
        // The name box itself: a late load of the folder may have put the first name back.
        if (auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameEdit->setText(QFileInfo(m_path).fileName());
        // accept() is protected in QFileDialog but public in QDialog, so the cast makes the call
        // legal. The function is virtual, and QFileDialog's version still runs.
        static_cast<QDialog *>(dialog)->accept();
    }

    QString m_path;
    bool m_answerYes;
    bool m_isFileAnswered = false;
    QTimer m_poll;
};

// Counts toasts at any depth below the window. An earlier toast may still be a child of it, so a
// later step should compare with a count taken just before.
int toastCount(QWidget *window)
{
    return int(window->findChildren<Toast *>().size());
}

TEST_F(MessageActionsTest, SavingAPictureAsksBeforeReplacingAndToastsItsOutcome)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    const QString gif = folder.filePath(QStringLiteral("photo.gif"));
    // The user picks photo.gif, yet the file at risk is photo.gif.png, because the action adds the
    // filter's ending. The question must therefore be asked about the final name and not the one
    // typed.
    const QString target = gif + QStringLiteral(".png");
    // The file to be replaced is 3 by 3, so finding 12 by 9 later proves that the new picture was
    // written.
    ASSERT_TRUE(SaveImageAction::write(QImage(3, 3, QImage::Format_RGB32), target, "PNG"));
    // The lambda closes the file on return, so no open handle is left when the action tries to
    // replace it.
    const QByteArray original = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    {
        SCOPED_TRACE("an existing file kept without consent");
        SaveImageAction action(sample(), &window);
        SaveDialogRun run(gif, false);
        action.trigger();
        EXPECT_TRUE(run.sawQuestion);
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), original);
        EXPECT_EQ(toastCount(&window), 0);
    }
    {
        SCOPED_TRACE("replaced with consent");
        SaveImageAction action(sample(), &window);
        SaveDialogRun run(gif, true);
        action.trigger();
        EXPECT_TRUE(run.sawQuestion);
        EXPECT_EQ(QImageReader(target).read().size(), QSize(12, 9));
        EXPECT_EQ(toastCount(&window), 1);
    }
    {
        SCOPED_TRACE("a place that cannot be written");
        // A "folder" that is a file: no user may write into it.
        const QString locked = folder.filePath(QStringLiteral("plain-file"));
        // Works without an ending because write() is given the format explicitly. Any path below
        // this file then fails to open.
        ASSERT_TRUE(SaveImageAction::write(sample(), locked, "PNG"));
        SaveImageAction action(sample(), &window);
        SaveDialogRun run(locked + QStringLiteral("/image.png"), true);
        testkit::LogCapture log;
        // Counted anew, as the toast of the previous step may still belong to the window. A failed
        // save is expected to add one of its own.
        const int toasts = toastCount(&window);
        action.trigger();
        EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/image.png")));
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to open file (")));
        EXPECT_EQ(toastCount(&window), toasts + 1);
    }
}

TEST_F(MessageActionsTest, TheMessageMenuPlacesItsEntriesInOrderForLinksPicturesAndText)
{
    this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    QWidget host;
    host.show();
    Needs inList(messageId, -1, context);
    // The second argument decides the case: -1 stands for the message list, and another id puts
    // the menu inside a discussion, where the "Discussion" entry is not expected.
    Needs inDiscussion(messageId, messageId + 1000, context);
    // The entries common to the cases, with a leading bar so that they can follow the link or
    // picture entries directly. Cases without such entries cut the bar off with mid(1).
    const QString tail = QStringLiteral("|Reply|Discussion|Copy as Text|Copy Message Link|Select Text|Edit Text "
                                        "Message|Attach File|Attach a Snip|Turn into Issue|Turn into Meeting "
                                        "Agenda|Delete Regular Message");
    // Takes the variable out of the whole process before a menu is built, so the expected lists
    // hold even when the tests run in a Wayland session.
    qunsetenv("WAYLAND_DISPLAY");
    // Starts empty, so the text found at the end can only have come from "Copy Selection".
    QGuiApplication::clipboard()->clear();

    struct Case
    {
        const char *what;
        Needs *needs;
        QString link;
        QImage image;
        QUrl imageUrl;
        QString expected;
    };
    const Case cases[] = {
        {"a link", &inList, QStringLiteral("https://example.org"), {}, {},
         QStringLiteral("Open Link|Copy Link") + tail},
        {"a picture", &inList, {}, sample(), QUrl(QStringLiteral("https://example.org/p.png")),
         QStringLiteral("Copy Image|Save Image As…|Copy Image Address") + tail},
        {"plain text", &inList, {}, {}, {}, tail.mid(1)},
        {"in a discussion", &inDiscussion, {}, {}, {}, QString(tail).remove(QStringLiteral("|Discussion")).mid(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *menu = new TextMessageContextMenu(c.needs, &host);
        // Link, picture and address are handed over before init(), as the expected entries depend
        // on them. For plain text they are set to empty values.
        menu->setLink(c.link);
        menu->setImage(c.image);
        menu->setImageUrl(c.imageUrl);
        menu->init();
        testkit::processEventsFor(1);
        EXPECT_EQ(visibleTexts(menu).join(u'|').toStdString(), c.expected.toStdString());
        // The message stays accented for as long as its menu exists. The check after the loop
        // relies on delete, which takes effect at once, unlike deleteLater().
        EXPECT_TRUE(EntityAccents::instance(context)->isEntityAccented(EntityType::TextMessage, messageId));
        delete menu;
    }
    EXPECT_FALSE(EntityAccents::instance(context)->isEntityAccented(EntityType::TextMessage, messageId));

    // A picture address that is no valid URL shows its entry disabled; a selection shows its entry.
    inList.selection = QStringLiteral("the links");
    auto *menu = new TextMessageContextMenu(&inList, &host);
    menu->setImage(sample());
    // The bracket opens an IPv6 host that is never closed, so QUrl treats the address as invalid.
    menu->setImageUrl(QUrl(QStringLiteral("http://[bad")));
    menu->init();
    // The two triggered entries leave their traces in the clipboard and in the host object. Both
    // are read after the loop, so those checks also fail if either entry was not there.
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Copy Image Address"))
            EXPECT_FALSE(action->isEnabled());
        if (action->text() == QStringLiteral("Copy Selection")) {
            EXPECT_TRUE(action->isVisible());
            action->trigger();
        }
        if (action->text() == QStringLiteral("Select Text"))
            action->trigger();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the links"));
    EXPECT_EQ(inList.lastSetSelection, (std::pair<int, int>{0, -1}));
    delete menu;
}

TEST_F(MessageActionsTest, OnAnotherUsersMessageEveryEntryShownHasItsText)
{
    // Bob is a plain member of "Design"; the message is alice's.
    const qint64 alicesMessage = testkit::postTextMessage(*alice, design, QStringLiteral("from alice"), *bob);
    ASSERT_GT(alicesMessage, 0);
    this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    QWidget host;
    host.show();
    Needs needs(alicesMessage, -1, context);
    qunsetenv("WAYLAND_DISPLAY");
    struct Case
    {
        const char *clipboard;
        QString text;
    };
    // The same rows are expected for both clipboard states, so text on the clipboard must not
    // bring up an entry that bob cannot use here.
    const Case cases[] = {{"empty", QString()}, {"text", QStringLiteral("copied words")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clipboard);
        if (c.text.isEmpty())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(c.text);
        auto *menu = new TextMessageContextMenu(&needs, &host);
        menu->init();
        testkit::processEventsFor(1);
        // The rows the user would see once the menu is open.
        QStringList shown;
        // Looks at the row widgets and not at the actions, since a row can be visible while its
        // action has no text, which is what this test is about.
        for (ActionWidget *row : menu->findChildren<ActionWidget *>()) {
            // The menu is never opened, so isVisible() would be false for its rows. isVisibleTo()
            // tells whether a row would appear once the menu is shown.
            if (!row->isVisibleTo(menu) || !row->action())
                continue;
            shown.append(row->action()->text());
            EXPECT_FALSE(row->action()->text().isEmpty())
                << "an entry without text after " << shown.join(u'|').toStdString();
        }
        // Alice's own entries (edit, attach, change the type, delete) are not bob's to use.
        EXPECT_EQ(shown.join(u'|').toStdString(), "Reply|Discussion|Copy as Text|Copy Message Link|Select Text");
        delete menu;
    }
}

TEST_F(MessageActionsTest, AReactionIsSentOnceAndNotAgainForTheSameEmoticon)
{
    this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    QWidget host;
    Needs needs(messageId, -1, context);
    const Emoticon thumbsUp(QStringLiteral("👍"), QStringLiteral("people"), QStringLiteral("thumbs-up"),
                            QStringLiteral("thumbs-up.svg"), EmoticonSignInfo());
    const auto reactions = [&] {
        return server->receivedMessageCount(csp::NetworkMessageType::SetTextMessageUserReactionRequest);
    };
    const int before = reactions();
    // The menu is expected to delete itself after a reaction is chosen; the QPointer turns null
    // then, which is how the test notices.
    QPointer<TextMessageContextMenu> menu = new TextMessageContextMenu(&needs, &host);
    menu->init();
    EXPECT_FALSE(menu->isReactionAlreadySet(&thumbsUp));
    menu->onReactionSelected(&thumbsUp);
    EXPECT_TRUE(eventually([&] { return menu.isNull(); }));
    // Waiting on alice's side proves that the reaction went through the server and was not merely
    // noted in bob's client.
    ASSERT_TRUE(eventually([&] {
        return alice->engine()
                   ->textMessageEngine()
                   ->findTextMessageByTextMessageId(messageId)
                   .properties()
                   .textMessageUserReactions()
                   .reactionBy(bob->model()->myUserId())
                   .emoticonUnicodeText()
            == QStringLiteral("👍");
    }));
    // Bob's own client must know the reaction before the second attempt, or that attempt would be
    // a legitimate first one. Each poll builds a short-lived menu on the stack, which is destroyed
    // before the next poll.
    ASSERT_TRUE(eventually([&] {
        TextMessageContextMenu probe(&needs, &host);
        return probe.isReactionAlreadySet(&thumbsUp);
    }));

    menu = new TextMessageContextMenu(&needs, &host);
    menu->init();
    menu->onReactionSelected(&thumbsUp);
    EXPECT_TRUE(eventually([&] { return menu.isNull(); }));
    // Leaves time for an unwanted second request to arrive, so that a total of exactly one more
    // than at the start means something.
    testkit::processEventsFor(300);
    EXPECT_EQ(reactions(), before + 1);
}

TEST_F(MessageActionsTest, TheAttachmentMenuListsTheAttachmentsActionsAndLeadsToTheMessageMenu)
{
    this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    const QString path = folder.filePath(QStringLiteral("notes.txt"));
    {
        // The inner block closes the file, which flushes its contents to disk before the upload
        // reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("notes");
    }
    const QList<Attachment> uploaded = testkit::uploadAttachments(*bob, messageId, {path}, *alice);
    ASSERT_EQ(uploaded.size(), 1);
    const qint64 attachmentId = uploaded.first().attachmentId();
    Needs needs(messageId, -1, context);

    // Unlike the message menu, this one fills itself in its constructor and needs no init().
    QPointer<AttachmentContextMenu> menu = new AttachmentContextMenu(attachmentId, &needs);
    testkit::processEventsFor(1);
    EXPECT_EQ(visibleTexts(menu).join(u'|').toStdString(),
              "Save File As...|Copy Attachment Link|Attachment Info|Rename Attachment|Move Attachment|Delete "
              "Attachment|Text Message");
    EXPECT_TRUE(EntityAccents::instance(context)->isEntityAccented(EntityType::Attachment, attachmentId));
    QAction *textMessage = menu->actions().last();
    // Calls the slot behind the last entry directly. The accent then has to be on the message,
    // which shows that its menu has taken over.
    menu->onTextMessageActionTriggered();
    testkit::processEventsFor(1);
    EXPECT_TRUE(EntityAccents::instance(context)->isEntityAccented(EntityType::TextMessage, messageId));
    // If the attachment menu has already deleted itself, the QPointer is null and this delete does
    // nothing.
    delete menu;
    (void)textMessage;
}

TEST_F(MessageActionsTest, ReactionDetailsListTheGroupInOrderOncePerProfile)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    const qint64 aliceId = alice->model()->myUserId();
    const qint64 bobId = bob->model()->myUserId();
    // Given in local time because the rows are expected to show local time. The second reaction is
    // 3600 seconds later, so 05:06 becomes 06:06 whatever the time zone of the machine, as long as
    // no clock change falls in that hour.
    const QDateTime first(QDate(2026, 3, 4), QTime(5, 6), Qt::LocalTime);
    const TextMessageUserReactionList thumbs({TextMessageUserReaction(QStringLiteral("👍"), aliceId,
                                                                      first.toMSecsSinceEpoch()),
                                              TextMessageUserReaction(QStringLiteral("👍"), bobId,
                                                                      first.addSecs(3600).toMSecsSinceEpoch())});
    // Holds one reaction against two in the other group, so a list wrongly refilled by the second
    // popup() would show up as one row.
    const TextMessageUserReactionList hearts({TextMessageUserReaction(QStringLiteral("❤"), aliceId, 1)});
    using text_message_widget_impl::ReactionDetailsDialog;
    const QString name = QStringLiteral("static void text_message_widget_impl::ReactionDetailsDialog");
    ReactionDetailsDialog::popup(context, messageId, thumbs);
    ToolWidget *toolWidget = driver.toolWidget(name);
    ASSERT_NE(toolWidget, nullptr);
    // The dialog may be a child of the tool widget or be reachable only through dialogWidget(), so
    // both ways are tried.
    auto *dialog = toolWidget->findChild<ReactionDetailsDialog *>();
    if (!dialog)
        dialog = qobject_cast<ReactionDetailsDialog *>(toolWidget->dialogWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Reacting users"));
    ASSERT_EQ(dialog->rows().size(), 2);
    EXPECT_EQ(dialog->rows().at(0)->userId(), aliceId);
    EXPECT_EQ(dialog->rows().at(0)->timeText(), QStringLiteral("04.03.26 05:06"));
    EXPECT_EQ(dialog->rows().at(1)->timeText(), QStringLiteral("04.03.26 06:06"));
    EXPECT_TRUE(EntityAccents::instance(context)->isEntityAccented(EntityType::TextMessage, messageId));

    // Another group while one is open only raises the open list.
    ReactionDetailsDialog::popup(context, messageId, hearts);
    EXPECT_EQ(driver.toolWidget(name), toolWidget);
    EXPECT_EQ(dialog->rows().size(), 2);

    text_message_widget_impl::EmoticonDisplayWidget emoticon(nullptr, nullptr);
    // Sizes below the minimum are raised to it: 4 is asked for and 16 is read back.
    emoticon.setMaxEmoticonSizeInDip(4);
    EXPECT_EQ(emoticon.maxEmoticonSizeInDip(), 16);
    emoticon.setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    EXPECT_EQ(emoticon.alignment(), Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
}

TEST(ReadDelayTest, TheDelayIsWrittenInItsNonZeroUnits)
{
    using text_message_widget_impl::TextMessageReadByUserWidget;
    struct Case
    {
        qint64 millis;
        const char *text;
    };
    // Units that are zero are left out, even between others: 86405000 ms is one day and five
    // seconds, giving "1d 5s". 90061000 ms is 86400 + 3600 + 60 + 1 seconds and so shows all four
    // units. Parts of a second are cut off and not rounded, so 999 ms gives "0s", the text used
    // when no unit is left.
    const Case cases[] = {
        {0, "0s"},
        {3723000, "1h 2m 3s"},
        {7200000, "2h"},
        {90061000, "1d 1h 1m 1s"},
        {86400000 + 5000, "1d 5s"},
        {999, "0s"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextMessageReadByUserWidget::delayText(c.millis), QString::fromUtf8(c.text)) << c.millis;
}

TEST_F(MessageActionsTest, TheReadersPopupIsOnePerMessageAndFollowsNewReaders)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    ViewContext *context = bob->viewContext();
    const QString name = QStringLiteral("static void text_message_widget_impl::TextMessageReadByUsersWidget");
    text_message_widget_impl::TextMessageReadByUsersWidget::popup(messageId, context);
    // Looked up by name and message id together, as there is one such popup per message. The
    // second popup() call must lead to the same tool widget.
    ToolWidget *toolWidget = driver.toolWidget(name, messageId);
    ASSERT_NE(toolWidget, nullptr);
    text_message_widget_impl::TextMessageReadByUsersWidget::popup(messageId, context);
    EXPECT_EQ(driver.toolWidget(name, messageId), toolWidget);
    auto *popup = qobject_cast<text_message_widget_impl::TextMessageReadByUsersWidget *>(toolWidget->dialogWidget());
    if (!popup)
        popup = toolWidget->findChild<text_message_widget_impl::TextMessageReadByUsersWidget *>();
    ASSERT_NE(popup, nullptr);
    // Only the author has read it so far.
    EXPECT_TRUE(popup->userWidgets().isEmpty());
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Message was read by 0 user"));
    EXPECT_TRUE(EntityAccents::instance(context)->isEntityAccented(EntityType::TextMessage, messageId));

    FlatSet<long long> ids;
    ids.insert(messageId);
    alice->engine()->textMessageEngine()->markAsReadTextMessagesByTextMessageIds(ids, alice->model()->myUserId());
    // The read marks leave in batches on the (fake) clock.
    ASSERT_TRUE(eventually([&] {
        clocks->advance(500);
        return popup->userWidgets().size() == 1;
    }));
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Message was read by 1 user"));
    EXPECT_EQ(popup->userWidgets().first()->userId(), alice->model()->myUserId());
    EXPECT_TRUE(popup->userWidgets().first()->readTimeText().contains(QStringLiteral(", in ")));
}

} // namespace
