/*
 * Wraps the download state number in a small class with conversions and comparisons. There is no
 * default constructor, so whoever holds a state must choose a starting value.
 */
#pragma once

#include <QString>

// Whether an attachment download runs, is paused or has finished.
class AttachmentDownloadTaskState
{
public:
    enum Value : quint8 {
        Active = 1,
        Paused = 2,
        Completed = 3,
    };

    // Deliberately not explicit: fromInt() relies on it to return a bare enumerator.
    AttachmentDownloadTaskState(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static AttachmentDownloadTaskState fromInt(int value);
    QString name() const;

    friend bool operator==(AttachmentDownloadTaskState a, AttachmentDownloadTaskState b) { return a.m_value == b.m_value; }
    friend bool operator!=(AttachmentDownloadTaskState a, AttachmentDownloadTaskState b) { return a.m_value != b.m_value; }

private:
    Value m_value;
};
