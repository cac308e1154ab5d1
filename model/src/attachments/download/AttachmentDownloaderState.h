#pragma once

#include <QString>

class AttachmentDownloaderState
{
public:
    enum Value : qint32 {
        Initial = 0,
        InProgress = 1,
        Completed = 2,
        Failed = 3,
        Paused = 4,
    };

    AttachmentDownloaderState(Value value = Initial) : m_value(value) {}

    Value value() const { return m_value; }
    operator Value() const { return m_value; }

    // The enumerator's name; the number, logged, for a value outside the list.
    QString name() const;

private:
    Value m_value;
};
