#pragma once

#include "serialization/ArgList.h"

#include <cstddef>

struct AVPacket;

namespace ffmpeg_toolkit {

// An owned FFmpeg packet with the ArgList form in which encoded packets travel to
// other clients.
class AVPacketPtr
{
public:
    // Allocates an empty packet.
    AVPacketPtr();
    // A holder without packet.
    explicit AVPacketPtr(std::nullptr_t) {}
    AVPacketPtr(AVPacketPtr &&other) noexcept;
    AVPacketPtr &operator=(AVPacketPtr &&other) noexcept;
    AVPacketPtr(const AVPacketPtr &) = delete;
    AVPacketPtr &operator=(const AVPacketPtr &) = delete;
    ~AVPacketPtr();

    AVPacket *get() const { return m_packet; }
    AVPacket *operator->() const { return m_packet; }
    explicit operator bool() const { return m_packet != nullptr; }

    ArgList toArgs() const;
    // An allocated empty packet when the list is malformed.
    static AVPacketPtr fromArgs(const ArgList &args);

private:
    AVPacket *m_packet = nullptr;
};

} // namespace ffmpeg_toolkit
