/*
 * Keeps a speed meter for an attachment from its first progress report until the attachment is
 * gone or its state no longer calls for showing progress. updateAttachmentProgress creates the
 * meter when needed and feeds it; the meter's updated signal leads to onSpeedMeterUpdated, which
 * drops the meter once it has no more use.
 */
#include "AttachmentUploadProgressPool.h"

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "misc/DataProcessingSpeedMeter.h"

AttachmentUploadProgressPool::AttachmentUploadProgressPool(Engine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

AttachmentUploadProgressPool::~AttachmentUploadProgressPool()
{
    qDeleteAll(m_speedMeters);
}

void AttachmentUploadProgressPool::updateAttachmentProgress(qint64 attachmentId, qint64 bytesDone)
{
    const Attachment attachment = m_engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        deleteSpeedMeterIfAny(attachmentId);
        return;
    }
    DataProcessingSpeedMeter *meter = m_speedMeters.value(attachmentId);
    if (!meter) {
        // The meter gets no parent, so the pool has to delete it, in deleteSpeedMeterIfAny or in
        // the destructor.
        meter = new DataProcessingSpeedMeter(nullptr);
        // The meter must be in the hash before onProgress runs, because onSpeedMeterUpdated finds
        // the attachment id by searching the hash for the sender.
        m_speedMeters.insert(attachmentId, meter);
        connect(meter, &DataProcessingSpeedMeter::updated, this, &AttachmentUploadProgressPool::onSpeedMeterUpdated);
    }
    meter->onProgress(bytesDone, attachment.fileSize());
}

DataProcessingProgressInfo AttachmentUploadProgressPool::attachmentUploadProgressInfo(qint64 attachmentId) const
{
    const DataProcessingSpeedMeter *meter = m_speedMeters.value(attachmentId);
    return meter ? meter->info() : DataProcessingProgressInfo();
}

void AttachmentUploadProgressPool::onSpeedMeterUpdated()
{
    const auto *meter = qobject_cast<DataProcessingSpeedMeter *>(sender());
    const qint64 attachmentId = m_speedMeters.key(const_cast<DataProcessingSpeedMeter *>(meter), 0);
    const Attachment attachment = m_engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull() || !attachment.attachmentState().isShowProgressToUserRequired())
        deleteSpeedMeterIfAny(attachmentId);
}

void AttachmentUploadProgressPool::deleteSpeedMeterIfAny(qint64 attachmentId)
{
    // The meter may be the sender of the signal being handled, so its deletion waits for the event
    // loop, while the hash forgets it at once.
    if (DataProcessingSpeedMeter *meter = m_speedMeters.take(attachmentId))
        meter->deleteLater();
}
