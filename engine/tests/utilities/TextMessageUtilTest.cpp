// Mentions, plain text of rich messages (which must not read local files) and the
// proposal of the next meeting.
#include "../fixtures/EngineFixture.h"

#include "EngineError.h"
#include "RemoteRichTextDocument.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageUtil.h"
#include "UserEngine.h"

#include "testkit/LogCapture.h"

#include <QDateTime>
#include <QImage>

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine_test {
namespace {

// Checks how message text is converted between its typed, stored and shown forms, how rich text is
// reduced to plain text without opening the files it names, and which time is proposed for a
// room's next meeting. The tests build a TextMessageUtil on m_engine, which looks up users 7 and 8
// there. Plain text is mostly taken from messages that message() builds but does not store. The
// meeting test has to store its messages, because the proposal is worked out from a room id.
class TextMessageUtilTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_engine->userEngine()->createUser(makeUser(7, QStringLiteral("alice")));
        // The dot in this name makes sure that a mention does not end at punctuation inside a user
        // name. User 8 is not in room 10, and mentions of him are resolved all the same.
        m_engine->userEngine()->createUser(makeUser(8, QStringLiteral("first.last")));
        m_engine->roomEngine()->createRoom(makeRoom(10), makeRelations(10, {7}));
    }

    TextMessage message(const TextMarkupType &markup, const QString &text)
    {
        return makeTextMessage(1, 7, 10, 0, 1000, markup, text);
    }
};

TEST_F(TextMessageUtilTest, TypedMentionsBecomeTagsAndLiteralAtsAreDoubled)
{
    const TextMessageUtil util(m_engine);
    struct Case
    {
        QString typed;
        QString stored;
        QList<long long> userIds;
    };
    // A known name becomes a tag with the user id, so a later renaming does not break the mention.
    // Any other at sign is doubled, be it in a@b or before an unknown name, so that stored text
    // can be read back without confusing the two.
    const QList<Case> cases = {
        {QStringLiteral("Hi @alice, mail a@b"), QStringLiteral("Hi @user#7, mail a@@b"), {7}},
        {QStringLiteral("@alice and @alice"), QStringLiteral("@user#7 and @user#7"), {7}},
        {QStringLiteral("@first.last @nobody"), QStringLiteral("@user#8 @@nobody"), {8}},
        {QStringLiteral("no mention"), QStringLiteral("no mention"), {}},
    };
    for (const Case &c : cases) {
        // The stale 99 shows that the list is replaced and not appended to. A user mentioned twice
        // is listed once.
        QList<long long> userIds{99};
        EXPECT_EQ(util.convertUserTagsToUserIds(c.typed, &userIds), c.stored);
        // Compared as vectors: Qt compares two empty lists through a null pointer.
        EXPECT_EQ(std::vector<long long>(userIds.begin(), userIds.end()),
                  std::vector<long long>(c.userIds.begin(), c.userIds.end()))
            << c.typed.toStdString();
    }
    EXPECT_EQ(util.convertUserTagsToUserIds(QStringLiteral("@alice"), nullptr), QStringLiteral("@user#7"));
}

TEST_F(TextMessageUtilTest, TagsAreShownAsUserNames)
{
    const TextMessageUtil util(m_engine);
    struct Case
    {
        QString stored;
        QString shown;
    };
    // Pairs of at signs are read from the left: in @@@user#7 the first two give one literal sign
    // and the third starts the tag, hence @@alice. In @@user#7 the pair uses up both, so no tag is
    // left. The id of twenty digits does not fit into 64 bits and stays as text, while a valid id
    // without a user is shown as unknown.
    const QList<Case> cases = {
        {QStringLiteral("Hi @user#7, mail a@@b"), QStringLiteral("Hi @alice, mail a@b")},
        {QStringLiteral("@@@user#7"), QStringLiteral("@@alice")},
        {QStringLiteral("@@user#7"), QStringLiteral("@user#7")},
        {QStringLiteral("@user#99999999999999999999 @@"), QStringLiteral("@user#99999999999999999999 @")},
        {QStringLiteral("@user#6"), QStringLiteral("@unknown6")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(util.convertUserTagsToUserNames(c.stored, nullptr, nullptr), c.shown) << c.stored.toStdString();

    QList<int> positions;
    QList<long long> userIds;
    util.convertUserTagsToUserNames(QStringLiteral("a @user#7 @user#8"), &positions, &userIds);
    util.convertUserTagsToUserNames(QStringLiteral("@user#7"), &positions, &userIds);
    // Positions count in the shown text and point behind the at sign: in "a @alice @first.last"
    // the names start at 3 and 10. The second call appends its 1 without clearing the list.
    EXPECT_EQ(positions, (QList<int>{3, 10, 1}));
    // User 7 is not added again by the second call, so the two lists need not have the same length
    // and cannot be paired by index.
    EXPECT_EQ(userIds, (QList<long long>{7, 8}));
}

// The three flags, in order, drop empty lines, collapse white space and turn line breaks into
// spaces. Markup is resolved even when all are off.
TEST_F(TextMessageUtilTest, PlainTextByMarkupAndCleanUp)
{
    const TextMessageUtil util(m_engine);
    EXPECT_EQ(util.textMessagePlainText(message(TextMarkupType::TextHtml, QStringLiteral("<b>Hi</b>")), false, false,
                                        false),
              QStringLiteral("Hi"));
    EXPECT_EQ(util.textMessagePlainText(message(TextMarkupType::TextMarkdown, QStringLiteral("**Hi** _there_")), false,
                                        false, false),
              QStringLiteral("Hi there"));
    EXPECT_EQ(util.textMessagePlainText(message(TextMarkupType::TextPlain, QStringLiteral("<b>Hi</b>")), false, false,
                                        false),
              QStringLiteral("<b>Hi</b>"));
    const TextMessage spaced = message(TextMarkupType::TextPlain, QStringLiteral("  a \t b  "));
    // Collapsing also trims both ends, not just the run in the middle.
    EXPECT_EQ(util.textMessagePlainText(spaced, false, true, false), QStringLiteral("a b"));
    const TextMessage lines = message(TextMarkupType::TextPlain, QStringLiteral("a\r\nb"));
    // Carriage return and line feed are replaced one by one, which gives two spaces. With
    // collapsing switched on as well, one remains.
    EXPECT_EQ(util.textMessagePlainText(lines, false, false, true), QStringLiteral("a  b"));
    EXPECT_EQ(util.textMessagePlainText(lines, false, true, true), QStringLiteral("a b"));
    const TextMessage empties = message(TextMarkupType::TextPlain, QStringLiteral("a\n\n\nb"));
    EXPECT_EQ(util.textMessagePlainText(empties, true, false, false), QStringLiteral("a\nb"));

    testkit::LogCapture log;
    // Asked by id, the util has to find the message first. A missing one gives a null string and a
    // log entry.
    EXPECT_TRUE(util.textMessagePlainText(42, false, false, false).isNull());
    EXPECT_TRUE(log.contains(EngineError::msgTextMessageNotFoundByTextMessageId(42)));
}

// A message that names a FIFO as a style sheet or an image must not make the client
// open it: the open would block until somebody writes. A watchdog unblocks a reader
// that hangs, so that the test fails instead of hanging.
TEST_F(TextMessageUtilTest, ALinkToAPipeInAMessageDoesNotBlock)
{
    const QByteArray fifo = m_dir.filePath(QStringLiteral("pipe")).toLocal8Bit();
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);

    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> watchdogFired = false;
    // From here until the join, the test must not return early: destroying a thread that was not
    // joined ends the whole process. That is why the checks wait until the end.
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }))
            return;
        watchdogFired = true;
        // One reader may be released only to block on the next open, so this repeats until the
        // main thread reports that it is done.
        while (!finished) {
            // The mutex is free while the pipe is opened and during the sleep, otherwise the main
            // thread could not set finished.
            lock.unlock();
            // Opening for writing lets a blocked reader go on, and closing gives it an end of
            // file. With O_NONBLOCK the call fails at once when nobody reads, so the watchdog
            // cannot hang itself.
            const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            lock.lock();
        }
    });

    const TextMessageUtil util(m_engine);
    const QString path = QString::fromLocal8Bit(fifo);
    const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                        "<body><img src=\"%1\"><b>Hi</b></body></html>")
                             .arg(path);
    const QString markdown = QStringLiteral("Hi\n\n![x](%1)\n\n<link rel=\"stylesheet\" href=\"%1\">").arg(path);
    const QString htmlText = util.textMessagePlainText(message(TextMarkupType::TextHtml, html), false, true, false);
    const QString markdownText
        = util.textMessagePlainText(message(TextMarkupType::TextMarkdown, markdown), false, true, false);
    // The document class is also tried directly, since the client can lay out a message without
    // asking for its plain text.
    RemoteRichTextDocument document;
    document.setHtml(html);
    document.size(); // laying out asks for the image too
    RemoteRichTextDocument markdownDocument;
    markdownDocument.setMarkdown(markdown);
    markdownDocument.size();
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so the watchdog cannot miss the change between testing the flag and
        // going to sleep.
        finished = true;
    }
    done.notify_all();
    watchdog.join();

    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(htmlText.contains(QStringLiteral("Hi"))) << htmlText.toStdString();
    EXPECT_TRUE(markdownText.contains(QStringLiteral("Hi"))) << markdownText.toStdString();
}

TEST_F(TextMessageUtilTest, InlineDataImagesStillLoad)
{
    RemoteRichTextDocument document;
    const QVariant image = document.resource(
        QTextDocument::ImageResource,
        QUrl(QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQ"
                            "DwAEhQGAhKmMIQAAAABJRU5ErkJggg==")));
    EXPECT_TRUE(image.isValid());
    // An image from a local file is answered with a substitute of 1 by 1 pixel; the database file
    // itself is no image. A style sheet gets an invalid value instead.
    const QImage refused = QImage::fromData(
        document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(m_databaseFilePathName)).toByteArray());
    EXPECT_EQ(refused.size(), QSize(1, 1));
    EXPECT_FALSE(document.resource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(m_databaseFilePathName))
                     .isValid());
}

TEST_F(TextMessageUtilTest, NextMeetingProposals)
{
    const TextMessageUtil util(m_engine);
    const qint64 day = 86400000;
    const qint64 hour = 3600000;
    // Midnight UTC of the day 20000 days after the epoch, so that the sums below read as times of
    // day.
    const qint64 today = 20000 * day;
    const qint64 now = today + 10 * hour + 20 * 60000; // 10:20 UTC

    // Without an earlier meeting, the next full hour is proposed, 11:00, for half an hour.
    EXPECT_EQ(util.guessNextMeetingDateTimeDurationByRoomId(10, now), DateTimeDuration(today + 11 * hour, 1800000));

    const auto addMeeting = [&](qint64 id, const DateTimeDuration &when) {
        TextMessageProperties properties;
        properties.setDateTimeDuration(when);
        m_engine->textMessageEngine()->createTextMessage(TextMessage(id, 7, 10, 0, TextMessageType::Meeting,
                                                                     TextMarkupType::TextPlain, QStringLiteral("m"),
                                                                     properties, 1000, 1000));
    };
    // Last week's meeting lends its time of day and its length. 14:00 is still ahead at 10:20, so
    // the proposal is for today.
    addMeeting(1, DateTimeDuration(today - 7 * day + 14 * hour, 90 * 60000));
    EXPECT_EQ(util.guessNextMeetingDateTimeDurationByRoomId(10, now), DateTimeDuration(today + 14 * hour, 90 * 60000));
    // This meeting is still to come, tomorrow at 9:00, so the proposal moves to the day after it
    // and does not fall on the same slot.
    addMeeting(2, DateTimeDuration(today + day + 9 * hour, 1000));
    EXPECT_EQ(
        util.guessNextMeetingDateTimeDurationByRoomId(10, now), DateTimeDuration(today + 2 * day + 9 * hour, 1000));
    // The newest message counts, although meeting 2 takes place later. 8:00 has passed today,
    // which leaves tomorrow.
    addMeeting(3, DateTimeDuration(today + 8 * hour, 1000));
    EXPECT_EQ(util.guessNextMeetingDateTimeDurationByRoomId(10, now), DateTimeDuration(today + day + 8 * hour, 1000));
}

} // namespace
} // namespace engine_test
