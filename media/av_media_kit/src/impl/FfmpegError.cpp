/*
 * Turns a stored FFmpeg code into a readable Qt warning, with zero counting as success and
 * printing nothing.
 */
#include "impl/FfmpegError.h"

#include <QDebug>

extern "C" {
#include <libavutil/error.h>
}

namespace av_media_kit_core_impl {

void Error::print() const
{
    if (m_code == 0)
        return;
    char text[64] = {};
    av_strerror(m_code, text, sizeof(text));
    qWarning().noquote() << QStringLiteral("FFMPEG error: ") + QString::fromUtf8(text);
}

} // namespace av_media_kit_core_impl
