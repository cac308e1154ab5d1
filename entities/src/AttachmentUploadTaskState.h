/*
 * Wraps the upload state number in a class of its own, so it cannot be mixed up with a download
 * state. It has no default constructor; a holder must name the initial state.
 */
#pragma once

#include <QString>

// Whether an attachment upload runs or is paused.
class AttachmentUploadTaskState
{
public:
    enum Value : quint8 {
        Active = 1,
        Paused = 2,
    };

    AttachmentUploadTaskState(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static AttachmentUploadTaskState fromInt(int value);
    QString name() const;

    friend bool operator==(AttachmentUploadTaskState a, AttachmentUploadTaskState b) { return a.m_value == b.m_value; }
    friend bool operator!=(AttachmentUploadTaskState a, AttachmentUploadTaskState b) { return a.m_value != b.m_value; }

private:
    Value m_value;
};
