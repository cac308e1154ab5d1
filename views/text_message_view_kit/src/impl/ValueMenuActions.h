#pragma once

#include <QString>

class MAction;
class MMenu;
class QAction;
class QObject;
class SvgIcon;

namespace text_message_view_kit_impl {

// The value menus' shared shape: one action per value carrying the value's number in a
// dynamic property named after the value type; the current value's entry disabled.

MAction *addValueAction(MMenu *menu, const char *propertyName, int number, const SvgIcon &icon, const QString &text);
// Enables every value action except those of the number.
void setCurrentValue(MMenu *menu, const char *propertyName, int number);
// The number an action carries; 0 for an object that is no value action.
int valueNumber(const QObject *action, const char *propertyName);

} // namespace text_message_view_kit_impl
