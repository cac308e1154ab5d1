#pragma once

#include "video_frame/SvcVideoFrame.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// Layered video frames inside message arguments. The reader fails silently.
class SvcVideoFrameSerializer
{
public:
    SvcVideoFrameSerializer() = delete;

    static QByteArray toByteArray(const SvcVideoFrame &frame);
    static bool fromByteArray(const QByteArray &bytes, SvcVideoFrame *frame);
};

} // namespace client_server_protocol_impl
