/*
 * Gives FFmpeg's channel layout C++ ownership: a custom layout may hold an allocated channel map,
 * and each object releases its own in the destructor. Copies go through assign(), which duplicates
 * the map, and moves through take(), which hands it over. Both rely on the target being in a
 * defined state, so constructors zero it first.
 */
#include "impl/MChannelLayout.h"

#include <cstring>

namespace media_recorder::media_recorder_impl {

namespace {

void zero(AVChannelLayout &layout)
{
    std::memset(&layout, 0, sizeof(AVChannelLayout));
}

} // namespace

MChannelLayout::MChannelLayout()
{
    zero(*this);
}

MChannelLayout::MChannelLayout(const AVChannelLayout &other)
{
    // Without this, the copy would try to release whatever pointer the raw memory happens to hold.
    zero(*this);
    assign(other);
}

MChannelLayout::MChannelLayout(AVChannelLayout &&other) noexcept
{
    zero(*this);
    take(other);
}

// The cast picks the base-class constructor; without it the call would delegate to itself.
MChannelLayout::MChannelLayout(const MChannelLayout &other) : MChannelLayout(static_cast<const AVChannelLayout &>(other)) {}

MChannelLayout::MChannelLayout(MChannelLayout &&other) noexcept
{
    zero(*this);
    take(other);
}

MChannelLayout &MChannelLayout::operator=(const AVChannelLayout &other)
{
    if (&other != static_cast<AVChannelLayout *>(this))
        assign(other);
    return *this;
}

MChannelLayout &MChannelLayout::operator=(AVChannelLayout &&other) noexcept
{
    // On a self-move, releasing first would destroy the very data to be taken.
    if (&other != static_cast<AVChannelLayout *>(this)) {
        av_channel_layout_uninit(this);
        take(other);
    }
    return *this;
}

MChannelLayout &MChannelLayout::operator=(const MChannelLayout &other)
{
    return *this = static_cast<const AVChannelLayout &>(other);
}

MChannelLayout &MChannelLayout::operator=(MChannelLayout &&other) noexcept
{
    return *this = static_cast<AVChannelLayout &&>(other);
}

MChannelLayout::~MChannelLayout()
{
    av_channel_layout_uninit(this);
}

// A failed copy leaves the null layout and reports nothing, so a caller who cares must check
// isValid() afterwards.
void MChannelLayout::assign(const AVChannelLayout &other)
{
    // av_channel_layout_copy releases the destination first.
    if (av_channel_layout_copy(this, &other) < 0)
        zero(*this);
}

void MChannelLayout::take(AVChannelLayout &other) noexcept
{
    std::memcpy(static_cast<AVChannelLayout *>(this), &other, sizeof(AVChannelLayout));
    // The source gives up its map here; otherwise both objects would free the same one.
    zero(other);
}

bool MChannelLayout::isValid() const
{
    return av_channel_layout_check(this) == 1;
}

bool MChannelLayout::copy(AVChannelLayout *destination) const
{
    // Copying onto itself would release the map before reading it.
    if (destination == this)
        return true;
    return av_channel_layout_copy(destination, this) >= 0;
}

bool MChannelLayout::isStereo() const
{
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Order counts as well as number: two channels in unspecified order are not stereo.
    return *this == stereo;
}

bool MChannelLayout::isMono() const
{
    const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    return *this == mono;
}

MChannelLayout MChannelLayout::fromMask(quint64 mask)
{
    MChannelLayout layout;
    if (av_channel_layout_from_mask(&layout, mask) < 0)
        return MChannelLayout();
    return layout;
}

MChannelLayout MChannelLayout::fromChannelCount(int channelCount)
{
    MChannelLayout layout;
    // A count without a standard layout still yields that many channels, in unspecified order.
    av_channel_layout_default(&layout, channelCount);
    return layout;
}

const MChannelLayout &MChannelLayout::null()
{
    static const MChannelLayout layout;
    return layout;
}

bool operator==(const AVChannelLayout &a, const AVChannelLayout &b)
{
    // A negative result, meaning the comparison failed, also counts as different.
    return av_channel_layout_compare(&a, &b) == 0;
}

bool operator!=(const AVChannelLayout &a, const AVChannelLayout &b)
{
    return !(a == b);
}

} // namespace media_recorder::media_recorder_impl
