/*
 * Ties the abstract recorder to its implementation, so that callers of createImpl need not include
 * the latter.
 */
#include "MediaRecorder.h"

#include "impl/MediaRecorderImpl.h"

namespace media_recorder {

MediaRecorder *MediaRecorder::createImpl(const MuxerInfo &muxerInfo, QObject *parent)
{
    return new media_recorder_impl::MediaRecorderImpl(muxerInfo, parent);
}

MediaRecorder::MediaRecorder(QObject *parent) : QObject(parent) {}

} // namespace media_recorder
