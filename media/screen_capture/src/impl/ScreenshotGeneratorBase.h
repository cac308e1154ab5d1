#pragma once

#include "ScreenCaptureTarget.h"
#include "impl/Screenshot.h"

#include <QObject>

class QDataStream;

namespace screen_capture_impl {

// A source of screenshots for one capture target. Emits screenshotReady only while
// Running; start() makes it Running (or reports an error and ends Stopped), pause()
// from Running makes it Paused, stop() makes it Stopped.
class ScreenshotGeneratorBase : public QObject
{
    Q_OBJECT
public:
    enum State { Stopped = 0, Running = 1, Paused = 2 };

    ScreenshotGeneratorBase(const ScreenCaptureTarget &target, QObject *parent);

    State state() const { return m_state; }
    const ScreenCaptureTarget &captureTarget() const { return m_captureTarget; }

    // A new, not started generator for the target, owned by the caller; null for a Null
    // target or a kind no generator handles.
    static ScreenshotGeneratorBase *createForCaptureTarget(const ScreenCaptureTarget &target, QObject *parent);

public slots:
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

signals:
    void stateChanged(screen_capture_impl::ScreenshotGeneratorBase::State state);
    void screenshotReady(const screen_capture_impl::Screenshot &screenshot);
    void errorOccured(int error, const QString &errorMessage);

protected:
    void setState(State state);
    void setCaptureTarget(const ScreenCaptureTarget &target) { m_captureTarget = target; }

private:
    State m_state = Stopped;
    ScreenCaptureTarget m_captureTarget;
};

QDataStream &operator<<(QDataStream &stream, ScreenshotGeneratorBase::State state);
QDataStream &operator>>(QDataStream &stream, ScreenshotGeneratorBase::State &state);

} // namespace screen_capture_impl

QDebug operator<<(QDebug debug, screen_capture_impl::ScreenshotGeneratorBase::State state);
