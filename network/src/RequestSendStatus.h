/*
 * Wraps one enumerator that tells how far a request has come; RequestWatcher itself sets the two
 * Response... values.
 */
#pragma once

#include <QMetaType>
#include <QString>

// How far a watched request has come.
class RequestSendStatus
{
public:
    enum Value : quint8 {
        Initial = 0,
        WaitingForLoggedIn = 1,
        WaitingForResponse = 2,
        ResponseReceived = 3,
        ResponseTimeout = 4,
        // RequestWatcher::isCancelled() lists this value and the next two; a further cancelling
        // status must be added there too.
        CancelledDueToOffline = 5,
        CancelledDueToDuplication = 6,
        CancelledDueToUnsupportedByServer = 7,
    };

    RequestSendStatus(Value value = Initial) : m_value(value) {}

    Value value() const { return m_value; }
    QString name() const;

    friend bool operator==(RequestSendStatus a, RequestSendStatus b) { return a.m_value == b.m_value; }
    friend bool operator!=(RequestSendStatus a, RequestSendStatus b) { return a.m_value != b.m_value; }

private:
    Value m_value;
};

Q_DECLARE_METATYPE(RequestSendStatus)
