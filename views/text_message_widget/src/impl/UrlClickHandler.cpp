/*
 * Sorts a clicked link by the entity it names and carries it out against the profile's local data.
 * EntityUrl::fromUrl() yields a type and an id, handle() picks the handler for the type, and that
 * handler looks the id up in the engine before it shows anything. A failed lookup ends in a small
 * message box, except for a room, where a task first tries to join it. Links that name no entity
 * fall through to defaultHandle(). The handler keeps no state besides the view context.
 */
#include "impl/UrlClickHandler.h"

#include "impl/SelfAddToRoomTask.h"
#include "impl/message_actions/ActionTexts.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "EntityUrl.h"
#include "MenuMaker.h"
#include "Model.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"
#include "widgets/common/LinkOpener.h"
#include "widgets/mmenu/MMenu.h"

#include <QDebug>
#include <QUrl>

namespace text_message_widget_impl {

using text_message_view_kit::EntityUrl;

UrlClickHandler::UrlClickHandler(ViewContext *viewContext) : m_viewContext(viewContext)
{
}

Engine *UrlClickHandler::engine() const
{
    return m_viewContext->model()->engine();
}

void UrlClickHandler::handle(const QUrl &url) const
{
    const EntityUrl entity = EntityUrl::fromUrl(url);
    switch (entity.m_entityType) {
    case EntityUrl::User:
        handleUserRef(entity.m_entityId);
        return;
    case EntityUrl::Room:
        handleRoomRef(entity.m_entityId);
        return;
    case EntityUrl::Message:
        handleMessageRef(entity.m_entityId);
        return;
    case EntityUrl::Attachment:
        handleAttachmentRef(entity.m_entityId);
        return;
    // Leaves the switch instead of returning, so that a link without an entity reaches the default
    // handling below.
    case EntityUrl::Unknown:
        break;
    }
    defaultHandle(url);
}

void UrlClickHandler::handleUserRef(qint64 userId) const
{
    if (engine()->userEngine()->findUserByUserId(userId).isNull()) {
        popupInvalidLinkMsgBox(m_viewContext, ActionTexts::userNotFound());
        return;
    }
    // The context may have no menu maker; the click then only leaves a log entry.
    if (MenuMaker *menuMaker = m_viewContext->menuMaker())
        menuMaker->popupUserContextMenu(userId);
    else
        qWarning() << "No menu shows user" << userId;
}

void UrlClickHandler::handleRoomRef(qint64 roomId) const
{
    const Room room = engine()->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        // Perhaps a group chat not joined yet: the task shows it once it arrives.
        auto *task = new SelfAddToRoomTask(m_viewContext, roomId, m_viewContext);
        // The lambda captures the view context and not this, because the task outlasts the call
        // and the handler may be gone when error() arrives. The context is also the receiver, so
        // the connection ends with it. The task reports on a later turn of the event loop, so
        // connecting after its construction misses no signal.
        ViewContext *viewContext = m_viewContext;
        QObject::connect(task, &SelfAddToRoomTask::error, viewContext,
                         [viewContext] { popupInvalidLinkMsgBox(viewContext, roomNotFoundText()); });
        return;
    }
    // A room that is known but not public gets the same text as a room that could not be found.
    if (room.roomType() == RoomType::Public)
        m_viewContext->showRoom(roomId);
    else
        popupInvalidLinkMsgBox(m_viewContext, roomNotFoundText());
}

void UrlClickHandler::handleMessageRef(qint64 textMessageId) const
{
    if (engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId).isNull()) {
        popupInvalidLinkMsgBox(m_viewContext, ActionTexts::messageNotFound());
        return;
    }
    m_viewContext->showTextMessageInRoom(textMessageId);
}

void UrlClickHandler::handleAttachmentRef(qint64 attachmentId) const
{
    const Attachment attachment = engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        popupInvalidLinkMsgBox(m_viewContext, ActionTexts::attachmentNotFound());
        return;
    }
    // The link carries just the attachment's id; the message to scroll to comes from the
    // attachment found above.
    m_viewContext->showAttachmentInRoom(attachment.textMessageId(), attachmentId);
}

void UrlClickHandler::defaultHandle(const QUrl &url)
{
    // Own-scheme links that name no entity would be URL commands: never from a message.
    if (EntityUrl::isSchemeValid(url)) {
        qWarning().noquote() << "A link of the own scheme that names no entity is ignored:" << url.toString();
        return;
    }
    LinkOpener::open(url.toString());
}

// Static, like the text below, because the room task's error handler calls it without a
// UrlClickHandler.
void UrlClickHandler::popupInvalidLinkMsgBox(ViewContext *viewContext, const QString &text)
{
    auto *box = new MMenu(viewContext->parentForPopupBox());
    box->setCenterAligned(true);
    box->addTitle(text);
    box->addActions({new MAction(TrCommon::ok(), box)}, Qt::Horizontal);
    box->popup();
}

QString UrlClickHandler::roomNotFoundText()
{
    return ActionTexts::roomNotFound();
}

} // namespace text_message_widget_impl
