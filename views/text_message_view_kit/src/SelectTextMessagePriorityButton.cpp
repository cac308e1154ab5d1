/*
 * Holds the priority chosen for the composer's next message and keeps the icon and tool tip in
 * step with it. Each click opens a new menu that starts from the held value, and its pick runs
 * through setTextMessagePriority like a value set by code. Listeners are told last, when the
 * button already shows the new priority.
 */
#include "SelectTextMessagePriorityButton.h"

#include "SelectTextMessagePriorityContextMenu.h"
#include "Resources.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "widgets/button/MButtonStyle.h"

namespace text_message_view_kit {

using text_message_view_kit_impl::Msg;

SelectTextMessagePriorityButton::SelectTextMessagePriorityButton(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleRound::global());
    connect(this, &QPushButton::clicked, this, &SelectTextMessagePriorityButton::onClicked);
    // Draws the default priority, which the setter would skip as unchanged.
    refresh();
}

void SelectTextMessagePriorityButton::setTextMessagePriority(const TextMessagePriority &value)
{
    // The early return also ends the round when a listener of the signal sets the same value back.
    if (value == m_textMessagePriority)
        return;
    m_textMessagePriority = value;
    refresh();
    emit textMessagePriorityChanged(m_textMessagePriority);
}

void SelectTextMessagePriorityButton::onClicked()
{
    auto *menu = new SelectTextMessagePriorityContextMenu();
    menu->setCurrentTextMessagePriority(m_textMessagePriority);
    connect(menu, &SelectTextMessagePriorityContextMenu::textMessagePrioritySelected, this,
            &SelectTextMessagePriorityButton::setTextMessagePriority);
    m_viewContext->popup(menu);
}

void SelectTextMessagePriorityButton::refresh()
{
    setIcon(Resources::global().textMessagePriorityIcon(m_textMessagePriority));
    setToolTip(Msg::priority() + QStringLiteral(": ") + m_textMessagePriority.displayName());
}

} // namespace text_message_view_kit
