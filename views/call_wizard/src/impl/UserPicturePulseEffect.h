#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class UserPictureWidget;

namespace call_wizard_impl {

// Swings the padding of a user picture between 0 and 8 dip, once in 800 ms, while it
// lives; the padding is 0 again afterwards.
class UserPicturePulseEffect : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 20;
    static constexpr int TicksPerPeriod = 40;

    UserPicturePulseEffect(UserPictureWidget *picture, QObject *parent);
    ~UserPicturePulseEffect() override;

    void setPaddingInDip(double padding);
    // One step of the swing: the padding of the current tick, then the next tick.
    void onTick();
    int tick() const { return m_tick; }
    QTimer *timer() const { return m_timer; }

private:
    QPointer<UserPictureWidget> m_picture;
    qint32 m_tick = 0;
    QTimer *m_timer;
};

} // namespace call_wizard_impl
