/*
 * Looks a Qt flag type up by name in the Qt namespace's meta-object and lets QMetaEnum spell the
 * value, so the key names come from Qt and not from a list kept here.
 */
#include "screen_remote_control/impl/FlagKeys.h"

#include <QMetaEnum>

namespace screen_remote_control_impl {

namespace {

QString keys(const char *enumName, int value)
{
    const QMetaObject &meta = Qt::staticMetaObject;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(enumName));
    return QString::fromLatin1(metaEnum.valueToKeys(value));
}

} // namespace

QString mouseButtonKeys(int buttons)
{
    return keys("MouseButtons", buttons);
}

QString keyboardModifierKeys(int modifiers)
{
    return keys("KeyboardModifiers", modifiers);
}

} // namespace screen_remote_control_impl
