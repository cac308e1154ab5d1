#pragma once

namespace ffmpeg_toolkit {

class AVError
{
public:
    // FFmpeg's text for the code, valid until the next call on the same thread.
    static const char *errorMessage(int errorCode);
};

} // namespace ffmpeg_toolkit
