/*
 * Finds a phrase in a room's message texts, attachment file names and message ids, one slice per
 * timer tick. search() fills the queue with the room's message ids; service() then takes ids off
 * its end, loads their data in one read transaction and emits a batch with a list of hits for each
 * id taken. Hits are prepended as they are found, so a list runs from the last match back, the
 * direction in which the queue is worked too. Phrase and kinds are read from the TextMessageSearch
 * anew on each tick, so a change of criteria reaches messages already taken only if they are
 * queued again.
 */
#include "TextMessageSearchEngine.h"

#include "AttachmentEngine.h"
#include "AttachmentSet.h"
#include "DiscussionChart.h"
#include "Engine.h"
#include "EngineReadTransaction.h"
#include "Model.h"
#include "RemoteRichTextDocument.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageSet.h"
#include "TextMessageSearch.h"
#include "search/RenderedPhraseFilter.h"
#include "TextMessageUtil.h"
#include "time_util/GreenTimer.h"

#include <QHash>
#include <QTextCursor>

namespace {

// Every match of the phrase in the document, first to last, as (start, last character).
template <typename Found>
void findAll(QTextDocument *document, const QString &phrase, QTextDocument::FindFlags flags, Found found)
{
    // find() goes on from the end of the selection it is given, so matches do not overlap; a match
    // that ends the document ends the loop through atEnd().
    QTextCursor cursor(document);
    while (!cursor.isNull() && !cursor.atEnd()) {
        cursor = document->find(phrase, cursor, flags);
        if (cursor.isNull())
            break;
        // selectionEnd() is the position after the match: "ab" in "xab" is selected from 1 to 3
        // and reported as (1, 2).
        found(cursor.selectionStart(), cursor.selectionEnd() - 1);
    }
}

// Reports pairs in the form of findAll(), without a document. The step by the phrase's length
// keeps matches apart: "aa" in "aaaa" gives (0, 1) and (2, 3).
template <typename Found>
void findAllInPlainText(const QString &text, const QString &phrase, QTextDocument::FindFlags flags, Found found)
{
    const Qt::CaseSensitivity sensitivity =
        flags.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An empty phrase would be found at 0 and advance by 0, so the loop would not end.
    if (phrase.isEmpty())
        return;
    for (qsizetype at = text.indexOf(phrase, 0, sensitivity); at >= 0;
         at = text.indexOf(phrase, at + phrase.size(), sensitivity))
        found(at, at + phrase.size() - 1);
}

} // namespace

TextMessageSearchEngine::TextMessageSearchEngine(TextMessageSearch *search)
    : QObject(search)
    , m_search(search)
    , m_serviceTimer(new GreenTimer(this))
{
    // A queued connection can carry the batch only if its type is registered.
    qRegisterMetaType<TextMessageSearchResultBatch>();
    m_serviceTimer->setInterval(TickIntervalMs);
    m_serviceTimer->setSingleShot(false);
    connect(m_serviceTimer, &GreenTimer::timeout, this, &TextMessageSearchEngine::service);
}

TextMessageSearchEngine::~TextMessageSearchEngine() = default;

// Replaces whatever was queued with the whole room. The ids are in tree order and taken from the
// end, so the first batch covers the room's last messages, whose hits have the lowest indexes in
// TextMessageSearchResults. Without a phrase or a kind to look for, queue and timer stay as they
// are.
void TextMessageSearchEngine::search()
{
    if (m_search->criteria().phrase().isEmpty() || m_search->entityTypes().isEmpty())
        return;
    m_pendingTextMessageIds = m_search->model()
                                  ->engine()
                                  ->textMessageEngine()
                                  ->discussionChartByRoomId(m_search->roomId())
                                  .allTextMessageIdsSortedInTreeOrder();
    m_serviceTimer->start();
}

// An id still waiting is not queued twice, since its turn has yet to come. An id whose slice is
// done is queued again, and its new list then stands for the message.
void TextMessageSearchEngine::searchByTextMessageId(qint64 textMessageId)
{
    if (m_pendingTextMessageIds.contains(textMessageId))
        return;
    m_pendingTextMessageIds.prepend(textMessageId);
    m_serviceTimer->start();
}

void TextMessageSearchEngine::reset()
{
    m_serviceTimer->stop();
    m_pendingTextMessageIds.clear();
}

bool TextMessageSearchEngine::isSearching() const
{
    return m_serviceTimer->isActive();
}

// With 1200 ids queued, three ticks take 500, 500 and 200, and the third stops the timer. A tick
// that finds the queue empty emits an empty batch and stops the timer as well.
void TextMessageSearchEngine::service()
{
    const QString phrase = m_search->criteria().phrase();
    const TextMessageSearchEntityTypes &types = m_search->entityTypes();
    qint64 targetId = 0;
    // The phrase counts as an id if it is a decimal number after at most one leading '#': "#42"
    // and "42" give 42, while "#" and "abc" give 0, which the check below takes as no id.
    if (types.contains(TextMessageSearchEntityType::TextMessageId)) {
        QString digits = phrase;
        if (digits.startsWith(QLatin1Char('#')))
            digits.remove(0, 1);
        bool ok = false;
        targetId = digits.toLongLong(&ok, 10);
        if (!ok)
            targetId = 0;
    }
    // Remote rich text is rendered without loading any resource it names.
    RemoteRichTextDocument document;
    const QTextDocument::FindFlags flags =
        m_search->criteria().caseSensitive() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    Engine *engine = m_search->model()->engine();

    // The ids of this tick, last of the queue first.
    QList<qint64> tickIds;
    while (tickIds.size() < MessagesPerTick && !m_pendingTextMessageIds.isEmpty())
        tickIds.append(m_pendingTextMessageIds.takeLast());
    const bool isContentSearched = types.contains(TextMessageSearchEntityType::TextMessageContent);
    const bool isFileNameSearched = types.contains(TextMessageSearchEntityType::AttachmentFileName);
    // The tick's messages and attachments, one query each, both from one state of the store.
    TextMessageSet textMessages;
    QHash<qint64, QList<Attachment>> attachmentsByTextMessageId;
    if (!tickIds.isEmpty()) {
        // The transaction lasts to the end of this block, so it is over before the rendering
        // starts.
        const EngineReadTransaction transaction(engine);
        const FlatSet<long long> ids(tickIds);
        if (isContentSearched)
            textMessages = engine->textMessageEngine()->textMessagesByTextMessageIds(ids);
        if (isFileNameSearched) {
            for (const Attachment &attachment : engine->attachmentEngine()->attachmentsByTextMessageIds(ids))
                attachmentsByTextMessageId[attachment.textMessageId()].append(attachment);
        }
    }

    TextMessageSearchResultBatch batch;
    for (const qint64 textMessageId : tickIds) {
        // Content, file names and the id are searched in this order and each hit goes to the
        // front. Content matches at 3 and 10 and one file name match end up as file name, 10, 3.
        QList<TextMessageSearchResult *> results;
        if (isContentSearched)
            searchTextMessageContent(textMessages.findByTextMessageId(textMessageId), phrase, &document, flags,
                                     &results);
        if (isFileNameSearched) {
            // Ascending by attachment id, as the set that they came in.
            for (const Attachment &attachment : attachmentsByTextMessageId.value(textMessageId)) {
                if (attachment.isNull())
                    continue;
                document.setPlainText(attachment.fileName());
                findAll(&document, phrase, flags, [&](qint64 start, qint64 end) {
                    results.prepend(new TextMessageSearchAttachmentFileNameResult(
                        attachment.attachmentId(), attachment.textMessageId(), start, end));
                });
            }
        }
        // Compares numbers alone, so this hit needs no loaded message.
        if (types.contains(TextMessageSearchEntityType::TextMessageId) && targetId > 0 && targetId == textMessageId)
            results.prepend(new TextMessageSearchResult(TextMessageSearchEntityType::TextMessageId, textMessageId));
        // Inserting under a key already present overwrites its list, and the hits it points to
        // would be lost.
        const auto earlier = batch.constFind(textMessageId);
        if (earlier != batch.cend())
            qDeleteAll(*earlier);
        // An empty list is entered too: it makes TextMessageSearchResults::insert() drop the hits
        // the message had before.
        batch.insert(textMessageId, results);
    }
    // Stopped ahead of the emit, so a slot called directly for the last batch gets false from
    // isSearching().
    if (m_pendingTextMessageIds.isEmpty())
        m_serviceTimer->stop();
    // The hits leave with the batch; nothing in this class deletes them afterwards.
    emit searchResultsAvailable(batch);
}

// Positions count in the text after user tags have become names and markup has been rendered: a
// bold "foo" that opens an HTML message is reported as (0, 2), however long the tag before it is.
// A null message adds no hits.
void TextMessageSearchEngine::searchTextMessageContent(const TextMessage &textMessage, const QString &phrase,
                                                       QTextDocument *document, QTextDocument::FindFlags flags,
                                                       QList<TextMessageSearchResult *> *results) const
{
    if (textMessage.isNull())
        return;
    const QString text = TextMessageUtil(m_search->model()->engine()).convertUserTagsToUserNames(textMessage.text(),
                                                                                                  nullptr, nullptr);
    const auto found = [&](qint64 start, qint64 end) {
        results->prepend(new TextMessageSearchTextMessageContentResult(textMessage.textMessageId(), start, end));
    };
    // Rendering is most of a tick: a source whose rendered text cannot hold the phrase
    // is not rendered.
    const RenderedPhraseFilter filter(phrase, flags.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive
                                                                                                : Qt::CaseInsensitive);
    switch (textMessage.textMarkupType().value()) {
    case TextMarkupType::TextHtml:
        if (!filter.mayContain(text, RenderedPhraseFilter::Markup::Html))
            return;
        document->setHtml(text);
        break;
    case TextMarkupType::TextMarkdown:
        if (!filter.mayContain(text, RenderedPhraseFilter::Markup::Markdown))
            return;
        document->setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
        break;
    default:
        // Line ends other than "\n" are folded by the document; such texts go through it.
        if (phrase.contains(QLatin1Char('\n')) || phrase.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\r'))
            || text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator)) {
            document->setPlainText(text);
            break;
        }
        // A plain text document holds the text one character per position, so the text
        // itself is searched, without building the document.
        findAllInPlainText(text, phrase, flags, found);
        // The document still holds the text set last, perhaps another message's, so going on to
        // findAll() would add that text's matches to this message.
        return;
    }
    findAll(document, phrase, flags, [&](qint64 start, qint64 end) {
        results->prepend(new TextMessageSearchTextMessageContentResult(textMessage.textMessageId(), start, end));
    });
}
