/*
 * Holds the markup type chosen for the composer's next message and shows it as an icon and a tool
 * tip. A click builds a new menu with the value marked as current, and the pick comes back through
 * setTextMarkupType, which stores it, redraws and then signals. Code that sets the value takes the
 * same path.
 */
#include "SelectTextMarkupTypeButton.h"

#include "SelectTextMarkupTypeContextMenu.h"
#include "Resources.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "widgets/button/MButtonStyle.h"

namespace text_message_view_kit {

using text_message_view_kit_impl::Msg;

SelectTextMarkupTypeButton::SelectTextMarkupTypeButton(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleRound::global());
    connect(this, &QPushButton::clicked, this, &SelectTextMarkupTypeButton::onClicked);
    // The setter returns early for the default value, so the first icon and tool tip need this
    // direct call.
    refresh();
}

void SelectTextMarkupTypeButton::setTextMarkupType(const TextMarkupType &value)
{
    if (value == m_textMarkupType)
        return;
    m_textMarkupType = value;
    refresh();
    emit textMarkupTypeChanged(m_textMarkupType);
}

void SelectTextMarkupTypeButton::onClicked()
{
    auto *menu = new SelectTextMarkupTypeContextMenu();
    menu->setCurrentTextMarkupType(m_textMarkupType);
    connect(menu, &SelectTextMarkupTypeContextMenu::textMarkupTypeSelected, this,
            &SelectTextMarkupTypeButton::setTextMarkupType);
    m_viewContext->popup(menu);
}

void SelectTextMarkupTypeButton::refresh()
{
    setIcon(Resources::global().textMarkupTypeIcon(m_textMarkupType));
    setToolTip(Msg::text_markup() + QStringLiteral(": ") + m_textMarkupType.name());
}

} // namespace text_message_view_kit
