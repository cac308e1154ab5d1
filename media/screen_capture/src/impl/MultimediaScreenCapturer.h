#pragma once

#include "impl/ScreenshotGeneratorBase.h"

#include <QImage>
#include <QTimer>

class GreenTimer;

namespace screen_capture_impl {

class X11CaptureSource;

// Captures a whole screen or one X11 window: the live source delivers frames as they
// come, and every 50 ms while Running the latest one is emitted, cropped or padded with
// black to the target's current size; on a still screen the same frame is re-emitted.
// Capture errors of a target that is still valid are retried after 200 ms.
class MultimediaScreenCapturer : public ScreenshotGeneratorBase
{
    Q_OBJECT
public:
    static constexpr int EmitIntervalMs = 50;
    static constexpr int RetryDelayMs = 200;

    MultimediaScreenCapturer(const ScreenCaptureTarget &target, QObject *parent);
    ~MultimediaScreenCapturer() override;

    // The image brought to the expected physical size: cropped at the right and bottom,
    // or padded with opaque black there.
    static QImage fitToSize(const QImage &image, const QSize &size);

public slots:
    void start() override;
    void pause() override;
    void stop() override;

private slots:
    void emitNextScreenshot();
    void onVideoFrameReady(const QImage &frame);
    void onCaptureError(int error, const QString &message);
    void onActiveChanged(bool active);

private:
    X11CaptureSource *m_source = nullptr;
    QTimer *m_timer = nullptr;
    GreenTimer *m_retryTimer = nullptr;
    QImage m_lastFrame;
    QImage m_image;
};

} // namespace screen_capture_impl
