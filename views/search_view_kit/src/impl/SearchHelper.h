#pragma once

#include "prime/FlatSet.h"

#include <QList>
#include <QObject>
#include <QString>

class ModelEvent;
class ShowRoomWidgetSpec;
class TextMessageSearch;
class ViewContext;

namespace search_view_kit_impl {

// Searches a phrase in many rooms of the local copy, one room after the other, with one
// current hit across them in room-list order, and steps from hit to hit.
class SearchHelper : public QObject
{
    Q_OBJECT

public:
    SearchHelper(ViewContext *viewContext, QObject *parent);
    // Closing the search clears every room's hits and the rooms' search phrase.
    ~SearchHelper() override;

    int searchResultsCount() const;
    int currentSearchResultIndex() const;
    bool isSearching() const { return m_isSearching; }
    qint64 currentRoomId() const { return m_currentRoomId; }
    const QString &searchPhrase() const { return m_searchPhrase; }

signals:
    void searchResultsChanged();

public slots:
    void requestSearch(const QString &phrase, bool isSpecifiedRooms, const FlatSet<qint64> &roomIds);
    void findPrev();
    void findNext();
    void onModelEvent(const ModelEvent &event);
    void onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec);

private:
    TextMessageSearch *searchOf(qint64 roomId) const;
    QList<qint64> roomListOrder() const;
    void reset();
    void searchNextRoom();
    void showCurrentSearchResult();
    // Rooms ahead of the current room and behind it, in room-list order; false when the
    // user has no rooms.
    bool splitRoomOrder(QList<qint64> *before, QList<qint64> *after) const;
    // The room's first hit becomes the current one while there is none.
    void takeFirstHitOf(TextMessageSearch *search);
    qint64 findFirstNotEmpty(const QList<qint64> &roomIds) const;

    ViewContext *m_viewContext;
    QString m_searchPhrase;
    QList<qint64> m_roomQueue;
    bool m_isSearching = false;
    bool m_isStartingRooms = false;
    bool m_isViewContextGone = false;
    qint64 m_currentRoomId = -1;
};

} // namespace search_view_kit_impl
