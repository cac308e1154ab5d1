#pragma once

#include "VideoPacket.h"

struct AVPacket;

namespace av_media_kit_core_impl {

// An owned FFmpeg packet and its conversions to and from VideoPacket.
class AVPacketPtr
{
public:
    AVPacketPtr();
    explicit AVPacketPtr(std::nullptr_t) {}
    AVPacketPtr(AVPacketPtr &&other) noexcept;
    AVPacketPtr &operator=(AVPacketPtr &&other) noexcept;
    AVPacketPtr(const AVPacketPtr &) = delete;
    AVPacketPtr &operator=(const AVPacketPtr &) = delete;
    ~AVPacketPtr();

    // A holder without packet on failure.
    static AVPacketPtr createFrom(const av_media_kit::VideoPacket &videoPacket);
    // Adds the side data items of the list to the packet.
    static bool parse(const av_media_kit::VideoPacketExtraDataList &list, AVPacketPtr *packet);
    av_media_kit::VideoPacket toVideoPacket() const;

    AVPacket *get() const { return m_packet; }
    AVPacket *operator->() const { return m_packet; }
    explicit operator bool() const { return m_packet != nullptr; }

private:
    AVPacket *m_packet = nullptr;
};

} // namespace av_media_kit_core_impl
