/*
 * Ties the life of an FFmpeg buffer reference to a C++ object that drops it when destroyed.
 */
#pragma once

struct AVBufferRef;

namespace av_media_kit_core_impl {

// One owned FFmpeg buffer reference. Move-only.
class AVBufferRefPtr
{
public:
    AVBufferRefPtr() = default;
    // Takes over the caller's reference without adding another.
    explicit AVBufferRefPtr(AVBufferRef *reference) : m_reference(reference) {}
    AVBufferRefPtr(AVBufferRefPtr &&other) noexcept;
    AVBufferRefPtr &operator=(AVBufferRefPtr &&other) noexcept;
    AVBufferRefPtr(const AVBufferRefPtr &) = delete;
    AVBufferRefPtr &operator=(const AVBufferRefPtr &) = delete;
    ~AVBufferRefPtr();

    AVBufferRef *get() const { return m_reference; }
    // For FFmpeg functions that write a reference themselves; one already held is not released
    // first.
    AVBufferRef **address() { return &m_reference; }
    explicit operator bool() const { return m_reference != nullptr; }

private:
    AVBufferRef *m_reference = nullptr;
};

} // namespace av_media_kit_core_impl
