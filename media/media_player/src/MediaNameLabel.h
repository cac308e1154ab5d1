#pragma once

#include "widgets/label/MLabel.h"

class MediaPlayer;

namespace media_player {

// The file name of the media, in a medium weight that survives font changes.
class MediaNameLabel : public MLabel
{
    Q_OBJECT

public:
    MediaNameLabel(MediaPlayer *player, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void applyFontWeight();
};

} // namespace media_player
