#pragma once

#include "MediaInfo.h"

#include <QStringList>
#include <QWidget>

class MediaPlayerNeeds;

// An embeddable player of one media file. Hosts create it with createInstance() and
// talk to this interface only; positions and durations are milliseconds.
class MediaPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit MediaPlayer(QWidget *parent = nullptr);

    // The player takes ownership of `needs` and probes its url() in the background.
    static MediaPlayer *createInstance(MediaPlayerNeeds *needs, QWidget *parent);

    static QStringList supportVideoContainers();
    static QStringList supportAudioContainers();
    // The video list followed by the audio list.
    static QStringList supportContainers();

    // Null until probed, and when nothing could be opened.
    virtual media_player::MediaInfo mediaInfo() const = 0;
    virtual bool isPaused() const = 0;
    virtual qint64 position() const = 0;

public slots:
    virtual void play() = 0;
    virtual void pause() = 0;
    // Pauses when playing; when paused, plays, from 0 if the position is at the end.
    virtual void toggle() = 0;
    virtual void setPosition(qint64 position) = 0;
    // 0..100.
    virtual void setVolume(int volume) = 0;

signals:
    void stateChanged();
    void positionChanged(qint64 position);
};
