/*
 * Describes a media file on a pool thread and hands the result over by signal.
 */
#include "impl/FetchMediaInfoTask.h"

#include "ExecutionMonitor.h"

namespace media_player_impl {

FetchMediaInfoTask::FetchMediaInfoTask(const QString &url)
    : m_url(url)
{
    // Queued delivery to another thread needs a registered type.
    qRegisterMetaType<media_player::MediaInfo>();
    setAutoDelete(true);
}

void FetchMediaInfoTask::run()
{
    ExecutionMonitor::execute([this] { emit done(media_player::MediaInfo::createFrom(m_url)); });
}

} // namespace media_player_impl
