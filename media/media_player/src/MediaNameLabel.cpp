/*
 * Shows the file name taken from the player's media URL, read once at construction, so the media
 * has to be probed by then. Font changes pass through event(), which puts the weight back.
 */
#include "MediaNameLabel.h"

#include "MediaPlayer.h"

#include <QEvent>
#include <QFileInfo>

namespace media_player {

namespace {

constexpr QFont::Weight NameWeight = QFont::Weight(500);

} // namespace

MediaNameLabel::MediaNameLabel(MediaPlayer *player, QWidget *parent)
    : MLabel(parent)
{
    setText(QFileInfo(player->mediaInfo().url()).fileName());
    applyFontWeight();
}

bool MediaNameLabel::event(QEvent *event)
{
    const bool result = MLabel::event(event);
    if (event->type() == QEvent::FontChange)
        applyFontWeight();
    return result;
}

void MediaNameLabel::applyFontWeight()
{
    // setFont() raises another FontChange, which leads back here; this check ends the cycle.
    if (font().weight() == NameWeight)
        return;
    QFont weighted = font();
    weighted.setWeight(NameWeight);
    setFont(weighted);
}

} // namespace media_player
