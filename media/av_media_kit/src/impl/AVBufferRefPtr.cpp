/*
 * Moves and releases an owned buffer reference: move construction empties the source, while move
 * assignment swaps, so the old reference is released when the source is destroyed.
 */
#include "impl/AVBufferRefPtr.h"

#include <utility>

extern "C" {
#include <libavutil/buffer.h>
}

namespace av_media_kit_core_impl {

AVBufferRefPtr::AVBufferRefPtr(AVBufferRefPtr &&other) noexcept : m_reference(std::exchange(other.m_reference, nullptr))
{
}

AVBufferRefPtr &AVBufferRefPtr::operator=(AVBufferRefPtr &&other) noexcept
{
    std::swap(m_reference, other.m_reference);
    return *this;
}

AVBufferRefPtr::~AVBufferRefPtr()
{
    if (m_reference)
        av_buffer_unref(&m_reference);
}

} // namespace av_media_kit_core_impl
