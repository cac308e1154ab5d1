#pragma once

class QObject;
class QThread;

namespace av_media_kit {

// Makes the frame and packet vectors travel in queued signals.
void registerCodecThreadTypes();
// Quits the thread and waits for it; the worker goes only once the thread ended.
void stopCodecThread(QThread *thread, QObject *worker);

} // namespace av_media_kit
