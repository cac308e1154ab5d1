#pragma once

#include "TextMessageSearchTypes.h"

#include <QList>
#include <QObject>
#include <QTextDocument>

class GreenTimer;
class TextMessage;
class TextMessageSearch;

// Searches one room in slices: a queue of message ids worked from its end, at most 500
// messages every 50 ms, each slice delivered as one batch.
class TextMessageSearchEngine : public QObject
{
    Q_OBJECT

public:
    static constexpr int MessagesPerTick = 500;
    static constexpr int TickIntervalMs = 50;

    explicit TextMessageSearchEngine(TextMessageSearch *search);
    ~TextMessageSearchEngine() override;

    void search();
    // Queues one message again (in front of the queue, so after what is queued).
    void searchByTextMessageId(qint64 textMessageId);
    void reset();
    bool isSearching() const;

    void searchTextMessageContent(const TextMessage &textMessage, const QString &phrase, QTextDocument *document,
                                  QTextDocument::FindFlags flags, QList<TextMessageSearchResult *> *results) const;

    // One slice of work; the timer calls it.
    void service();

signals:
    void searchResultsAvailable(const TextMessageSearchResultBatch &batch);

private:
    TextMessageSearch *m_search;
    QList<qint64> m_pendingTextMessageIds;
    GreenTimer *m_serviceTimer;
};
