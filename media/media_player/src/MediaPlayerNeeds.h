#pragma once

#include <QObject>
#include <QString>

class MediaPlayer;
class QWidget;

// What a host tells the player it embeds: which file, which controls, whether to start
// at once.
class MediaPlayerNeeds : public QObject
{
    Q_OBJECT

public:
    explicit MediaPlayerNeeds(QObject *parent = nullptr);

public slots:
    // A local path of the media.
    virtual QString url() const = 0;
    // A new controls widget for the player; the player becomes its parent.
    virtual QWidget *createMediaPlayerControls(MediaPlayer *player) = 0;
    // Whether playback starts as soon as the media is probed.
    virtual bool autoplay() = 0;
};
