#pragma once

#include "PickerSelection.h"
#include "RoomType.h"
#include "SelectRoomsWidget.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QObject>
#include <QString>

class EngineEvent;
class ViewContext;

namespace select_rooms_widget_impl {

// The rooms offered by a picker (of the chosen types, less the excluded ones, in the
// chosen order), the selection among them and the search phrase.
class ViewModel : public QObject
{
    Q_OBJECT

public:
    using RoomsSortOrder = SelectRoomsWidget::RoomsSortOrder;

    ViewModel(ViewContext *viewContext, QObject *parent);

    ViewContext *viewContext() const { return m_viewContext; }
    const QString &searchPhrase() const { return m_selection.searchPhrase(); }
    const FlatSet<RoomType> &roomTypes() const { return m_roomTypes; }
    RoomsSortOrder roomsSortOrder() const { return m_roomsSortOrder; }
    const QList<qint64> &roomIdsToSelect() const { return m_selection.offeredIds(); }
    const FlatSet<qint64> &selectedRoomIds() const { return m_selection.selectedIds(); }
    const FlatSet<qint64> &roomsExcludedFromSelection() const { return m_roomsExcludedFromSelection; }
    bool isSelected(qint64 roomId) const { return m_selection.isSelected(roomId); }
    // The phrase is empty or a substring of the text, letter case ignored.
    bool matches(const QString &text) const { return m_selection.matches(text); }

    void setSearchPhrase(const QString &phrase);
    void setRoomTypes(const FlatSet<RoomType> &roomTypes);
    void setRoomsExcludedFromSelection(const FlatSet<qint64> &roomIds);
    void setRoomsSelected(const FlatSet<qint64> &roomIds);
    void setRoomSelected(qint64 roomId, bool selected);
    void setRoomsSortOrder(RoomsSortOrder order);
    void sortRoomIdsToSelect(QList<qint64> *roomIds) const;

signals:
    void searchPhraseChanged();
    void roomIdsToSelectChanged();
    void selectedRoomIdsChanged(const FlatSet<qint64> &roomIds);

public slots:
    void onEngineEvent(const EngineEvent &event);
    void refreshRoomIdsToSelect();

private:
    ViewContext *m_viewContext;
    PickerSelection m_selection;
    FlatSet<RoomType> m_roomTypes;
    RoomsSortOrder m_roomsSortOrder = SelectRoomsWidget::ByLastMessageTime;
    FlatSet<qint64> m_roomsExcludedFromSelection;
};

} // namespace select_rooms_widget_impl
