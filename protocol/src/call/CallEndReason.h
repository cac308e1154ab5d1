#pragma once

#include <QString>

namespace client_server_protocol {

// Why a call or a dialing ended; travels as one signed byte.
class CallEndReason
{
public:
    enum Value : qint8 {
        Unknown = 0,
        DialingCanceledByCaller = 1,
        DialingDeclinedByCallee = 3,
        HungUp = 4,
        CalleeIsBusy = 5,
        CalleeIsNotLoggedInError = 6,
        CalleeIsWrongError = 7,
    };

    constexpr CallEndReason(Value value = Unknown) : m_value(value) {}

    constexpr Value value() const { return m_value; }

    // True when a party ended the call on purpose (cancel, decline, hang up).
    bool isUserTriggered() const;

    // The reason of a wire number; other numbers log "Unexpected value:" and give Unknown.
    static CallEndReason fromInt(int value);

    QString name() const;
    // The user-visible text; the name for reasons without one.
    QString displayText() const;

    constexpr bool operator==(const CallEndReason &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const CallEndReason &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};

} // namespace client_server_protocol
