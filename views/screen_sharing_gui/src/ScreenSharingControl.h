#pragma once

#include "ScreenSharingPictureQuality.h"

#include "ScreenCaptureTarget.h"

#include <QRect>
#include <QWidget>

class OptionsPage;
class OptionsWidget;
class RemoteViewerInputEvent;
class ScreenSharingControlNeeds;

// The sharer's control window: a frame around the shared part of the desktop with the
// sharer's tool bar, or a floating tool bar while a screen or window is shared.
class ScreenSharingControl : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenSharingControl(QWidget *parent);

    virtual bool isScreenCaptureFrameMaximized() const = 0;
    virtual ScreenCaptureTarget captureTarget() const = 0;
    virtual ScreenSharingPictureQuality screenSharingPictureQuality() const = 0;
    virtual bool isScreenSharingEnabled() const = 0;
    virtual bool isSoundSharingEnabled() const = 0;
    virtual bool isInDraggingOrResizingState() const = 0;
    virtual void remoteViewerInputEvent(const RemoteViewerInputEvent &event) = 0;

    // Without needs the window runs on an inert one (no viewers, no remote control).
    // parent is not the Qt parent: the window goes when it is destroyed.
    static ScreenSharingControl *createImpl(ScreenSharingControlNeeds *needs, QWidget *parent);
    static OptionsPage *createOptionsPage(OptionsWidget *optionsWidget);

public slots:
    virtual void setScreenSharingEnabled(bool enabled) = 0;
    virtual void setScreenCaptureFrameMaximized(bool maximized) = 0;
    virtual void setDragAndResizeModeOnly(bool enabled) = 0;
    virtual void setScreenCaptureFrameTitle(const QString &title) = 0;
    virtual void setScreenSharingPictureQuality(ScreenSharingPictureQuality quality) = 0;
    virtual void startCapturingTarget(const ScreenCaptureTarget &target) = 0;
    virtual void setSoundSharingEnabled(bool enabled) = 0;

signals:
    void captureTargetSelected(const ScreenCaptureTarget &target);
    // Desktop logical coordinates.
    void controlCaptureRectChanged(const QRect &rect);
    void screenSharingEnabledChanged(bool enabled);
    void screenSharingPictureQualityChanged(ScreenSharingPictureQuality quality);
    void soundSharingEnabledChanged(bool enabled);
    void draggingOrResizingStateChanged(bool draggingOrResizing);
};
