#include "CallState.h"

#include "internationalization/Tr.h"

#include <QDebug>

namespace {

void logUnhandled(qint32 value)
{
    qCritical().noquote() << "Unhandled case:" << value;
}

} // namespace

QString CallState::name() const
{
    switch (m_value) {
#define OMBRIX_X(name, value, timeout, next) \
    case name:                               \
        return QStringLiteral(#name);
        OMBRIX_CALL_STATES(OMBRIX_X)
#undef OMBRIX_X
    }
    logUnhandled(m_value);
    return QString::number(qint32(m_value));
}

qint64 CallState::timeoutInMillis() const
{
    switch (m_value) {
#define OMBRIX_X(name, value, timeout, next) \
    case name:                               \
        return timeout;
        OMBRIX_CALL_STATES(OMBRIX_X)
#undef OMBRIX_X
    }
    logUnhandled(m_value);
    return -1;
}

CallState CallState::nextOnTimeout() const
{
    switch (m_value) {
#define OMBRIX_X(name, value, timeout, next) \
    case name:                               \
        return next;
        OMBRIX_CALL_STATES(OMBRIX_X)
#undef OMBRIX_X
    }
    logUnhandled(m_value);
    return Undefined;
}

QString CallState::displayName() const
{
    static const Tr incomingCall{{Tr::German, "Eingehender Anruf"}, {Tr::English, "Incoming call"}, {Tr::Chinese, "来电中"}};
    static const Tr canceledByCaller{{Tr::English, "Incoming call canceled by caller"}};
    static const Tr inCall{{Tr::English, "In call"}};
    static const Tr inIntercom{{Tr::English, "In intercom"}};
    static const Tr declined{{Tr::English, "Call declined by the recipient"}};
    static const Tr answerTimeout{{Tr::English, "Answer timeout"}};
    static const Tr busy{{Tr::English, "The callee is busy"}};
    static const Tr unreachable{{Tr::English, "The callee is unreachable"}};
    switch (m_value) {
    case IncomingDialingInProgress:
        return incomingCall.text() + QChar(0x2026);
    case IncomingDialingCanceledByCaller:
        return canceledByCaller.text();
    case OnTheLineInCall:
        return inCall.text();
    case OnTheLineInIntercom:
        return inIntercom.text();
    case OutgoingDialingDeclinedByCallee:
        return declined.text();
    case DialTimedOut:
        return answerTimeout.text();
    case CalleeIsBusy:
        return busy.text();
    case CalleeUnreachable:
        return unreachable.text();
    default:
        return name();
    }
}
