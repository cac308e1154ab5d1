/*
 * Registers the vector types for Qt's meta-object system and shuts codec threads down.
 */
#include "impl/CodecThreadSupport.h"

#include "VideoFrame.h"
#include "VideoPacket.h"

#include <QDebug>
#include <QThread>

#include <vector>

namespace av_media_kit {

void registerCodecThreadTypes()
{
    qRegisterMetaType<std::vector<VideoFrame>>();
    qRegisterMetaType<std::vector<VideoPacket>>();
}

void stopCodecThread(QThread *thread, QObject *worker)
{
    thread->quit();
    // The 5000 ms limit only triggers the warning; the second wait is unbounded, because deleting
    // a worker whose thread still runs would leave that thread using freed memory.
    if (!thread->wait(5000)) {
        qWarning() << "Codec thread did not stop within 5000 ms, waiting for it:" << thread->objectName();
        thread->wait();
    }
    delete worker;
}

} // namespace av_media_kit
