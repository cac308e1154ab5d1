#pragma once

#include "impl/AttachmentStateEx.h"
#include "widgets/label/MLabel.h"

#include <QPointer>

class GreenTimer;
class ViewContext;

namespace attachment_widget_impl {

class AttachmentStateWatcher;

// The line under the file name while a transfer runs: speed, bytes done of the total and
// the time left, from the transfer's speed meter. Hidden in the other states.
class AttachmentDataTransferInfoLabel : public MLabel
{
    Q_OBJECT

public:
    // Retry of a missing upload meter.
    static constexpr qint64 RetryIntervalMs = 1000;

    AttachmentDataTransferInfoLabel(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

private slots:
    void onAttachmentStateChanged(attachment_widget_impl::AttachmentStateEx state);
    void onUploadSpeedMeterUpdated();
    void onDownloadSpeedMeterUpdated();
    void rerunStateChangedSlot();

private:
    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
    AttachmentStateWatcher *m_watcher;
    QPointer<GreenTimer> m_retryTimer;
};

} // namespace attachment_widget_impl
