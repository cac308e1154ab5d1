#pragma once

#include "time_util/GreenTimer.h"

#include <QObject>
#include <QPointer>

class ModelEvent;
class ViewContext;

namespace call_view_kit_impl {

// The ringtone while any room of the profile has a caller dialing my user: every 3 s,
// louder each time (from 0.1 by a factor of 1.6 up to 1) on the ringing device.
class IncomingDialingSoundPlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int RepeatIntervalMs = 3000;
    static constexpr double InitialVolume = 0.1;
    static constexpr double VolumeFactor = 1.6;

    IncomingDialingSoundPlayer(ViewContext *viewContext, QObject *parent);

    void refresh();
    void playSound();
    GreenTimer *timer() const { return m_timer; }
    double volume() const { return m_volume; }

private:
    void onModelEvent(const ModelEvent &event);

    ViewContext *m_viewContext;
    QPointer<GreenTimer> m_timer;
    double m_volume = InitialVolume;
};

} // namespace call_view_kit_impl
