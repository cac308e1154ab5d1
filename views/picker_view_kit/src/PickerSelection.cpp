/*
 * Keeps the offer twice, as a list for order and a set for lookup, and filters incoming selections
 * through that set.
 */
#include "PickerSelection.h"

bool PickerSelection::matches(const QString &text) const
{
    return m_searchPhrase.isEmpty() || text.contains(m_searchPhrase, Qt::CaseInsensitive);
}

void PickerSelection::setOfferedIds(const QList<qint64> &ids)
{
    m_offeredIds = ids;
    // Both forms of the offer must change together, here and in removeOffered.
    m_offered = FlatSet<qint64>(ids);
}

bool PickerSelection::removeOffered(qint64 id)
{
    if (!m_offeredIds.removeOne(id))
        return false;
    m_offered.remove(id);
    return true;
}

bool PickerSelection::setSelectedIds(const FlatSet<qint64> &ids)
{
    // With 1, 2 and 3 offered, a given {2, 9} becomes {2}.
    QList<qint64> kept;
    for (const qint64 id : ids) {
        if (m_offered.contains(id))
            kept.append(id);
    }
    FlatSet<qint64> selection(kept);
    if (selection == m_selectedIds)
        return false;
    m_selectedIds = selection;
    return true;
}

bool PickerSelection::setSelected(qint64 id, bool selected)
{
    // An id that is not offered and a state already held both count as no change.
    if (!m_offered.contains(id) || m_selectedIds.contains(id) == selected)
        return false;
    if (selected)
        m_selectedIds.insert(id);
    else
        m_selectedIds.remove(id);
    return true;
}

bool PickerSelection::setSearchPhrase(const QString &phrase)
{
    if (phrase == m_searchPhrase)
        return false;
    m_searchPhrase = phrase;
    return true;
}
