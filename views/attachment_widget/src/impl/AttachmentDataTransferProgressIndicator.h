#pragma once

#include "misc/DataProcessingSpeedMeter.h"
#include "widgets/animated_indicators/WavyProgressCircle.h"

#include <QPointer>


namespace attachment_widget_impl {

// The ring of an upload or a download, following the transfer's speed meter until the
// meter goes away; without a meter it shows the ring's initial state.
class AttachmentDataTransferProgressIndicator : public WavyProgressCircle
{
    Q_OBJECT

public:
    AttachmentDataTransferProgressIndicator(DataProcessingSpeedMeter *speedMeter, QWidget *parent);

    DataProcessingSpeedMeter *speedMeter() const { return m_speedMeter; }

    // Done of total in whole percent: 100 above all of it, 0 before anything, and for a
    // total of 0, 100 once a byte is done.
    static int percentOf(qint64 bytesDone, qint64 bytesTotal);

private slots:
    void onSpeedMeterUpdated();
    void onSpeedMeterDestroyed();

private:
    QPointer<DataProcessingSpeedMeter> m_speedMeter;
};

} // namespace attachment_widget_impl
