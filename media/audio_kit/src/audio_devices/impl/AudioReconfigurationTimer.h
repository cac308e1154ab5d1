#pragma once

#include <QObject>

class GreenTimer;

namespace audio_kit_impl {

// The single-shot 500 ms countdown to rebuilding an endpoint's stream, carrying whether
// the endpoint should play (or capture) afterwards. Restarting it postpones the rebuild.
class AudioReconfigurationTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 500;

    explicit AudioReconfigurationTimer(QObject *parent);

    void setRunning(bool running) { m_running = running; }
    bool isRunning() const { return m_running; }
    void start();
    void stop();
    bool isActive() const;

    bool event(QEvent *event) override;

signals:
    void timeout(bool running);

public slots:
    void onTimeout();

private:
    GreenTimer *m_timer;
    bool m_running = false;
};

} // namespace audio_kit_impl
