/*
 * Supplies the factory that hides the concrete audio file decoder from callers, and its metadata
 * lookup, which yields default metadata for a decoder that is not open.
 */
#include "impl/AudioFileDecoderImpl.h"

namespace av_media_kit {

// The caller owns the result, which is non-null even when opening failed; check isOpen().
AudioFileDecoder *AudioFileDecoder::createFromUrl(const char *url)
{
    return new av_media_kit_core_impl::AudioFileDecoderImpl(url);
}

} // namespace av_media_kit

namespace av_media_kit_core_impl {

av_media_kit::AudioFileMetadata AudioFileDecoderImpl::metadata() const
{
    return isOpen() ? m_core.source().audioMetadata() : av_media_kit::AudioFileMetadata();
}

} // namespace av_media_kit_core_impl
