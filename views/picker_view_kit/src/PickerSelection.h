#pragma once

#include "prime/FlatSet.h"

#include <QList>
#include <QString>

// The selection rules of a picker of ids: the offered ids in display order, the selection
// among them and the search phrase. Each setter answers whether anything changed, so
// that the picker's view model announces only real changes, under its own signals.
class PickerSelection
{
public:
    const QList<qint64> &offeredIds() const { return m_offeredIds; }
    bool isOffered(qint64 id) const { return m_offered.contains(id); }
    const FlatSet<qint64> &selectedIds() const { return m_selectedIds; }
    bool isSelected(qint64 id) const { return m_selectedIds.contains(id); }
    bool isEverythingSelected() const { return m_selectedIds == m_offered; }
    const QString &searchPhrase() const { return m_searchPhrase; }
    // The phrase is empty or a substring of the text, letter case ignored.
    bool matches(const QString &text) const;

    // Replaces the offer; the selection is left for reapplySelection to trim.
    void setOfferedIds(const QList<qint64> &ids);
    // Drops the id from the offer; false when it was not offered.
    bool removeOffered(qint64 id);
    // The selection becomes the offered ids among the given ones.
    bool setSelectedIds(const FlatSet<qint64> &ids);
    // Trims the selection to the offer.
    bool reapplySelection() { return setSelectedIds(FlatSet<qint64>(m_selectedIds)); }
    // Ids not offered are ignored.
    bool setSelected(qint64 id, bool selected);
    bool setSearchPhrase(const QString &phrase);

private:
    QList<qint64> m_offeredIds;
    FlatSet<qint64> m_offered;
    FlatSet<qint64> m_selectedIds;
    QString m_searchPhrase;
};
