// Message widgets of two clients of one server: what the author changes reaches the
// reader's widgets in place, the reader's bubble marks the message read once seen, and
// files dropped on a bubble are attached where the user may attach them.

#include "../fixtures/LiveMessages.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentWidget.h"
#include "Emoticon.h"
#include "TextMessageUserReactions.h"
#include "impl/bubble_widget/AttachmentsWidget.h"
#include "impl/bubble_widget/OpenDiscussionWidget.h"
#include "impl/bubble_widget/ReactionWidget.h"
#include "impl/bubble_widget/ReactionsWidget.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageBubbleDrawer.h"
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"
#include "impl/bubble_widget/TextMessageReadIndicator.h"
#include "impl/bubble_widget/TextMessageTimeLabel.h"
#include "impl/bubble_widget/UnreadCommentsIndicatorButton.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/label/MLabel.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QVariantAnimation>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace message_widget_test;
using text_message_widget_impl::AttachmentsWidget;
using text_message_widget_impl::TextMessageBubble;
using text_message_widget_impl::TextMessageContentBodyWidget;
using BodyType = TextMessageContentBodyWidget::TextDocumentWidgetType;

namespace {

// Adds three helpers to the two-client fixture: switching the active window, which starts and
// pauses the unread fade, reading the reader's database directly, and imitating a file drop. In
// the tests below Alice and Bob each see the messages through their own list and window.
class LiveMessagesTest : public LiveMessages
{
protected:
    // Makes the window the application's active one, as a click on it would.
    static bool activate(QWidget *window)
    {
        // Raising and activating are requests to the window system, which may take effect later,
        // so Qt is also told directly and the result is awaited.
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        return testkit::waitUntil([&] { return QApplication::activeWindow() == window; });
    }

    // Whether the reader's database file holds the message as read by the reader.
    bool isReadInTheFile(const testkit::ClientProfile &reader, qint64 textMessageId)
    {
        // Reads the file rather than the engine's objects, which shows that the mark was really
        // stored. Opening it read-only keeps the test from creating or changing the database.
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(reader.databaseFilePath()).constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr)
            != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // as well; closing null does nothing.
            sqlite3_close(db);
            return false;
        }
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT PROPERTIES FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?", -1, &statement,
                           nullptr);
        bool read = false;
        // If preparing fails the statement stays null and the answer is false. The caller polls,
        // so a passing failure is simply tried again.
        if (statement && sqlite3_bind_int64(statement, 1, textMessageId) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            // QByteArray copies the bytes, as SQLite's pointer is valid no longer than the current
            // row of the statement.
            const QByteArray properties(static_cast<const char *>(sqlite3_column_blob(statement, 0)),
                                        sqlite3_column_bytes(statement, 0));
            read = TextMessageProperties::extractTextMessageReadTimestamps(properties).contains(myId(reader));
        }
        // Finalized before closing, because sqlite3_close refuses a connection that still has
        // statements. Finalizing null is harmless.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return read;
    }

    // Drops the files on the bubble's middle; whether the bubble took them.
    static bool drop(TextMessageBubble *bubble, const QStringList &paths)
    {
        // Can live on the stack: both events refer to it, and sendEvent returns after they have
        // been handled.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        const QPoint at = bubble->contentsRect().center();
        // The drag enters first: it makes the bubble the target of the drop.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bubble, &enter);
        // Copy and move are both offered, and the bubble must settle on copy. The drop is sent
        // even after a refused enter, and the result is true if both steps were accepted.
        const bool entered = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bubble, &event);
        return entered && event.isAccepted() && event.dropAction() == Qt::CopyAction;
    }
};

// One scenario on a single message, whose steps build on each other. The widget and bubble
// pointers taken at the start are compared again at the end, so an update that rebuilt them would
// fail the test.
TEST_F(LiveMessagesTest, TheAuthorsChangesReachTheReadersWidgetInPlace)
{
    const qint64 id = post(*alice, QStringLiteral("plain words"));
    ASSERT_GT(id, 0);
    text_message_widget_impl::TextMessageWidgetImpl *widget = bobList->add(id);
    TextMessageBubble *bubble = widget->bubble();
    TextMessageContentBodyWidget *documentBody = bubble->bodyWidget();
    EXPECT_EQ(documentBody->plainText(), QStringLiteral("plain words"));
    EXPECT_FALSE(isShown(bubble->timeLabel()->editedIcon()));

    // Markups of one kind keep the body; code and formulas replace it.
    const struct
    {
        const char *name;
        QString text;
        TextMarkupType markup;
        BodyType body;
        QString shown;
    } edits[] = {
        {"html", QStringLiteral("<b>bold</b> words"), TextMarkupType::TextHtml, BodyType::Document,
         QStringLiteral("bold words")},
        {"markdown", QStringLiteral("*slanted* words"), TextMarkupType::TextMarkdown, BodyType::Document,
         QStringLiteral("slanted words")},
        {"code", QStringLiteral("int x = 1;"), TextMarkupType::TextCode, BodyType::CodeFormat,
         QStringLiteral("int x = 1;")},
        {"formula", QStringLiteral("x^2"), TextMarkupType::TextLatex, BodyType::Latex, QString()},
        {"plain again", QStringLiteral("back"), TextMarkupType::TextPlain, BodyType::Document,
         QStringLiteral("back")},
    };
    // The rows run in order: html and markdown keep the first document body, code and formula
    // bring bodies of other types, and the last row returns to a document body.
    for (const auto &e : edits) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(edit(*alice, id, e.text, e.markup));
        ASSERT_TRUE(testkit::waitUntil([&] { return bubble->bodyWidget()->type() == e.body; }));
        // The formula row has a null string, which means that its plain text is not compared.
        if (!e.shown.isNull()) {
            EXPECT_EQ(bubble->bodyWidget()->plainText(), e.shown);
        }
        // The last row is left out because the code and formula bodies came in between, so the
        // first document body is no longer the one in use.
        if (e.body == BodyType::Document && std::string(e.name) != "plain again") {
            EXPECT_EQ(bubble->bodyWidget(), documentBody);
        }
    }
    EXPECT_EQ(bubble, widget->bubble());
    EXPECT_TRUE(isShown(bubble->timeLabel()->editedIcon()));

    // Reactions: a chip per emoticon in the order of the first reaction, the own one marked.
    const QString thumbs = QStringLiteral("👍");
    const QString heart = QStringLiteral("❤");
    ASSERT_TRUE(react(*alice, id, thumbs));
    ASSERT_TRUE(react(*bob, id, heart));
    // The bubble may have no reactions widget yet, so the pointer is tested before its chips are
    // counted.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return bubble->reactionsWidget() && bubble->reactionsWidget()->reactionWidgets().size() == 2; }));
    const QList<text_message_widget_impl::ReactionWidget *> chips = bubble->reactionsWidget()->reactionWidgets();
    ASSERT_NE(chips.at(0)->emoticon(), nullptr);
    ASSERT_NE(chips.at(1)->emoticon(), nullptr);
    // Alice reacted first, so her emoticon leads. The widget belongs to Bob, so the heart is the
    // one marked as his own.
    EXPECT_EQ(chips.at(0)->emoticon()->unicodeText(), thumbs);
    EXPECT_FALSE(chips.at(0)->isMyReactionSet());
    EXPECT_EQ(chips.at(1)->emoticon()->unicodeText(), heart);
    EXPECT_TRUE(chips.at(1)->isMyReactionSet());
    // Alice's second reaction replaces her first: the thumbs chip goes away and the heart counts 1
    // + 1 = 2.
    ASSERT_TRUE(react(*alice, id, heart));
    ASSERT_TRUE(testkit::waitUntil([&] {
        const auto now = bubble->reactionsWidget()->reactionWidgets();
        return now.size() == 1 && now.at(0)->reactionsCount() == 2;
    }));
    EXPECT_TRUE(bubble->reactionsWidget()->reactionWidgets().at(0)->isMyReactionSet());

    // A comment brings the discussion bar with the reader's unread badge.
    ASSERT_GT(post(*alice, QStringLiteral("a comment"), TextMarkupType::TextPlain, id), 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return bubble->openDiscussionWidget() != nullptr; }));
    EXPECT_EQ(bubble->openDiscussionWidget()->commentsLabel()->text(), QStringLiteral("1 comment"));
    // Awaited separately from the bar, as the unread count may arrive after it.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return bubble->openDiscussionWidget()->unreadCommentsButton()->unreadCount() == 1; }));

    // Attached files show as tiles sorted by name.
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    QStringList paths;
    // Written and uploaded in reverse alphabetical order, so that sorting makes a difference. Each
    // file is closed at the end of its pass through the loop, which flushes it before the upload.
    for (const char *name : {"b-notes.txt", "a-plan.txt"}) {
        QFile file(files.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("contents of " + QByteArray(name));
        paths.append(file.fileName());
    }
    const QList<Attachment> attached = testkit::uploadAttachments(*alice, id, paths, *bob);
    ASSERT_EQ(attached.size(), 2);
    ASSERT_TRUE(testkit::waitUntil([&] {
        return bubble->attachmentsWidget() && bubble->attachmentsWidget()->attachmentWidgets().size() == 2;
    }));
    const QList<AttachmentWidget *> tiles = bubble->attachmentsWidget()->attachmentWidgets();
    // The uploads are b-notes then a-plan, and the tiles are a-plan then b-notes, so the indexes
    // cross.
    EXPECT_EQ(tiles.at(0)->attachmentId(), attached.at(1).attachmentId());
    EXPECT_EQ(tiles.at(1)->attachmentId(), attached.at(0).attachmentId());
    EXPECT_EQ(widget->attachmentWidget(attached.at(0).attachmentId()), tiles.at(1));

    // Everything happened inside the widgets built at the start.
    EXPECT_EQ(widget->bubble(), bubble);
    // A second widget in the window would mean that the comment or an edit had produced one of its
    // own.
    EXPECT_EQ(bobList->window()->findChildren<TextMessageWidget *>().size(), 1);
}

// Moves the fade by setting its time instead of waiting for it. It covers both causes of a pause,
// a hidden widget and an inactive window, and then follows the read mark from Bob's file to
// Alice's indicator.
TEST_F(LiveMessagesTest, ASeenBubbleFadesMarksTheMessageReadAndTheAuthorSeesIt)
{
    const qint64 id = post(*alice, QStringLiteral("read me"));
    ASSERT_GT(id, 0);
    // Alice's own widget is created before Bob reads, so its marks have to change from 0 to 1
    // while it is on show.
    text_message_widget_impl::TextMessageWidgetImpl *own = aliceList->add(id);
    text_message_widget_impl::TextMessageReadIndicator *marks = own->bubble()->readIndicator();
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->countRead(), 0);

    text_message_widget_impl::TextMessageWidgetImpl *widget = bobList->add(id);
    QVariantAnimation *fade = widget->bubble()->drawer()->unreadAnimation();
    // Activating Alice's window leaves Bob's inactive, which is the state in which his fade must
    // not start.
    ASSERT_TRUE(activate(aliceList->window()));
    EXPECT_NE(fade->state(), QAbstractAnimation::Running) << "another window is active: the highlight waits";

    ASSERT_TRUE(activate(bobList->window()));
    ASSERT_TRUE(testkit::waitUntil([&] { return fade->state() == QAbstractAnimation::Running; }));
    // Jumping to the middle gives the pause a known position, so the check below can tell a held
    // animation from one that was reset.
    fade->setCurrentTime(fade->duration() / 2);
    widget->hide();
    EXPECT_EQ(fade->state(), QAbstractAnimation::Paused) << "hidden, it pauses";
    EXPECT_EQ(fade->currentTime(), fade->duration() / 2);
    widget->show();
    EXPECT_EQ(fade->state(), QAbstractAnimation::Running);
    ASSERT_TRUE(activate(aliceList->window()));
    EXPECT_EQ(fade->state(), QAbstractAnimation::Paused) << "another window active, it waits";
    // A fade that was interrupted half way must not have marked the message read.
    EXPECT_FALSE(stored(*bob, id).properties().textMessageReadTimestamps().contains(myId(*bob)));

    ASSERT_TRUE(activate(bobList->window()));
    ASSERT_TRUE(testkit::waitUntil([&] { return fade->state() == QAbstractAnimation::Running; }));
    // Reaching the full duration stops the animation, and it is the completed fade that leads to
    // the message being marked read.
    fade->setCurrentTime(fade->duration());
    EXPECT_EQ(fade->state(), QAbstractAnimation::Stopped);
    ASSERT_TRUE(testkit::waitUntil([&] { return isReadInTheFile(*bob, id); }));
    // Awaited after the file check, since the mark still has to travel through the server to
    // Alice's client.
    EXPECT_TRUE(testkit::waitUntil([&] { return marks->countRead() == 1; })) << "the author's marks follow";
}

// Tries a refused drop on Alice's message, an empty one on Bob's own and then a real one there.
// The outcome is checked from Alice's side, so the file must have passed through the server.
TEST_F(LiveMessagesTest, DroppedFilesAreAttachedOnlyWhereAttachingIsAllowed)
{
    // Bob moderates nothing: he may attach files to his own messages only.
    const qint64 others = post(*alice, QStringLiteral("alice's"));
    const qint64 own = post(*bob, QStringLiteral("mine"));
    ASSERT_GT(others, 0);
    ASSERT_GT(own, 0);
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    QFile file(files.filePath(QStringLiteral("dropped.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("dropped");
    // Closed before the drop so that the contents are on disk when the bubble reads the file.
    file.close();

    TextMessageBubble *othersBubble = bobList->add(others)->bubble();
    EXPECT_FALSE(drop(othersBubble, {file.fileName()})) << "another user's message takes no files";
    EXPECT_FALSE(othersBubble->isDragAccentActive());

    TextMessageBubble *ownBubble = bobList->add(own)->bubble();
    // Tried on Bob's own message, where attaching is allowed, so the refusal comes from the
    // missing files and not from the permission.
    EXPECT_FALSE(drop(ownBubble, {})) << "a drop without files is refused";
    EXPECT_TRUE(drop(ownBubble, {file.fileName()}));
    EXPECT_FALSE(ownBubble->isDragAccentActive()) << "the accent ends with the drop";

    TextMessageBubble *seen = aliceList->add(own)->bubble();
    // Has a time limit of its own, because the file must be uploaded by one client and announced
    // to the other before a tile appears.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return seen->attachmentsWidget() && seen->attachmentsWidget()->attachmentWidgets().size() == 1;
    }, 60000));
    const Attachment arrived = alice->engine()->attachmentEngine()->findAttachmentByAttachmentId(
        seen->attachmentsWidget()->attachmentWidgets().at(0)->attachmentId());
    EXPECT_EQ(arrived.fileName(), QStringLiteral("dropped.txt"));
    // Ties the file to the message it was dropped on, not just to its name.
    EXPECT_EQ(arrived.textMessageId(), own);
    TextMessageBubble *aliceOwn = aliceList->add(others)->bubble();
    // Checked once the accepted file has arrived. A missing attachments widget and an empty one
    // both count as no files, so the refused drop left nothing on Alice's message.
    EXPECT_TRUE(!aliceOwn->attachmentsWidget() || aliceOwn->attachmentsWidget()->attachmentWidgets().isEmpty());
}

} // namespace
