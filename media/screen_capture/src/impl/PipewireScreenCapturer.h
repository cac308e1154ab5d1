#pragma once

#include "impl/ScreenshotGeneratorBase.h"

#include <QImage>
#include <QPoint>

class QTimer;

namespace screen_capture_impl {

class WaylandScreenCaptureTargetImpl;

// The frame generator of a Wayland target: keeps the latest frame its target's PipeWire
// worker delivered and hands it on every 50 ms while running. Several capturers may share
// one target; the worker's stream runs while any of them runs.
class PipewireScreenCapturer : public ScreenshotGeneratorBase
{
    Q_OBJECT
public:
    static constexpr int FrameIntervalMs = 50;

    PipewireScreenCapturer(const ScreenCaptureTarget &target, QObject *parent);
    ~PipewireScreenCapturer() override;

public slots:
    void start() override;
    void pause() override;
    void stop() override;

private slots:
    void onScreenCaptured(const QImage &frame, const QPoint &cursorPos);
    void onScreenCastSessionClosed();
    void onErrorOccured();
    void emitNextScreenCaptureFrame();

private:
    WaylandScreenCaptureTargetImpl *captureTargetImpl() const;
    void cleanup();
    void setCaptureFramesReceivingEnabled(bool enabled);
    void pauseFrameProducer();

    QTimer *m_timer = nullptr;
    QImage m_lastFrame;
    QPoint m_lastCursorPos{-1, -1};
};

} // namespace screen_capture_impl
