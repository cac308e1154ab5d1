#pragma once

#include <QString>

// A user's call state in a room: X(name, value, time-out in ms or -1, next state on time-out).
#define OMBRIX_CALL_STATES(X)                                                   \
    X(Undefined, 0, -1, Undefined)                                              \
    X(IncomingDialingInProgress, 1, 30000, DialTimedOut)                        \
    X(OutgoingDialingInProgress, 2, 30000, DialTimedOut)                        \
    X(IncomingDialingCanceledByCaller, 3, 3000, Undefined)                      \
    X(OnTheLineInCall, 4, -1, Undefined)                                        \
    X(OnTheLineInIntercom, 5, -1, Undefined)                                    \
    X(OutgoingDialingDeclinedByCallee, 6, 3000, Undefined)                      \
    X(DialTimedOut, 7, 3000, Undefined)                                         \
    X(CalleeIsBusy, 8, 3000, Undefined)                                         \
    X(CalleeUnreachable, 9, 3000, Undefined)

class CallState
{
public:
    enum Value : qint32 {
#define OMBRIX_X(name, value, timeout, next) name = value,
        OMBRIX_CALL_STATES(OMBRIX_X)
#undef OMBRIX_X
    };

    CallState(Value value = Undefined) : m_value(value) {}

    Value value() const { return m_value; }
    operator Value() const { return m_value; }

    QString name() const;
    // The text shown to the user in the display language; the name for states without one.
    QString displayName() const;
    // -1: the state lasts until it is replaced.
    qint64 timeoutInMillis() const;
    // Undefined: a peer whose state times out is removed.
    CallState nextOnTimeout() const;
    bool isOnTheLine() const { return m_value == OnTheLineInCall || m_value == OnTheLineInIntercom; }

private:
    Value m_value;
};
