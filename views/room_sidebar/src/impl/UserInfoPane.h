#pragma once

#include <QWidget>

class ViewContext;

namespace room_sidebar_impl {

// The side bar of a private chat: the peer's summary above the actions on the peer.
class UserInfoPane : public QWidget
{
    Q_OBJECT

public:
    UserInfoPane(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);
};

} // namespace room_sidebar_impl
