/*
 * Creates the file decoder for a URL and reads its video metadata, which is default-made unless
 * the decoder is open.
 */
#include "impl/VideoFileDecoderImpl.h"

namespace av_media_kit {

VideoFileDecoder *VideoFileDecoder::createFromUrl(const char *url)
{
    return new av_media_kit_core_impl::VideoFileDecoderImpl(url);
}

} // namespace av_media_kit

namespace av_media_kit_core_impl {

av_media_kit::VideoFileMetadata VideoFileDecoderImpl::metadata() const
{
    return isOpen() ? m_core.source().videoMetadata() : av_media_kit::VideoFileMetadata();
}

} // namespace av_media_kit_core_impl
