/*
 * Converts the byte counts of a speed meter into the percentage of a ring, once at the start and
 * then on each update. When the meter is destroyed the ring stops moving but keeps its last
 * percentage.
 */
#include "impl/AttachmentDataTransferProgressIndicator.h"

#include "misc/DataProcessingSpeedMeter.h"

#include <cmath>

namespace attachment_widget_impl {

AttachmentDataTransferProgressIndicator::AttachmentDataTransferProgressIndicator(DataProcessingSpeedMeter *speedMeter,
                                                                                 QWidget *parent)
    : WavyProgressCircle(parent)
    , m_speedMeter(speedMeter)
{
    if (!speedMeter)
        return;
    connect(speedMeter, &DataProcessingSpeedMeter::updated, this,
            &AttachmentDataTransferProgressIndicator::onSpeedMeterUpdated);
    connect(speedMeter, &QObject::destroyed, this, &AttachmentDataTransferProgressIndicator::onSpeedMeterDestroyed);
    // Shows a transfer that is already under way at its true position, without waiting for the
    // next update.
    onSpeedMeterUpdated();
}

int AttachmentDataTransferProgressIndicator::percentOf(qint64 bytesDone, qint64 bytesTotal)
{
    // Compared before dividing: a total of 0 is a normal state of an empty file.
    if (bytesDone <= 0)
        return 0;
    // Also catches a total of 0, so the division below always has a positive divisor.
    if (bytesDone >= bytesTotal)
        return 100;
    // Rounded to the nearest: 2 of 3 bytes give 67, and 999 of 1000 already give 100.
    return int(std::lround(double(bytesDone) / double(bytesTotal) * 100.0));
}

void AttachmentDataTransferProgressIndicator::onSpeedMeterUpdated()
{
    if (!m_speedMeter)
        return;
    const DataProcessingProgressInfo info = m_speedMeter->info();
    setProgressPercent(percentOf(info.bytesDone(), info.bytesTotal()));
}

void AttachmentDataTransferProgressIndicator::onSpeedMeterDestroyed()
{
    m_speedMeter = nullptr;
    setAnimationEnabled(false);
}

} // namespace attachment_widget_impl
