/*
 * Builds value menus whose actions carry their number in a dynamic property, so menu entries can
 * be matched by number without a separate table.
 */
#include "impl/ValueMenuActions.h"

#include "widgets/button/MAction.h"
#include "widgets/mmenu/MMenu.h"

#include <QVariant>

namespace text_message_view_kit_impl {

MAction *addValueAction(MMenu *menu, const char *propertyName, int number, const SvgIcon &icon, const QString &text)
{
    auto *action = new MAction(icon, text, menu);
    action->setProperty(propertyName, number);
    menu->addAction(static_cast<QAction *>(action));
    return action;
}

void setCurrentValue(MMenu *menu, const char *propertyName, int number)
{
    for (QAction *action : menu->actions()) {
        const QVariant value = action->property(propertyName);
        // Actions without the property yield an invalid QVariant and keep their enabled state.
        if (value.isValid())
            action->setEnabled(value.toInt() != number);
    }
}

int valueNumber(const QObject *action, const char *propertyName)
{
    // A missing property also reads as 0, like a value numbered 0.
    return action ? action->property(propertyName).toInt() : 0;
}

} // namespace text_message_view_kit_impl
