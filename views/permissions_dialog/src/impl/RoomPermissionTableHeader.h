/*
 * Derives the text and the widget of a column head from a room type, a user and a room fixed at
 * construction. A new widget is made at every create call and goes to the parent passed in.
 */
#pragma once

#include "RoomType.h"

#include <QString>

class QWidget;
class ViewContext;

namespace permissions_dialog_impl {

class RoomPermissionTableHeaderImpl;

// Makes the column heads of a room permission table; names are escaped into bold.
class RoomPermissionTableHeader
{
public:
    RoomPermissionTableHeader(RoomType roomType, qint64 userId, qint64 roomId, ViewContext *viewContext);

    QString commonToAllInAnyPublicRoomHeaderName() const;
    QString commonToAllInSpecificPublicRoomHeaderName() const;
    QString individualInSpecificPublicRoomHeaderName() const;
    static QString setByAdminSubscriptText();
    static QString setByModeratorSubscriptText();

    RoomPermissionTableHeaderImpl *createCommonToAllInAnyPublicRoomHeader(QWidget *parent) const;
    RoomPermissionTableHeaderImpl *createCommonToAllInSpecificPublicRoomHeader(QWidget *parent) const;
    RoomPermissionTableHeaderImpl *createIndividualInSpecificPublicRoomHeader(QWidget *parent) const;

private:
    QString boldRoomName() const;

    RoomType m_roomType;
    // Read for the individual head alone.
    qint64 m_userId;
    // Looked up for the two heads that name a room; the head for all rooms leaves it unread.
    qint64 m_roomId;
    ViewContext *m_viewContext;
};

} // namespace permissions_dialog_impl
