/*
 * Interface for the notification speaker alone. It is kept apart from the voice speaker, so the
 * two can differ, and it offers no volume.
 */
#pragma once

#include "misc/MediaDeviceInfo.h"

#include <QWidget>

// Chooses and tests the speaker for notification sounds.
class SelectNotificationSpeakerWidget : public QWidget
{
    Q_OBJECT

public:
    static SelectNotificationSpeakerWidget *createImpl(QWidget *parent);

    virtual MediaDeviceInfo currentNotificationSpeaker() const = 0;
    virtual void setCurrentNotificationSpeaker(const MediaDeviceInfo &device) = 0;

signals:
    void currentNotificationSpeakerChanged();

protected:
    using QWidget::QWidget;
};
