#pragma once

#include "impl/ScreenshotGeneratorBase.h"

#include <memory>

class QTimer;

namespace screen_capture_impl {

class X11Grabber;

// Grabs a rectangle of the desktop every 50 ms while Running.
class ScreenGrabber : public ScreenshotGeneratorBase
{
    Q_OBJECT
public:
    static constexpr int GrabIntervalMs = 50;

    ScreenGrabber(const ScreenCaptureTarget &target, QObject *parent);
    ~ScreenGrabber() override;

    // The next grab takes the new rectangle; state and timer stay as they are.
    void setScreenSubRectToGrab(const QRect &rect);

public slots:
    void start() override;
    void pause() override;
    void stop() override;

private slots:
    void makeScreenshot();

private:
    void deleteTimer();

    QTimer *m_timer = nullptr;
    std::unique_ptr<X11Grabber> m_grabber;
};

} // namespace screen_capture_impl
