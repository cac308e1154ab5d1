/*
 * Turns the screenshots of one exchangeable generator into numbered capture frames. Choosing a
 * target creates the generator through the factory, start(), pause() and stop() are passed on to
 * it, and its signals come back through slots that translate states and wrap images. A target must
 * be set before start(), and a generator put in by a target change has to be started anew. The
 * frame number belongs to the producer, not to the generator.
 */
#include "impl/ScreenFrameProducerImpl.h"

#include "impl/ScreenGrabber.h"

#include <QDebug>

namespace screen_capture_impl {

ScreenFrameProducerImpl::ScreenFrameProducerImpl(QObject *parent)
    : ScreenFrameProducerImpl(
        [](const ScreenCaptureTarget &target) {
            return ScreenshotGeneratorBase::createForCaptureTarget(target, nullptr);
        },
        parent)
{
}

// Lets the caller decide how generators are made; the other constructor delegates here with the
// standard factory.
ScreenFrameProducerImpl::ScreenFrameProducerImpl(GeneratorFactory factory, QObject *parent)
    : ScreenCaptureFrameProducer(parent)
    , m_factory(std::move(factory))
{
}

ScreenFrameProducerImpl::~ScreenFrameProducerImpl()
{
    // The generator is destroyed after this body, as a member, so its late signals must not reach
    // an object already being torn down.
    if (m_generator)
        m_generator->disconnect(this);
}

ScreenCaptureFrameProducer::State ScreenFrameProducerImpl::mapState(ScreenshotGeneratorBase::State state)
{
    switch (state) {
    case ScreenshotGeneratorBase::Running:
        return Running;
    case ScreenshotGeneratorBase::Paused:
        return Paused;
    default:
        return Stopped;
    }
}

ScreenCaptureFrameProducer::State ScreenFrameProducerImpl::state() const
{
    return m_generator ? mapState(m_generator->state()) : Stopped;
}

int ScreenFrameProducerImpl::currentCaptureTargetType() const
{
    if (!m_generator)
        return 0;
    // Tells by class, not by target: 1 for a ScreenGrabber, 2 for another generator.
    return qobject_cast<ScreenGrabber *>(m_generator.get()) ? 1 : 2;
}

void ScreenFrameProducerImpl::start()
{
    if (state() == Running)
        return;
    if (!m_generator) {
        qCritical() << "ScreenFrameProducer is not configured";
        return;
    }
    m_generator->start();
}

void ScreenFrameProducerImpl::pause()
{
    if (m_generator)
        m_generator->pause();
}

void ScreenFrameProducerImpl::stop()
{
    if (m_generator)
        m_generator->stop();
    // Numbering restarts at 1 after a stop, but goes on after a pause.
    m_nextFrameNumber = 1;
}

void ScreenFrameProducerImpl::setScreenCaptureTarget(const ScreenCaptureTarget &captureTarget)
{
    if (m_generator && m_generator->captureTarget() == captureTarget)
        return;
    if (captureTarget.type() == ScreenCaptureTarget::DesktopSubRect) {
        // An existing grabber is pointed at the new region in place, so capture goes on without a
        // stop, a state signal or a new generator.
        if (auto *grabber = qobject_cast<ScreenGrabber *>(m_generator.get())) {
            grabber->setScreenSubRectToGrab(captureTarget.desktopSubRect());
            return;
        }
    }
    resetScreenshotGenerator(m_factory(captureTarget));
}

void ScreenFrameProducerImpl::resetScreenshotGenerator(ScreenshotGeneratorBase *generator)
{
    if (m_generator) {
        // Disconnecting before stop() keeps the generator's own state signal out, so listeners get
        // exactly the one Stopped emitted below, and none if it was stopped already.
        m_generator->disconnect(this);
        if (m_generator->state() != ScreenshotGeneratorBase::Stopped) {
            m_generator->stop();
            emit stateChanged(Stopped);
        }
        m_generator.reset();
    }
    m_generator.reset(generator);
    // With a null from the factory the producer reports Stopped, and start() logs an error.
    if (!m_generator)
        return;
    connect(m_generator.get(), &ScreenshotGeneratorBase::screenshotReady, this,
            &ScreenFrameProducerImpl::onScreenshotReady);
    connect(m_generator.get(), &ScreenshotGeneratorBase::errorOccured, this, &ScreenFrameProducerImpl::onError);
    connect(m_generator.get(), &ScreenshotGeneratorBase::stateChanged, this,
            &ScreenFrameProducerImpl::onScreenshotGeneratorStateChanged);
}

void ScreenFrameProducerImpl::onScreenshotReady(const Screenshot &screenshot)
{
    // Frames that arrive after a pause or stop are dropped before they use up a number.
    if (state() != Running)
        return;
    const QRect captureRect(screenshot.topLeft, ScreenCaptureFrame::logicalSizeOf(screenshot.image));
    // The counter outlives a change of generator: if the last frame was 7, the new target begins
    // with 8 unless stop() came between.
    const quint32 number = m_nextFrameNumber++;
    emit screenCaptureFrameReady(
        ScreenCaptureFrame(number, screenshot.image, screenshot.dpi, captureRect, screenshot.cursorPos));
}

void ScreenFrameProducerImpl::onError(int error, const QString &errorMsg)
{
    // Errors are logged here and not passed on; listeners learn of a resulting state change
    // through stateChanged.
    qCritical().nospace().noquote() << "Error: " << error << " (" << errorMsg << ")";
}

void ScreenFrameProducerImpl::onScreenshotGeneratorStateChanged(ScreenshotGeneratorBase::State state)
{
    emit stateChanged(mapState(state));
}

} // namespace screen_capture_impl
