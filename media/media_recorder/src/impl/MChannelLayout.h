#pragma once

#include <QtGlobal>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace media_recorder::media_recorder_impl {

// An FFmpeg channel layout with value semantics; usable wherever an AVChannelLayout is.
// A default-constructed one is the null layout (unspecified order, no channels).
class MChannelLayout : public AVChannelLayout
{
public:
    MChannelLayout();
    MChannelLayout(const AVChannelLayout &other);
    MChannelLayout(AVChannelLayout &&other) noexcept;
    MChannelLayout(const MChannelLayout &other);
    MChannelLayout(MChannelLayout &&other) noexcept;
    MChannelLayout &operator=(const AVChannelLayout &other);
    MChannelLayout &operator=(AVChannelLayout &&other) noexcept;
    MChannelLayout &operator=(const MChannelLayout &other);
    MChannelLayout &operator=(MChannelLayout &&other) noexcept;
    ~MChannelLayout();

    bool isValid() const;
    int channelCount() const { return nb_channels; }
    // Releases the destination and copies this layout into it.
    bool copy(AVChannelLayout *destination) const;
    bool isStereo() const;
    bool isMono() const;

    // The null layout when FFmpeg refuses the mask.
    static MChannelLayout fromMask(quint64 mask);
    static MChannelLayout fromChannelCount(int channelCount);
    static const MChannelLayout &null();

private:
    void assign(const AVChannelLayout &other);
    void take(AVChannelLayout &other) noexcept;
};

bool operator==(const AVChannelLayout &a, const AVChannelLayout &b);
bool operator!=(const AVChannelLayout &a, const AVChannelLayout &b);

} // namespace media_recorder::media_recorder_impl
