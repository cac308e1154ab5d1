/*
 * Turns the state of an attachment into a choice of speed meter and shows that meter's text. A
 * state change connects the label to the upload or the download meter, and from then on each
 * update of the meter rewrites the text. Because an upload state can arrive before its meter
 * exists, a one-shot timer runs the state handler again until there is a meter or the state has
 * moved on.
 */
#include "impl/AttachmentDataTransferInfoLabel.h"

#include "Model.h"
#include "ViewContext.h"
#include "attachments/download/AttachmentDownloader.h"
#include "attachments/download/AttachmentDownloaderPool.h"
#include "attachments/upload/AttachmentUploadProgressPool.h"
#include "impl/AttachmentStateWatcher.h"
#include "misc/DataProcessingSpeedMeter.h"
#include "time_util/GreenTimer.h"

namespace attachment_widget_impl {

AttachmentDataTransferInfoLabel::AttachmentDataTransferInfoLabel(qint64 attachmentId, ViewContext *viewContext,
                                                                 QWidget *parent)
    : MLabel(parent)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
    , m_watcher(AttachmentStateWatcher::findInParentChainOrCreate(this, attachmentId, viewContext))
{
    setTextElidingEnabled(true);
    connect(m_watcher, &AttachmentStateWatcher::stateChanged, this,
            &AttachmentDataTransferInfoLabel::onAttachmentStateChanged);
    // The signal reports only later changes, so the present state is applied by hand.
    onAttachmentStateChanged(m_watcher->state());
}

void AttachmentDataTransferInfoLabel::onAttachmentStateChanged(AttachmentStateEx state)
{
    switch (state) {
    case Initial:
    case ChecksumCalculationOnClientSideInProgress:
    case UploadFromClientToServerInProgress:
    case ChecksumVerificationOnServerSideInProgress: {
        DataProcessingSpeedMeter *meter =
            m_viewContext->model()->attachmentUploadProgressPool()->attachmentUploadSpeedMeter(m_attachmentId);
        if (meter) {
            // This branch runs for each of the four upload states and may meet the same meter
            // again; without UniqueConnection one update would then call the slot several times.
            connect(meter, &DataProcessingSpeedMeter::updated, this,
                    &AttachmentDataTransferInfoLabel::onUploadSpeedMeterUpdated, Qt::UniqueConnection);
            show();
        } else {
            // One timer at a time: a state change during the wait neither adds a second one nor
            // restarts the first.
            if (!m_retryTimer) {
                m_retryTimer = new GreenTimer(this);
                m_retryTimer->setSingleShot(true);
                connect(m_retryTimer, &GreenTimer::timeout, this,
                        &AttachmentDataTransferInfoLabel::rerunStateChangedSlot);
                m_retryTimer->start(RetryIntervalMs);
            }
            hide();
        }
        break;
    }
    case DownloadFromServerToClientInProgress:
        if (AttachmentDownloader *downloader =
                m_viewContext->model()->attachmentDownloaderPool()->findAttachmentDownloaderByAttachmentId(
                    m_attachmentId)) {
            connect(downloader->speedMeter(), &DataProcessingSpeedMeter::updated, this,
                    &AttachmentDataTransferInfoLabel::onDownloadSpeedMeterUpdated, Qt::UniqueConnection);
            show();
        }
        break;
    default:
        hide();
        break;
    }
}

void AttachmentDataTransferInfoLabel::rerunStateChangedSlot()
{
    // Runs inside the timer's own signal, so the timer may not be deleted at once. The pointer is
    // cleared by hand because the object lives on until the event loop deletes it; otherwise the
    // handler below would take it for a pending timer and start no new one.
    m_retryTimer->deleteLater();
    m_retryTimer = nullptr;
    onAttachmentStateChanged(m_watcher->state());
}

void AttachmentDataTransferInfoLabel::onUploadSpeedMeterUpdated()
{
    // The meter is looked up again for each update instead of being kept; if it is gone, the last
    // text stays.
    if (DataProcessingSpeedMeter *meter =
            m_viewContext->model()->attachmentUploadProgressPool()->attachmentUploadSpeedMeter(m_attachmentId))
        setText(meter->info().toFormattedString());
}

void AttachmentDataTransferInfoLabel::onDownloadSpeedMeterUpdated()
{
    if (AttachmentDownloader *downloader =
            m_viewContext->model()->attachmentDownloaderPool()->findAttachmentDownloaderByAttachmentId(m_attachmentId))
        setText(downloader->speedMeter()->info().toFormattedString());
}

} // namespace attachment_widget_impl
