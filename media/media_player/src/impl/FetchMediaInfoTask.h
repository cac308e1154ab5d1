#pragma once

#include "MediaInfo.h"

#include <QObject>
#include <QRunnable>

namespace media_player_impl {

// Probes a media file on a pool thread; deletes itself after the run.
class FetchMediaInfoTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    explicit FetchMediaInfoTask(const QString &url);

    void run() override;

signals:
    // A null description when nothing could be opened.
    void done(const media_player::MediaInfo &mediaInfo);

private:
    const QString m_url;
};

} // namespace media_player_impl
