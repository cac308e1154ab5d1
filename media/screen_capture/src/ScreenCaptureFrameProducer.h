#pragma once

#include "ScreenCaptureFrame.h"
#include "ScreenCaptureTarget.h"

#include <QObject>

// The sharer's source of numbered frames: told what to capture, started, paused and
// stopped; its state is that of the generator behind it.
class ScreenCaptureFrameProducer : public QObject
{
    Q_OBJECT
public:
    enum State { Stopped = 0, Running = 1, Paused = 2 };

    using QObject::QObject;

    virtual State state() const = 0;
    // 0 without a target, 1 for a desktop rectangle, 2 for any other kind.
    virtual int currentCaptureTargetType() const = 0;

    bool isRunning() const { return state() == Running; }
    bool isPaused() const { return state() == Paused; }

    static ScreenCaptureFrameProducer *createImpl(QObject *parent);

public slots:
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setScreenCaptureTarget(const ScreenCaptureTarget &captureTarget) = 0;

signals:
    void stateChanged(ScreenCaptureFrameProducer::State state);
    void screenCaptureFrameReady(const ScreenCaptureFrame &screenCaptureFrame);
};
