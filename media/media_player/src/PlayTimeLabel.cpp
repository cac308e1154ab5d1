/*
 * Formats the play time next to the total, which is fetched from the player again on each update.
 */
#include "PlayTimeLabel.h"

#include "MediaPlayer.h"

#include <QTime>

namespace media_player {

PlayTimeLabel::PlayTimeLabel(MediaPlayer *player, QWidget *parent)
    : MLabel(parent)
    , m_player(player)
{
    setPlayTime(0);
}

QString PlayTimeLabel::formatTime(qint64 ms)
{
    // Counts from midnight: 83000 ms gives "01:23" and 3723000 ms gives "01:02:03".
    const QTime time = QTime(0, 0, 0, 0).addMSecs(ms);
    return time.toString(time.hour() != 0 ? QStringLiteral("hh:mm:ss") : QStringLiteral("mm:ss"));
}

void PlayTimeLabel::setPlayTime(int ms)
{
    setText(formatTime(ms) + QStringLiteral(" / ") + formatTime(m_player->mediaInfo().durationInMilliseconds()));
}

} // namespace media_player
