#pragma once

#include <QList>
#include <QWidget>

class ActionWidget;
class ViewContext;

namespace room_sidebar_impl {

// A column of rows for the actions on one user in one room: the profile, the account
// settings, a call (private chats only) and a nudge. Empty for an unknown room.
class UserActionsWidget : public QWidget
{
    Q_OBJECT

public:
    UserActionsWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    QList<ActionWidget *> rows() const;
};

} // namespace room_sidebar_impl
