#pragma once

#include <QObject>

namespace media_player_impl {

// What the playback coordinator and both stream handlers answer to. The operations are
// slots, so that they can be invoked across threads. Times are milliseconds.
class MediaInterface : public QObject
{
    Q_OBJECT

public:
    enum State {
        Playing = 0,
        Paused = 1,
    };

    explicit MediaInterface(QObject *parent = nullptr);

    State state() const { return m_state; }
    virtual void setState(State state);

public slots:
    virtual void init() = 0;
    virtual void start() = 0;
    virtual void pause() = 0;
    virtual void seek(int msecs) = 0;
    virtual void setVolume(int volume) = 0;

signals:
    void ptsChanged(qint64 pts);

protected:
    State m_state = Paused;
};

} // namespace media_player_impl
