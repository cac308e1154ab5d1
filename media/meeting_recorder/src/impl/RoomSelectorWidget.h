#pragma once

#include "widgets/popup_box/PopupBoxSection.h"

class MLabel;
class MLineEdit;
class QAction;
class QListWidget;
class QStackedWidget;
class QTimer;
class ViewContext;

namespace meeting_recorder_impl {

// My rooms but the recorded one, sorted by display name, with a filter field and single
// selection; follows rooms, memberships and display names while it lives.
class RoomSelectorWidget : public PopupBoxSection
{
    Q_OBJECT

public:
    static constexpr int RoomIdRole = Qt::UserRole;
    static constexpr int DisplayNameRole = Qt::UserRole + 1;

    RoomSelectorWidget(qint64 excludedRoomId, ViewContext *viewContext, QWidget *parent);

    // The selected room when its row is shown, else 0.
    qint64 selectedRoomId() const;
    void focusFilter();

    MLineEdit *filterEdit() const { return m_filter; }
    QListWidget *listWidget() const { return m_list; }
    QStackedWidget *pages() const { return m_pages; }

signals:
    void selectionChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshRooms();
    void applyFilter();
    void updateSelection();
    void updateColors();

    qint64 m_excludedRoomId;
    ViewContext *m_viewContext;
    MLineEdit *m_filter;
    QAction *m_searchAction;
    QListWidget *m_list;
    QStackedWidget *m_pages;
    MLabel *m_emptyLabel;
    QTimer *m_refreshTimer;
};

} // namespace meeting_recorder_impl
