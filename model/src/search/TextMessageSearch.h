#pragma once

#include "TextMessageSearchTypes.h"

#include <QObject>

class AttachmentCreatedEngineEvent;
class AttachmentDeletedEngineEvent;
class AttachmentUpdatedEngineEvent;
class EngineEvent;
class Model;
class ModelEvent;
class TextMessageDeletedEngineEvent;
class TextMessageSearchEngine;
class TextMessageSearchResults;
class TextMessagesCreatedEngineEvent;
class TextMessagesUpdatedEngineEvent;

// One search within one room: the criteria, the hits so far and the current hit, kept
// current as the room's messages and attachments change.
class TextMessageSearch : public QObject
{
    Q_OBJECT

public:
    TextMessageSearch(qint64 roomId, Model *model, QObject *parent);
    ~TextMessageSearch() override;

    qint64 roomId() const { return m_roomId; }
    Model *model() const { return m_model; }
    const TextMessageSearchCriteria &criteria() const { return m_criteria; }
    const TextMessageSearchEntityTypes &entityTypes() const { return m_entityTypes; }

    void setSearchOptions(const TextMessageSearchCriteria &criteria, const TextMessageSearchEntityTypes &entityTypes);
    void reset();
    bool isSearching() const;
    qint64 searchResultsCount() const;
    QList<TextMessageSearchResult *> searchResultsByTextMessageId(qint64 textMessageId) const;
    const TextMessageSearchResult *searchResultAt(qint64 index) const;
    // -1 for a hit that is not held or has no index.
    qint64 indexOf(const TextMessageSearchResult *result) const;
    qint64 currentSearchResultIndex() const { return m_currentSearchResultIndex; }
    void setCurrentSearchResultIndex(qint64 index);

    TextMessageSearchEngine *searchEngine() const { return m_engine; }

signals:
    void modelEvent(const ModelEvent &event);

public slots:
    void onSearchResultsAvailable(const TextMessageSearchResultBatch &batch);
    void onEngineEvent(const EngineEvent &event);

private slots:
    void handle(const TextMessagesCreatedEngineEvent &event);
    void handle(const TextMessagesUpdatedEngineEvent &event);
    void handle(const TextMessageDeletedEngineEvent &event);
    void handle(const AttachmentCreatedEngineEvent &event);
    void handle(const AttachmentUpdatedEngineEvent &event);
    void handle(const AttachmentDeletedEngineEvent &event);

private:
    void normalizeCurrentSearchResultIndex();
    void emitChanged(qint64 oldCount);

    qint64 m_roomId;
    Model *m_model;
    TextMessageSearchCriteria m_criteria;
    TextMessageSearchEntityTypes m_entityTypes;
    TextMessageSearchEngine *m_engine;
    TextMessageSearchResults *m_results;
    qint64 m_currentSearchResultIndex = -1;
    // Set by a search with a phrase and entity types, cleared by reset: new and changed
    // messages are searched while it is set, hits or not.
    bool m_isActive = false;
};
