#pragma once

#include <QString>

// Which key combination sends the message being written and which one breaks the line.
// Stored as its integer in the common configuration ("m_enterKeyBehavior").
class EnterKeyBehavior
{
public:
    enum Value : int {
        SendByEnterNewLineByCtrlEnterOrShiftEnter = 0,
        SendByEnterNewLineByCtrlEnter = 1,
        SendByEnterNewLineByShiftEnter = 2,
        NewLineByEnterSendByCtrlEnterOrShiftEnter = 3,
        NewLineByEnterSendByCtrlEnter = 4,
        NewLineByEnterSendByShiftEnter = 5,
        NewLineByEnterSendBySendButton = 6,
    };

    EnterKeyBehavior(Value value = SendByEnterNewLineByCtrlEnterOrShiftEnter)
        : m_value(value)
    {
    }

    Value value() const { return m_value; }
    int toInt() const { return int(m_value); }
    // The value's name; the number in decimal digits (after a critical log) for a value
    // outside the enumeration.
    QString name() const;

    bool operator==(const EnterKeyBehavior &other) const { return m_value == other.m_value; }
    bool operator!=(const EnterKeyBehavior &other) const { return m_value != other.m_value; }

    // 0 to 6 give that value; any other number logs critical and gives value 0.
    static EnterKeyBehavior fromInt(int value);

private:
    Value m_value;
};
