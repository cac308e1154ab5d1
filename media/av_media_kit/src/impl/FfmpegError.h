#pragma once

namespace av_media_kit_core_impl {

// One FFmpeg error code; print() is the one way FFmpeg errors reach the log.
class Error
{
public:
    explicit Error(int code) : m_code(code) {}

    int code() const { return m_code; }
    // A warning "FFMPEG error: " with FFmpeg's text; nothing for 0.
    void print() const;

    bool operator==(const Error &other) const { return m_code == other.m_code; }

private:
    int m_code;
};

} // namespace av_media_kit_core_impl
