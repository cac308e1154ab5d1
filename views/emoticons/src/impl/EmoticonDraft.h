#pragma once

#include <span>

class Emoticon;

namespace emoticons_impl {

// One row of the compiled-in emoticon table: plain data, no ownership.
struct EmoticonDraft
{
    static constexpr int MaxSigns = 8;

    const char32_t *unicode;
    const char *category;
    const char *name;
    const char *file;
    // The list ends at the first null or empty slot.
    const char *signs[MaxSigns];
    const char *title;
    const char *htmlTagName;
    int order;
    bool hasSignInfo;

    // A new emoticon of this row; the caller owns it.
    Emoticon *createEmoticon() const;
    Emoticon *createEmoticonWithSignInfo() const;
};

// The 734 rows, categories contiguous, in the order the picker shows them.
std::span<const EmoticonDraft> emoticonTable();

} // namespace emoticons_impl
