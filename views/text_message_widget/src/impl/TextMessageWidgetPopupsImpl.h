#pragma once

#include "impl/TextMessageWidgetPopups.h"

namespace text_message_widget_impl {

// The profile's answers to the requests of its message widgets: link clicks and the
// message and attachment menus.
class TextMessageWidgetPopupsImpl : public TextMessageWidgetPopups
{
    Q_OBJECT

public:
    explicit TextMessageWidgetPopupsImpl(ViewContext *viewContext);

    // Installs one on the context unless a provider is there already.
    static void ensureInstalled(ViewContext *viewContext);

    void openUrl(const QUrl &url) override;
    void popupTextMessageContextMenu(TextMessageWidgetNeeds *needs, QWidget *bubble,
                                     const MessageMenuTarget &target) override;
    void popupAttachmentContextMenu(qint64 attachmentId, TextMessageWidgetNeeds *needs) override;
    void popupReadByUsers(qint64 textMessageId) override;
    void popupReactionDetails(qint64 textMessageId, const TextMessageUserReactionList &reactionGroup) override;

private:
    ViewContext *m_viewContext;
};

} // namespace text_message_widget_impl
