/*
 * Turns FFmpeg error codes into text through a per-thread buffer, so threads don't overwrite each
 * other's messages.
 */
#include "AVError.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cstring>

namespace ffmpeg_toolkit {

const char *AVError::errorMessage(int errorCode)
{
    thread_local char buffer[64];
    std::memset(buffer, 0, sizeof(buffer));
    av_strerror(errorCode, buffer, sizeof(buffer));
    return buffer;
}

} // namespace ffmpeg_toolkit
