/*
 * Declares a frame producer that owns one screenshot generator at a time, takes its generators
 * from a replaceable factory and receives their screenshots, errors and state changes through
 * private slots.
 */
#pragma once

#include "ScreenCaptureFrameProducer.h"
#include "impl/ScreenshotGeneratorBase.h"

#include <functional>
#include <memory>

namespace screen_capture_impl {

class ScreenFrameProducerImpl : public ScreenCaptureFrameProducer
{
    Q_OBJECT
public:
    using GeneratorFactory = std::function<ScreenshotGeneratorBase *(const ScreenCaptureTarget &)>;

    explicit ScreenFrameProducerImpl(QObject *parent = nullptr);
    // Generators come from the factory instead of createForCaptureTarget.
    ScreenFrameProducerImpl(GeneratorFactory factory, QObject *parent);
    ~ScreenFrameProducerImpl() override;

    State state() const override;
    int currentCaptureTargetType() const override;

    void start() override;
    void pause() override;
    void stop() override;
    void setScreenCaptureTarget(const ScreenCaptureTarget &captureTarget) override;

    static State mapState(ScreenshotGeneratorBase::State state);

private slots:
    // The argument types are written with their namespace, exactly as in the generator's signals,
    // so that the signatures also match where Qt compares them as text.
    void onScreenshotReady(const screen_capture_impl::Screenshot &screenshot);
    void onError(int error, const QString &errorMsg);
    void onScreenshotGeneratorStateChanged(screen_capture_impl::ScreenshotGeneratorBase::State state);

private:
    void resetScreenshotGenerator(ScreenshotGeneratorBase *generator);

    GeneratorFactory m_factory;
    // Sole owner of the current generator. It can be empty, since createForCaptureTarget returns
    // null for a Null target.
    std::unique_ptr<ScreenshotGeneratorBase> m_generator;
    quint32 m_nextFrameNumber = 1;
};

} // namespace screen_capture_impl
