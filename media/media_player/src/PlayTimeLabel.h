#pragma once

#include "widgets/label/MLabel.h"

class MediaPlayer;

namespace media_player {

// "position / duration", each "hh:mm:ss" when it has hours and "mm:ss" otherwise.
class PlayTimeLabel : public MLabel
{
    Q_OBJECT

public:
    PlayTimeLabel(MediaPlayer *player, QWidget *parent = nullptr);

    static QString formatTime(qint64 ms);

public slots:
    void setPlayTime(int ms);

private:
    MediaPlayer *m_player;
};

} // namespace media_player
