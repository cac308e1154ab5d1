#pragma once

#include <QMetaType>
#include <QString>

// The outcome of one appended attachment chunk, held and sent as one signed byte.
class AppendAttachmentChunkError
{
public:
    enum Value : signed char {
        NoError = 0,
        AttachmentNotFoundByAttachmentIdError = 1,
        WrongAttachmentStateError = 2,
        WrongChunkOffsetError = 3,
        ChunkDataTooLongError = 4,
        FileWriteError = 5,
        UnknownError = 6,
    };

    AppendAttachmentChunkError(Value value = NoError) : m_value(value) {}

    Value value() const { return m_value; }

    // A number outside the table is logged and read as UnknownError: an outcome that
    // cannot be read never passes for success.
    static AppendAttachmentChunkError fromInt(int value);
    QString name() const;

    friend bool operator==(AppendAttachmentChunkError a, AppendAttachmentChunkError b) { return a.m_value == b.m_value; }
    friend bool operator!=(AppendAttachmentChunkError a, AppendAttachmentChunkError b) { return a.m_value != b.m_value; }

private:
    Value m_value;
};

Q_DECLARE_METATYPE(AppendAttachmentChunkError)
