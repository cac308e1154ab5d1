/*
 * Converts an Enter-key setting between its stored integer, its enumerated value and its name.
 * Both functions check the range first, since a number can come from outside.
 */
#include "EnterKeyBehavior.h"

#include <QDebug>

namespace {

// Indexed by the enumeration's integer, so the order must follow the enumeration.
constexpr const char *kNames[] = {
    "SendByEnterNewLineByCtrlEnterOrShiftEnter",
    "SendByEnterNewLineByCtrlEnter",
    "SendByEnterNewLineByShiftEnter",
    "NewLineByEnterSendByCtrlEnterOrShiftEnter",
    "NewLineByEnterSendByCtrlEnter",
    "NewLineByEnterSendByShiftEnter",
    "NewLineByEnterSendBySendButton",
};
constexpr int kValueCount = int(std::size(kNames));

} // namespace

QString EnterKeyBehavior::name() const
{
    // The constructor takes a Value unchecked, so this can be out of range.
    const int number = int(m_value);
    if (number < 0 || number >= kValueCount) {
        qCritical() << "Unexpected m_value:" << number;
        return QString::number(number);
    }
    return QString::fromLatin1(kNames[number]);
}

EnterKeyBehavior EnterKeyBehavior::fromInt(int value)
{
    if (value < 0 || value >= kValueCount) {
        qCritical() << "Unexpected value:" << value;
        return EnterKeyBehavior(SendByEnterNewLineByCtrlEnterOrShiftEnter);
    }
    return EnterKeyBehavior(Value(value));
}
