#pragma once

#include <QList>
#include <QWidget>

class FindUserWidget;
class QAction;
class ViewContext;

namespace user_to_room_actions_impl {

// Finds users and adds them to a group chat or removes them from it; one per room and
// profile.
class AddRemovePublicRoomUsersDialog : public QWidget
{
    Q_OBJECT

public:
    AddRemovePublicRoomUsersDialog(qint64 roomId, ViewContext *viewContext);

    static void popup(qint64 roomId, ViewContext *viewContext);

    FindUserWidget *findUserWidget() const { return m_findUserWidget; }
    QSize sizeHint() const override;

private slots:
    void onCreateUserActionsRequested(qint64 userId, QList<QAction *> *actions);

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
    FindUserWidget *m_findUserWidget;
};

} // namespace user_to_room_actions_impl
