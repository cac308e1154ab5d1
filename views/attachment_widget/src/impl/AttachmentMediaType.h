#pragma once

namespace attachment_widget_impl {

// How a tile shows an attachment, judged by its file name.
enum class AttachmentMediaType : int {
    Other = 0,
    Image = 1,
    AnimatedImage = 2,
    Audio = 3,
    Video = 4,
};

} // namespace attachment_widget_impl
