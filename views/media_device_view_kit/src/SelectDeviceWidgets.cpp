/*
 * Ties the four device selector interfaces to their implementations in one place. Each factory
 * just constructs the matching class with the caller's parent, so code using the public headers
 * does not depend on the implementation headers and need not be rebuilt when those change.
 */
#include "SelectCameraWidget.h"
#include "SelectMicrophoneWidget.h"
#include "SelectNotificationSpeakerWidget.h"
#include "SelectVoiceSpeakerWidget.h"

#include "impl/SelectCameraWidgetImpl.h"
#include "impl/SelectMicrophoneWidgetImpl.h"
#include "impl/SelectNotificationSpeakerWidgetImpl.h"
#include "impl/SelectVoiceSpeakerWidgetImpl.h"

using namespace media_device_view_kit_impl;

SelectMicrophoneWidget *SelectMicrophoneWidget::createImpl(QWidget *parent)
{
    return new SelectMicrophoneWidgetImpl(parent);
}

SelectVoiceSpeakerWidget *SelectVoiceSpeakerWidget::createImpl(QWidget *parent)
{
    return new SelectVoiceSpeakerWidgetImpl(parent);
}

SelectNotificationSpeakerWidget *SelectNotificationSpeakerWidget::createImpl(QWidget *parent)
{
    return new SelectNotificationSpeakerWidgetImpl(parent);
}

SelectCameraWidget *SelectCameraWidget::createImpl(QWidget *parent)
{
    return new SelectCameraWidgetImpl(parent);
}
