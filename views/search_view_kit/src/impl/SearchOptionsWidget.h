#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class MButtonBar;
class ViewContext;

namespace search_view_kit_impl {

// Which rooms are searched: all of mine, the current one, or rooms picked in the filter.
class SearchOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    SearchOptionsWidget(ViewContext *viewContext, QWidget *parent);

    static QString msgAllRooms();
    static QString msgCurrentRoom();
    static QString msgSelectedRooms();

    MButtonBar *buttonBar() const { return m_buttonBar; }
    FlatSet<qint64> searchRoomIds() const;
    bool isSearchSpecifiedRooms() const;

signals:
    void optionsChanged();

public slots:
    void onOptionsButtonBarButtonToggled(bool checked);
    void onOptionsButtonBarButtonClicked();
    void onFilterRoomsDialogAccepted();

private:
    QString checkedButtonText() const;

    ViewContext *m_viewContext;
    MButtonBar *m_buttonBar;
    FlatSet<qint64> m_selectedRoomIds;
};

} // namespace search_view_kit_impl
