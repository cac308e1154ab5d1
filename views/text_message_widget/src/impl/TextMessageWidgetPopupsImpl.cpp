/*
 * Answers the popup requests of message widgets by handing each one to the menu, dialog or handler
 * that does the work. ensureInstalled() puts one such provider on a view context, and widgets then
 * reach it through instance(). The context passed at construction is used for links, readers and
 * reactions; the two context menus get theirs through needs.
 */
#include "impl/TextMessageWidgetPopupsImpl.h"

#include "impl/AttachmentContextMenu.h"
#include "impl/ReactionDetailsDialog.h"
#include "impl/TextMessageContextMenu.h"
#include "impl/TextMessageReadByUsersWidget.h"
#include "impl/UrlClickHandler.h"

#include "TextMessageUserReactionList.h"

namespace text_message_widget_impl {

TextMessageWidgetPopupsImpl::TextMessageWidgetPopupsImpl(ViewContext *viewContext) : m_viewContext(viewContext)
{
}

void TextMessageWidgetPopupsImpl::ensureInstalled(ViewContext *viewContext)
{
    // A provider already installed stays in place, whatever its class, so repeated calls are
    // harmless and a null context is ignored.
    if (viewContext && !instance(viewContext))
        install(viewContext, new TextMessageWidgetPopupsImpl(viewContext));
}

void TextMessageWidgetPopupsImpl::openUrl(const QUrl &url)
{
    UrlClickHandler(m_viewContext).handle(url);
}

void TextMessageWidgetPopupsImpl::popupTextMessageContextMenu(TextMessageWidgetNeeds *needs, QWidget *bubble,
                                                              const MessageMenuTarget &target)
{
    auto *menu = new TextMessageContextMenu(needs, bubble);
    // A link wins: if the target holds both a link and an image, the menu gets the link alone. The
    // target is set before init() and popup() run.
    if (!target.link.isEmpty()) {
        menu->setLink(target.link);
    } else {
        menu->setImageUrl(target.imageUrl);
        menu->setImage(target.image);
    }
    menu->init();
    menu->popup();
}

void TextMessageWidgetPopupsImpl::popupAttachmentContextMenu(qint64 attachmentId, TextMessageWidgetNeeds *needs)
{
    AttachmentContextMenu::popup(attachmentId, needs);
}

void TextMessageWidgetPopupsImpl::popupReadByUsers(qint64 textMessageId)
{
    TextMessageReadByUsersWidget::popup(textMessageId, m_viewContext);
}

void TextMessageWidgetPopupsImpl::popupReactionDetails(qint64 textMessageId,
                                                       const TextMessageUserReactionList &reactionGroup)
{
    ReactionDetailsDialog::popup(m_viewContext, textMessageId, reactionGroup);
}

} // namespace text_message_widget_impl
