/*
 * Picks the concrete frame producer, so that callers depend on the abstract interface alone.
 */
#include "ScreenCaptureFrameProducer.h"

#include "impl/ScreenFrameProducerImpl.h"

ScreenCaptureFrameProducer *ScreenCaptureFrameProducer::createImpl(QObject *parent)
{
    return new screen_capture_impl::ScreenFrameProducerImpl(parent);
}
