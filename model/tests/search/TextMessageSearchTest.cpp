// A room's text search over a real engine: slices, hit order and numbering, rendered
// rich text, and hits kept current as messages and attachments change.
#include "../fixtures/ModelFixture.h"

#include "AttachmentEngine.h"
#include "ModelEvents.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "search/TextMessageSearch.h"
#include "search/TextMessageSearchEngine.h"

#include "testkit/EventLoopWait.h"

#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace model_test {
namespace {

using engine_test::makeTextMessage;

// Runs a room's text search against real engines. Tests write messages and attachments through
// m_engine, searchFor starts a search on m_search and runs the event loop until it ends, and hits
// turns the results of one message into short strings to compare. Changes announced by the search
// gather in m_events, which tests clear before the step they examine. After a later change to a
// message, a test must wait for the search again before it reads hits.
class TextMessageSearchTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_engine->userEngine()->createUser(engine_test::makeUser(1, QStringLiteral("alice")));
        m_engine->roomEngine()->createRoom(engine_test::makeRoom(5), engine_test::makeRelations(5, {1}));
        m_engine->roomEngine()->createRoom(engine_test::makeRoom(6), engine_test::makeRelations(6, {1}));
        createModel();
        // The search is bound to room 5 and needs the model, so it comes after createModel. Room 6
        // exists only to receive messages that this search must ignore.
        m_search = std::make_unique<TextMessageSearch>(5, m_model, nullptr);
        // Records each event as "room count oldCount", such as "5 3 0". The cast is unchecked and
        // relies on the search sending only this event type through the signal.
        QObject::connect(m_search.get(), &TextMessageSearch::modelEvent, m_search.get(), [this](const ModelEvent &e) {
            const auto &event = static_cast<const TextMessageSearchChangedModelEvent &>(e);
            m_events.append(QStringLiteral("%1 %2 %3").arg(event.roomId()).arg(event.searchResultCount()).arg(
                event.oldSearchResultCount()));
        });
    }

    void TearDown() override
    {
        // The search was given m_model as a plain pointer, so it goes before the base class takes
        // its fixture down.
        m_search.reset();
        ModelFixture::TearDown();
    }

    void addMessage(qint64 id, const QString &text, const TextMarkupType &markup = TextMarkupType::TextPlain,
                    qint64 parent = 0, qint64 roomId = 5)
    {
        // Author and time are the same for each message, so the order of hits in these tests
        // cannot come from the creation time.
        m_engine->textMessageEngine()->createTextMessage(makeTextMessage(id, 1, roomId, parent, 1000, markup, text));
    }

    void searchFor(const QString &phrase, bool caseSensitive = false,
                   const TextMessageSearchEntityTypes &types = TextMessageSearchEntityTypes::all())
    {
        m_search->setSearchOptions(TextMessageSearchCriteria(phrase, caseSensitive), types);
        // Setting the options only starts the search; results arrive through the event loop. A
        // timeout is reported here, but the calling test goes on.
        EXPECT_TRUE(testkit::waitUntil([this] { return !m_search->isSearching(); }));
    }

    // The hits of a message as "kind:start-end" (or "id").
    QStringList hits(qint64 textMessageId) const
    {
        // Keeps the order in which the search returns the hits, since the tests check that order
        // too.
        QStringList result;
        for (const TextMessageSearchResult *hit : m_search->searchResultsByTextMessageId(textMessageId)) {
            // The entity type tells which subclass a hit is, so it has to be read before the cast.
            // An id hit has no positions to print.
            switch (hit->entityType().value()) {
            case TextMessageSearchEntityType::TextMessageContent: {
                const auto *content = static_cast<const TextMessageSearchTextMessageContentResult *>(hit);
                // The end position is inclusive: "apple" at the start of a text is 0-4, not 0-5.
                result.append(QStringLiteral("text:%1-%2").arg(content->startPosition()).arg(content->endPosition()));
                break;
            }
            case TextMessageSearchEntityType::AttachmentFileName: {
                const auto *file = static_cast<const TextMessageSearchAttachmentFileNameResult *>(hit);
                result.append(QStringLiteral("file%1:%2-%3").arg(file->entityId()).arg(file->startPosition()).arg(
                    file->endPosition()));
                break;
            }
            case TextMessageSearchEntityType::TextMessageId:
                result.append(QStringLiteral("id"));
                break;
            }
        }
        return result;
    }

    std::unique_ptr<TextMessageSearch> m_search;
    QStringList m_events;
};

TEST_F(TextMessageSearchTest, PlainHtmlAndMarkdownAreSearchedInTheirRenderedText)
{
    addMessage(10, QStringLiteral("Apple pie and apple tart"));
    addMessage(11, QStringLiteral("<p>an <b>apple</b> &amp; <img src=\"http://example.invalid/x.png\">apple</p>"),
               TextMarkupType::TextHtml);
    addMessage(12, QStringLiteral("**ap**ple and *apple*"), TextMarkupType::TextMarkdown);
    addMessage(13, QStringLiteral("aaa"));
    searchFor(QStringLiteral("apple"));
    // Hits within a text are listed from its end, so the one at 14 comes before the one at 0.
    EXPECT_EQ(hits(10), (QStringList{"text:14-18", "text:0-4"}));
    // Positions count rendered characters: "an " fills 0 to 2, the first "apple" 3 to 7, " & " 8
    // to 10, and the image takes one position, 11. The second "apple" is therefore at 12.
    EXPECT_EQ(hits(11), (QStringList{"text:12-16", "text:3-7"}));
    EXPECT_EQ(hits(12), (QStringList{"text:10-14", "text:0-4"}));
    EXPECT_EQ(m_search->searchResultsCount(), 6);

    searchFor(QStringLiteral("Apple"), true);
    EXPECT_EQ(hits(10), QStringList{"text:0-4"});
    // Only message 10 has a capital "Apple"; the words in 11 and 12 are lower case and drop out.
    EXPECT_EQ(m_search->searchResultsCount(), 1);

    searchFor(QStringLiteral("aa"));
    // After the hit at 0-1 the search goes on at 2, where a single "a" is left.
    EXPECT_EQ(hits(13), QStringList{"text:0-1"}); // matches do not overlap
}

TEST_F(TextMessageSearchTest, PlainTextPositionsAreThoseOfItsTextDocument)
{
    // These texts are prone to shift or hide a match. In the first, "\r\n" takes one position, so
    // "APPLE" is at 19-23. In "applapple apple" a failed start at 0 must not hide the match at
    // 4-8.
    const QStringList texts{QStringLiteral("line one\napple two\r\nAPPLE"), QStringLiteral("\tapple\u00a0apple"),
                            QStringLiteral("ÄPPLE äpple straße STRASSE"), QStringLiteral("applapple apple"),
                            QStringLiteral("a\u2028apple\u2029apple")};
    const QStringList phrases{QStringLiteral("apple"), QStringLiteral("äpple"), QStringLiteral("straße")};
    // Ids run from 100 in list order, so message 100 + i holds text i in the check below.
    qint64 id = 100;
    for (const QString &text : texts)
        addMessage(id++, text);
    for (const QString &phrase : phrases) {
        for (const bool caseSensitive : {false, true}) {
            searchFor(phrase, caseSensitive, TextMessageSearchEntityTypes({TextMessageSearchEntityType::TextMessageContent}));
            for (qint64 i = 0; i < texts.size(); ++i) {
                QTextDocument document;
                document.setPlainText(texts.at(i));
                QStringList expected;
                QTextCursor cursor(&document);
                while (!cursor.isNull() && !cursor.atEnd()) {
                    // The found cursor spans the match and is passed back in, so the next search
                    // begins behind it. This gives matches without overlap, as the search under
                    // test does.
                    cursor = document.find(phrase, cursor,
                                           caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
                    if (cursor.isNull())
                        break;
                    // Prepending matches the last-first order of hits. selectionEnd lies one past
                    // the match, so 1 is taken off for the inclusive end.
                    expected.prepend(QStringLiteral("text:%1-%2").arg(cursor.selectionStart()).arg(cursor.selectionEnd() - 1));
                }
                EXPECT_EQ(hits(100 + i), expected) << phrase.toStdString() << " in " << texts.at(i).toStdString();
            }
        }
    }
}

TEST_F(TextMessageSearchTest, IdHitsComeFirstAndHitsAreNumberedFromTheEndOfTheRoom)
{
    // Messages 11 and 12 are comments on 10. Message 12 can match "#12" in three ways: by its id,
    // by the file name of attachment 31 and by its text.
    addMessage(10, QStringLiteral("top"));
    addMessage(11, QStringLiteral("comment"), TextMarkupType::TextPlain, 10);
    addMessage(12, QStringLiteral("comment #12"), TextMarkupType::TextPlain, 10);
    addMessage(20, QStringLiteral("xx #12 yy #12"));
    m_engine->attachmentEngine()->createAttachment(engine_test::makeAttachment(30, 12, 5), false);
    m_engine->attachmentEngine()->createAttachment(
        Attachment(31, 12, 5, AttachmentState::Initial, QStringLiteral("#12 and #12.txt"), 10, QByteArray(),
                   AttachmentProperties(), 1000, 1000),
        false);
    searchFor(QStringLiteral("#12"));
    // Within a message the id hit comes first, then file names, then text. The file name "#12 and
    // #12.txt" matches at 0 and at 8, and the later match is listed first.
    EXPECT_EQ(hits(12), (QStringList{"id", "file31:8-10", "file31:0-2", "text:8-10"}));
    EXPECT_EQ(hits(20), (QStringList{"text:10-12", "text:3-5"}));
    // Tree order 10, 11, 12, 20, walked from its end.
    EXPECT_EQ(m_search->indexOf(m_search->searchResultsByTextMessageId(20).at(0)), 0);
    EXPECT_EQ(m_search->indexOf(m_search->searchResultsByTextMessageId(20).at(1)), 1);
    // Message 20 takes indexes 0 and 1, so the four hits of message 12 take 2 to 5. With six hits
    // in all, 6 is past the end and gives null, as does -1.
    EXPECT_EQ(m_search->searchResultAt(2), m_search->searchResultsByTextMessageId(12).at(0));
    EXPECT_EQ(m_search->searchResultAt(5), m_search->searchResultsByTextMessageId(12).at(3));
    EXPECT_EQ(m_search->searchResultAt(6), nullptr);
    EXPECT_EQ(m_search->searchResultAt(-1), nullptr);
    // Has the same type and id as a hit that is held, yet is not found: hits are looked up by
    // object and not by content.
    const TextMessageSearchResult stranger(TextMessageSearchEntityType::TextMessageId, 12);
    EXPECT_EQ(m_search->indexOf(&stranger), -1);

    searchFor(QStringLiteral("#"));
    // A bare "#" names no id, so message 12 may match by text and file name only.
    EXPECT_FALSE(hits(12).contains(QStringLiteral("id")));
}

TEST_F(TextMessageSearchTest, ARoomIsSearchedInSlicesOf500)
{
    QList<TextMessage> messages;
    // 1200 messages with one hit each make slices of 500, 500 and 200, so the hit count equals the
    // number of messages searched.
    for (int i = 1; i <= 1200; ++i)
        messages.append(makeTextMessage(i, 1, 5, 0, 1000, TextMarkupType::TextPlain, QStringLiteral("needle")));
    m_engine->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(messages));
    QList<bool> searchingAtBatch;
    QObject::connect(m_search->searchEngine(), &TextMessageSearchEngine::searchResultsAvailable, m_search.get(),
                     [&](const TextMessageSearchResultBatch &batch) {
                         // Read inside the slot to catch the state at delivery: the search already
                         // counts as finished when the last batch arrives.
                         searchingAtBatch.append(m_search->isSearching());
                         // A batch is keyed by message, so its size is the number of messages and
                         // not of hits.
                         EXPECT_LE(batch.size(), TextMessageSearchEngine::MessagesPerTick);
                     });
    m_events.clear();
    searchFor(QStringLiteral("needle"));
    EXPECT_EQ(searchingAtBatch, (QList<bool>{true, true, false}));
    // The first event marks the start, before any hit, and one follows for each batch. The old
    // count in each is the new count of the one before.
    EXPECT_EQ(m_events, (QStringList{"5 0 0", "5 500 0", "5 1000 500", "5 1200 1000"}));
}

TEST_F(TextMessageSearchTest, CurrentIndexStaysWithinTheHits)
{
    addMessage(10, QStringLiteral("one needle, two needle, three needle"));
    searchFor(QStringLiteral("needle"));
    m_events.clear();
    m_search->setCurrentSearchResultIndex(5);
    // Three hits have indexes 0 to 2, so 5 is cut to 2.
    EXPECT_EQ(m_search->currentSearchResultIndex(), 2);
    m_search->setCurrentSearchResultIndex(5);
    m_search->setCurrentSearchResultIndex(2);
    // Three calls leave two events, so one of them is silent. Old and new count are equal, because
    // moving the index changes no hits.
    EXPECT_EQ(m_events, (QStringList{"5 3 3", "5 3 3"}));
    m_search->setCurrentSearchResultIndex(-7);
    // Anything below the range becomes -1, the value for no current hit.
    EXPECT_EQ(m_search->currentSearchResultIndex(), -1);
    // Selects a hit again so that the reset has an index to clear; the events are then emptied so
    // that only the reset's own event is left.
    m_search->setCurrentSearchResultIndex(2);
    m_events.clear();
    m_search->reset();
    EXPECT_EQ(m_search->currentSearchResultIndex(), -1);
    EXPECT_EQ(m_events, QStringList{"5 0 3"});
}

TEST_F(TextMessageSearchTest, NewMessagesAreSearchedWhileASearchIsActiveEvenWithoutHits)
{
    addMessage(10, QStringLiteral("nothing here"));
    searchFor(QStringLiteral("needle"));
    // Zero hits do not end the search: it stays active and has to pick up the messages added next.
    EXPECT_EQ(m_search->searchResultsCount(), 0);
    addMessage(11, QStringLiteral("a needle"));
    addMessage(12, QStringLiteral("a needle elsewhere"), TextMarkupType::TextPlain, 0, 6);
    // The flag is set as soon as the message is added, while its hits come later through the event
    // loop. Without the wait below, hits(11) could be read too early.
    EXPECT_TRUE(m_search->isSearching());
    EXPECT_TRUE(testkit::waitUntil([this] { return !m_search->isSearching(); }));
    EXPECT_EQ(hits(11), QStringList{"text:2-7"});
    // Message 12 also contains the word but lies in room 6, so the count stays at one.
    EXPECT_EQ(m_search->searchResultsCount(), 1);

    // Message 10 had no hit before, so the update must search it anew and not just refresh hits
    // already held.
    TextMessage changed = makeTextMessage(10, 1, 5, 0, 2000);
    changed.setText(QStringLiteral("now a needle"));
    m_engine->textMessageEngine()->updateTextMessage(changed);
    EXPECT_TRUE(testkit::waitUntil([this] { return !m_search->isSearching(); }));
    EXPECT_EQ(hits(10), QStringList{"text:6-11"});

    m_search->reset();
    addMessage(13, QStringLiteral("needle after reset"));
    // A reset drops the phrase, so a new message starts no search even though it would have
    // matched.
    EXPECT_FALSE(m_search->isSearching());
}

TEST_F(TextMessageSearchTest, DeletionsRemoveOnlyTheirHits)
{
    addMessage(10, QStringLiteral("report text"));
    m_engine->attachmentEngine()->createAttachment(
        Attachment(30, 10, 5, AttachmentState::Initial, QStringLiteral("report.pdf"), 10, QByteArray(),
                   AttachmentProperties(), 1000, 1000),
        false);
    addMessage(11, QStringLiteral("another report"));
    searchFor(QStringLiteral("report"));
    ASSERT_EQ(hits(10), (QStringList{"file30:0-5", "text:0-5"}));
    // Numbered from the end of the room, message 11's hit is 0, the file name hit is 1 and message
    // 10's text hit is 2, which is selected here.
    m_search->setCurrentSearchResultIndex(2);
    m_events.clear();
    m_engine->attachmentEngine()->deleteAttachmentByAttachmentId(30);
    EXPECT_EQ(hits(10), QStringList{"text:0-5"});
    // Removing hit 1 moves the selected hit from 2 to 1, so the index follows the same hit and
    // does not jump to another.
    EXPECT_EQ(m_search->currentSearchResultIndex(), 1);
    m_engine->textMessageEngine()->deleteTextMessageByTextMessageId(11);
    EXPECT_EQ(m_events, (QStringList{"5 2 3", "5 1 2"}));
    addMessage(40, QStringLiteral("elsewhere"), TextMarkupType::TextPlain, 0, 6);
    m_engine->textMessageEngine()->deleteTextMessageByTextMessageId(40);
    // Adding and deleting a message in room 6 must leave no event, so the two from room 5 remain.
    EXPECT_EQ(m_events.size(), 2);
}

TEST(TextMessageSearchTypesTest, EntityTypesAndCriteria)
{
    const TextMessageSearchEntityTypes types(
        {TextMessageSearchEntityType::AttachmentFileName, TextMessageSearchEntityType::TextMessageContent,
         TextMessageSearchEntityType::AttachmentFileName, TextMessageSearchEntityType::TextMessageId,
         TextMessageSearchEntityType::TextMessageContent});
    // Repeated types are dropped and the first occurrence sets the order: file name, content, id.
    EXPECT_EQ(types.list(), (QList<TextMessageSearchEntityType>{TextMessageSearchEntityType::AttachmentFileName,
                                                                TextMessageSearchEntityType::TextMessageContent,
                                                                TextMessageSearchEntityType::TextMessageId}));
    // Criteria compare their phrases exactly, even when the search itself ignores case, so "a" and
    // "A" count as different criteria.
    EXPECT_NE(TextMessageSearchCriteria(QStringLiteral("a"), false), TextMessageSearchCriteria(QStringLiteral("A"), false));
    EXPECT_NE(TextMessageSearchCriteria(QStringLiteral("a"), false), TextMessageSearchCriteria(QStringLiteral("a"), true));
    EXPECT_EQ(TextMessageSearchCriteria(), TextMessageSearchCriteria(QString(), false));
}

} // namespace
} // namespace model_test
