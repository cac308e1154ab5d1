/*
 * Builds the texts and widgets that stand above the columns of a room permission table. A create
 * method joins a column name with a subscript saying who sets that column, and one file-local
 * helper turns the pair into a widget. Room and user names are looked up through the view
 * context's engine at the time of the call, so a head carries the name as it was when the head was
 * made.
 */
#include "impl/RoomPermissionTableHeader.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "impl/RoomPermissionTableHeaderImpl.h"

namespace permissions_dialog_impl {

namespace {

// Escapes first and wraps afterwards, so an ampersand or angle bracket in a name stays text while
// the bold tags around it still work as markup.
QString bold(const QString &plainText)
{
    return QStringLiteral("<b>") + plainText.toHtmlEscaped() + QStringLiteral("</b>");
}

RoomPermissionTableHeaderImpl *header(QWidget *parent, const QString &name, const QString &subscript)
{
    // Qt's parent owns the widget; with a null parent, ownership stays with the caller.
    auto *widget = new RoomPermissionTableHeaderImpl(parent);
    widget->setHeaderName(name);
    widget->setHeaderSubscript(subscript);
    return widget;
}

} // namespace

RoomPermissionTableHeader::RoomPermissionTableHeader(RoomType roomType, qint64 userId, qint64 roomId,
                                                     ViewContext *viewContext)
    : m_roomType(roomType), m_userId(userId), m_roomId(roomId), m_viewContext(viewContext)
{
}

QString RoomPermissionTableHeader::boldRoomName() const
{
    return bold(m_viewContext->model()->engine()->roomEngine()->findRoomByRoomId(m_roomId).roomName());
}

QString RoomPermissionTableHeader::commonToAllInAnyPublicRoomHeaderName() const
{
    return m_roomType == RoomType::Private ? Msg::commonToAllInAllPrivateChats() : Msg::commonToAllInAllGroupChats();
}

QString RoomPermissionTableHeader::commonToAllInSpecificPublicRoomHeaderName() const
{
    return Msg::commonToAllIn().arg(boldRoomName());
}

QString RoomPermissionTableHeader::individualInSpecificPublicRoomHeaderName() const
{
    const User user = m_viewContext->model()->engine()->userEngine()->findUserByUserId(m_userId);
    // Both places are filled by one arg() call, so a display name containing "%2" is kept as it
    // is. With two chained calls the second would replace that text too.
    return Msg::individualIn().arg(bold(user.displayName()), boldRoomName());
}

QString RoomPermissionTableHeader::setByAdminSubscriptText()
{
    return Msg::setByAdmin();
}

QString RoomPermissionTableHeader::setByModeratorSubscriptText()
{
    return Msg::setByModerator();
}

RoomPermissionTableHeaderImpl *RoomPermissionTableHeader::createCommonToAllInAnyPublicRoomHeader(QWidget *parent) const
{
    return header(parent, commonToAllInAnyPublicRoomHeaderName(), setByAdminSubscriptText());
}

RoomPermissionTableHeaderImpl *
RoomPermissionTableHeader::createCommonToAllInSpecificPublicRoomHeader(QWidget *parent) const
{
    return header(parent, commonToAllInSpecificPublicRoomHeaderName(), setByModeratorSubscriptText());
}

RoomPermissionTableHeaderImpl *
RoomPermissionTableHeader::createIndividualInSpecificPublicRoomHeader(QWidget *parent) const
{
    return header(parent, individualInSpecificPublicRoomHeaderName(), setByModeratorSubscriptText());
}

} // namespace permissions_dialog_impl
