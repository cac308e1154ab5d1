#pragma once

#include "time_util/GreenTimer.h"

#include <QObject>
#include <QPointer>

class ModelEvent;
class ViewContext;

namespace call_view_kit_impl {

// The beep while my user dials somebody in any room of the profile: every 3 s at 0.1.
class OutgoingDialingSoundPlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int RepeatIntervalMs = 3000;
    static constexpr double Volume = 0.1;

    OutgoingDialingSoundPlayer(ViewContext *viewContext, QObject *parent);

    void refresh();
    void playSound();
    GreenTimer *timer() const { return m_timer; }

private:
    void onModelEvent(const ModelEvent &event);

    ViewContext *m_viewContext;
    QPointer<GreenTimer> m_timer;
};

} // namespace call_view_kit_impl
