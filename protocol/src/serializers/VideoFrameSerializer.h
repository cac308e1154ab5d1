#pragma once

#include "video_frame/OmbrixVideoFrame.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// Video frames inside message arguments. The reader fails silently.
class VideoFrameSerializer
{
public:
    VideoFrameSerializer() = delete;

    static QByteArray toByteArray(const OmbrixVideoFrame &frame);
    static bool fromByteArray(const QByteArray &bytes, OmbrixVideoFrame *frame);
};

} // namespace client_server_protocol_impl
