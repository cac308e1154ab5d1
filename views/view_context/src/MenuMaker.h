#pragma once

#include <QObject>

// Pops up the context menus and menu panes of a profile over its window. The navigation
// and menus views implement it.
class MenuMaker : public QObject
{
    Q_OBJECT

public:
    explicit MenuMaker(QObject *parent);
    ~MenuMaker() override;

    virtual void popupMainContextMenu() = 0;
    virtual void popupUserContextMenu(qint64 userId) = 0;
    virtual void popupUserMenuPane(qint64 userId) = 0;
    virtual void popupRoomContextMenu(qint64 roomId) = 0;
    virtual void popupRoomMenuPane(qint64 roomId) = 0;
    virtual void popupUserInRoomContextMenu(qint64 userId, qint64 roomId) = 0;
    virtual void popupUserInRoomMenuPane(qint64 userId, qint64 roomId) = 0;
};
