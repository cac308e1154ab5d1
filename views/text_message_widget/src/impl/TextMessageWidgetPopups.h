#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

class TextMessageUserReactionList;
class TextMessageWidgetNeeds;
class ViewContext;
class QWidget;

namespace text_message_widget_impl {

// What a message widget opens at the user's request and leaves to the message and
// attachment actions: link handling, the context menus, the readers popup and the
// reaction details. The provider installed on the profile's view context
// answers; without one a request is logged and nothing opens.
class TextMessageWidgetPopups : public QObject
{
    Q_OBJECT

public:
    // Where the message menu was asked for: the link, or else the image, under the pointer.
    struct MessageMenuTarget
    {
        QString link;
        QUrl imageUrl;
        QImage image;
    };

    // The provider of the context, or null.
    static TextMessageWidgetPopups *instance(ViewContext *viewContext);
    // Makes the provider the context's child; a provider installed before is deleted.
    static void install(ViewContext *viewContext, TextMessageWidgetPopups *popups);

    virtual void openUrl(const QUrl &url) = 0;
    virtual void popupTextMessageContextMenu(TextMessageWidgetNeeds *needs, QWidget *bubble,
                                             const MessageMenuTarget &target) = 0;
    virtual void popupAttachmentContextMenu(qint64 attachmentId, TextMessageWidgetNeeds *needs) = 0;
    virtual void popupReadByUsers(qint64 textMessageId) = 0;
    virtual void popupReactionDetails(qint64 textMessageId, const TextMessageUserReactionList &reactionGroup) = 0;

protected:
    TextMessageWidgetPopups();
};

} // namespace text_message_widget_impl
