/*
 * Runs a text search within one room and keeps its results current while messages and attachments
 * change. The search engine delivers hits in batches, which are added to the result store; created
 * or updated content is handed back to the engine for a search of that one message, while
 * deletions are taken out of the store directly. After a change to the store the current index is
 * brought back into range before a model event reports the new and the old count.
 */
#include "TextMessageSearch.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ModelEvents.h"
#include "TextMessageSearchEngine.h"
#include "TextMessageSearchResults.h"

TextMessageSearch::TextMessageSearch(qint64 roomId, Model *model, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_model(model)
    , m_engine(new TextMessageSearchEngine(this))
    , m_results(new TextMessageSearchResults(this))
{
    connect(m_engine, &TextMessageSearchEngine::searchResultsAvailable, this,
            &TextMessageSearch::onSearchResultsAvailable);
    connect(m_model->engine(), &Engine::engineEvent, this, &TextMessageSearch::onEngineEvent);
}

// The engine is reset before the store goes away. The store is also a child of this object;
// deleting it here takes it off the parent's list, so it is not deleted twice. The reset still
// emits its event, so listeners can be called during destruction.
TextMessageSearch::~TextMessageSearch()
{
    reset();
    delete m_results;
}

void TextMessageSearch::setSearchOptions(const TextMessageSearchCriteria &criteria,
                                         const TextMessageSearchEntityTypes &entityTypes)
{
    m_criteria = criteria;
    m_entityTypes = entityTypes;
    // Hits of the previous search must be gone before new ones arrive. The reset also clears the
    // active flag, so the flag has to be set after it.
    reset();
    // With an empty phrase or no entity types the search stays inactive, and later message and
    // attachment changes start no search.
    m_isActive = !m_criteria.phrase().isEmpty() && !m_entityTypes.isEmpty();
    m_engine->search();
}

void TextMessageSearch::reset()
{
    // Taken before clearing, as the event reports how many results disappeared.
    const qint64 oldCount = m_results->count();
    m_isActive = false;
    m_engine->reset();
    m_results->clear();
    m_currentSearchResultIndex = -1;
    emit modelEvent(TextMessageSearchChangedModelEvent(m_roomId, 0, int(oldCount)));
}

bool TextMessageSearch::isSearching() const
{
    return m_engine->isSearching();
}

qint64 TextMessageSearch::searchResultsCount() const
{
    return m_results->count();
}

QList<TextMessageSearchResult *> TextMessageSearch::searchResultsByTextMessageId(qint64 textMessageId) const
{
    return m_results->findByTextMessageId(textMessageId);
}

const TextMessageSearchResult *TextMessageSearch::searchResultAt(qint64 index) const
{
    return m_results->findBySearchResultIndex(index);
}

qint64 TextMessageSearch::indexOf(const TextMessageSearchResult *result) const
{
    return m_results->indexOf(result);
}

// An index of -1 means no current result. The request is compared as given and clamped afterwards:
// with 5 results, 9 becomes 4 and -3 becomes -1.
void TextMessageSearch::setCurrentSearchResultIndex(qint64 index)
{
    if (index == m_currentSearchResultIndex)
        return;
    m_currentSearchResultIndex = index;
    normalizeCurrentSearchResultIndex();
    const qint64 count = m_results->count();
    // Equal old and new counts tell listeners that no results came or went.
    emit modelEvent(TextMessageSearchChangedModelEvent(m_roomId, int(count), int(count)));
}

// Can run several times per search, once for each batch.
void TextMessageSearch::onSearchResultsAvailable(const TextMessageSearchResultBatch &batch)
{
    const qint64 oldCount = m_results->count();
    m_results->insert(batch);
    normalizeCurrentSearchResultIndex();
    emitChanged(oldCount);
}

void TextMessageSearch::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::TextMessagesCreated:
        handle(static_cast<const TextMessagesCreatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessagesUpdated:
        handle(static_cast<const TextMessagesUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessageDeleted:
        handle(static_cast<const TextMessageDeletedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentCreated:
        handle(static_cast<const AttachmentCreatedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentUpdated:
        handle(static_cast<const AttachmentUpdatedEngineEvent &>(event));
        break;
    case EngineEventType::AttachmentDeleted:
        handle(static_cast<const AttachmentDeletedEngineEvent &>(event));
        break;
    default:
        break;
    }
}

// While no search is active new messages are ignored; otherwise each message of this room is
// searched on its own, without repeating the whole search.
void TextMessageSearch::handle(const TextMessagesCreatedEngineEvent &event)
{
    if (!m_isActive)
        return;
    for (const TextMessage &message : event.textMessages()) {
        if (message.roomId() == m_roomId)
            m_engine->searchByTextMessageId(message.textMessageId());
    }
}

void TextMessageSearch::handle(const TextMessagesUpdatedEngineEvent &event)
{
    if (!m_isActive)
        return;
    for (const TextMessage &message : event.textMessages()) {
        if (message.roomId() == m_roomId)
            m_engine->searchByTextMessageId(message.textMessageId());
    }
}

// Needs no active flag: with no stored results there is nothing to remove, and the method returns
// early.
void TextMessageSearch::handle(const TextMessageDeletedEngineEvent &event)
{
    if (m_results->isEmpty() || event.deletedTextMessage().roomId() != m_roomId)
        return;
    const qint64 oldCount = m_results->count();
    m_results->removeByTextMessageId(event.deletedTextMessage().textMessageId());
    // Removal can leave the index past the end: with 3 results and index 2, losing one moves it to
    // 1. Without this step the index would point at no result.
    normalizeCurrentSearchResultIndex();
    emitChanged(oldCount);
}

// A new attachment leads to a search of the whole message it belongs to, not just of the
// attachment.
void TextMessageSearch::handle(const AttachmentCreatedEngineEvent &event)
{
    if (m_isActive && event.attachment().roomId() == m_roomId)
        m_engine->searchByTextMessageId(event.attachment().textMessageId());
}

void TextMessageSearch::handle(const AttachmentUpdatedEngineEvent &event)
{
    if (m_isActive && event.attachment().roomId() == m_roomId)
        m_engine->searchByTextMessageId(event.attachment().textMessageId());
}

void TextMessageSearch::handle(const AttachmentDeletedEngineEvent &event)
{
    // There is no room check here; a message without stored results ends the method, which covers
    // messages of other rooms. The list is a local copy, so removing results from the store does
    // not disturb the loop below.
    const QList<TextMessageSearchResult *> results = m_results->findByTextMessageId(event.textMessageId());
    if (results.isEmpty())
        return;
    const qint64 oldCount = m_results->count();
    for (TextMessageSearchResult *result : results) {
        // Both tests are needed, since an id alone does not tell which kind of entity it belongs
        // to. If a message has a hit in its text and hits in the names of attachments 5 and 6,
        // deleting attachment 5 removes just that one hit.
        if (result->entityType() == TextMessageSearchEntityType::AttachmentFileName
            && result->entityId() == event.attachmentId())
            m_results->removeByTextMessageId(event.textMessageId(), result);
    }
    normalizeCurrentSearchResultIndex();
    emitChanged(oldCount);
}

void TextMessageSearch::normalizeCurrentSearchResultIndex()
{
    // An empty store gives an upper bound of -1, so the index becomes -1 without a case of its
    // own.
    m_currentSearchResultIndex = qMin(m_currentSearchResultIndex, m_results->count() - 1);
    if (m_currentSearchResultIndex < 0)
        m_currentSearchResultIndex = -1;
}

// The caller must read the old count before it changes the store; the new one is read here, after
// the change.
void TextMessageSearch::emitChanged(qint64 oldCount)
{
    emit modelEvent(TextMessageSearchChangedModelEvent(m_roomId, int(m_results->count()), int(oldCount)));
}
