#pragma once

#include "Attachment.h"
#include "Room.h"
#include "TextMessage.h"

#include <QList>

class Engine;
class QObject;
class ViewContext;

namespace text_message_actions_impl {

// What every action of one set knows about its message: copies taken when the set was
// built, never refreshed.
class TextMessageActionContext
{
public:
    TextMessageActionContext(const TextMessage &textMessage, QObject *parent, ViewContext *viewContext);
    virtual ~TextMessageActionContext() = default;

    QObject *parent() const { return m_parent; }
    ViewContext *viewContext() const { return m_viewContext; }
    const TextMessage &textMessage() const { return m_textMessage; }
    const Room &room() const { return m_room; }
    const QList<Attachment> &attachments() const { return m_attachments; }

    qint64 textMessageId() const { return m_textMessage.textMessageId(); }
    Engine *engine() const;
    qint64 myUserId() const;

private:
    QObject *m_parent;
    ViewContext *m_viewContext;
    TextMessage m_textMessage;
    Room m_room;
    QList<Attachment> m_attachments;
};

} // namespace text_message_actions_impl
