#pragma once

#include <QString>

class Engine;
class QUrl;
class ViewContext;

namespace text_message_widget_impl {

// What a click on a link of a message does: links to users, rooms, messages and
// attachments open inside the client, web and mail links in the desktop's handler, and
// other links of the own scheme nowhere (a message never reaches the URL commands).
class UrlClickHandler
{
public:
    explicit UrlClickHandler(ViewContext *viewContext);

    Engine *engine() const;
    void handle(const QUrl &url) const;

    void handleUserRef(qint64 userId) const;
    void handleRoomRef(qint64 roomId) const;
    void handleMessageRef(qint64 textMessageId) const;
    void handleAttachmentRef(qint64 attachmentId) const;

    // Web and mail links only; anything else is logged and ignored.
    static void defaultHandle(const QUrl &url);
    static void popupInvalidLinkMsgBox(ViewContext *viewContext, const QString &text);
    static QString roomNotFoundText();

private:
    ViewContext *m_viewContext;
};

} // namespace text_message_widget_impl
