/*
 * Builds the menu for one attachment and hands it to the view context to be shown. The
 * attachment's own actions come first, and a separate section holds one entry that opens the menu
 * of the whole message. Both menus work through the same needs object, which is kept as a plain
 * pointer and so has to outlive the menu.
 */
#include "impl/AttachmentContextMenu.h"

#include "impl/TextMessageContextMenu.h"
#include "impl/message_actions/ActionTexts.h"

#include "AttachmentActions.h"
#include "EntityAccents.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "widgets/button/MAction.h"

namespace text_message_widget_impl {

AttachmentContextMenu::AttachmentContextMenu(qint64 attachmentId, TextMessageWidgetNeeds *needs)
    : MMenu(nullptr)
    , m_attachmentId(attachmentId)
    , m_needs(needs)
{
    ViewContext *viewContext = needs->viewContext();
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Attachment, attachmentId, this);
    addActions(AttachmentActions::createImpl(attachmentId, viewContext, this)->allAttachmentActions(), Qt::Vertical);
    beginSection();
    MAction *textMessage = addAction(ActionTexts::textMessage());
    connect(textMessage, &QAction::triggered, this, &AttachmentContextMenu::onTextMessageActionTriggered);
}

void AttachmentContextMenu::popup(qint64 attachmentId, TextMessageWidgetNeeds *needs)
{
    needs->viewContext()->popup(new AttachmentContextMenu(attachmentId, needs));
}

// The message menu is parented to the view context's popup parent and not to this menu, so its
// lifetime doesn't hang on this one. No link or image is set before init(), so it carries no link
// or image actions.
void AttachmentContextMenu::onTextMessageActionTriggered()
{
    auto *menu = new TextMessageContextMenu(m_needs, m_needs->viewContext()->parentForPopupBox());
    menu->init();
    menu->PopupBox::popup();
}

} // namespace text_message_widget_impl
