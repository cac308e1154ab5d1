#pragma once

#include <QMetaType>
#include <QString>

// The stage an attachment's upload has reached. The numbers have gaps and are stored
// and sent as they are.
class AttachmentState
{
public:
    enum Value : quint8 {
        Initial = 1,
        ChecksumCalculationOnClientSideInProgress = 5,
        ChecksumCalculationOnClientSideFailed = 7,
        UploadFromClientToServerInProgress = 8,
        UploadFromClientToServerFailed = 9,
        ChecksumVerificationOnServerSideInProgress = 12,
        ChecksumVerificationOnServerSideMismatch = 13,
        ChecksumVerificationOnServerSideFailed = 14,
        ReadyForDownloadFromServerToClient = 15,
    };

    AttachmentState(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static AttachmentState fromInt(int intValue);
    QString name() const;

    // True while work on the file is under way.
    bool isShowProgressToUserRequired() const;

    friend bool operator==(AttachmentState a, AttachmentState b) { return a.m_value == b.m_value; }
    friend bool operator!=(AttachmentState a, AttachmentState b) { return a.m_value != b.m_value; }
    friend bool operator<(AttachmentState a, AttachmentState b) { return a.m_value < b.m_value; }

private:
    Value m_value;
};
