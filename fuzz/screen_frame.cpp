// Screen frames from a sharer, as viewers read them out of frame messages. An accepted
// frame must write back to bytes that read as the same frame, and its metadata must
// come through the conversion to a shown frame without a crash.
#include "impl/ScreenSharingUtil.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(ignoreMessage), true);
    (void)quiet;
    using screen_sharer_impl::ScreenSharingUtil;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const EncodedVideoFrame frame = ScreenSharingUtil::deserializeEncodedScreenVideoFrame(bytes);
    if (!frame.isValid())
        return 0;
    const QByteArray written = ScreenSharingUtil::serializeEncodedScreenVideoFrame(frame);
    const EncodedVideoFrame again = ScreenSharingUtil::deserializeEncodedScreenVideoFrame(written);
    check(again.isValid());
    check(again.userData == frame.userData);
    check(ScreenSharingUtil::serializeEncodedScreenVideoFrame(again) == written);

    VideoFrame decoded(1, QImage(2, 2, QImage::Format_RGB32));
    decoded.userData = frame.userData;
    ScreenSharingUtil::fromVideoFrame(decoded);
    return 0;
}
