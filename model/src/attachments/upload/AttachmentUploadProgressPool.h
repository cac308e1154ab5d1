#pragma once

#include "misc/DataProcessingProgressInfo.h"

#include <QHash>
#include <QObject>

class DataProcessingSpeedMeter;
class Engine;
class ModelEvent;

// One speed meter per attachment while it is in a state whose progress the views show:
// checksum calculation, upload, and verification on the server.
class AttachmentUploadProgressPool : public QObject
{
    Q_OBJECT

public:
    AttachmentUploadProgressPool(Engine *engine, QObject *parent);
    ~AttachmentUploadProgressPool() override;

    // Also called with 0 bytes whenever the attachment's state changes.
    void updateAttachmentProgress(qint64 attachmentId, qint64 bytesDone);
    DataProcessingSpeedMeter *attachmentUploadSpeedMeter(qint64 attachmentId) const
    {
        return m_speedMeters.value(attachmentId);
    }
    // Null info when the attachment has no meter.
    DataProcessingProgressInfo attachmentUploadProgressInfo(qint64 attachmentId) const;

signals:
    void modelEvent(const ModelEvent &event);

private slots:
    void onSpeedMeterUpdated();

private:
    void deleteSpeedMeterIfAny(qint64 attachmentId);

    Engine *m_engine;
    QHash<qint64, DataProcessingSpeedMeter *> m_speedMeters;
};
