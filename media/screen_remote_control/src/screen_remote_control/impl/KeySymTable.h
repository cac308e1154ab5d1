#pragma once

#include <cstddef>

namespace screen_remote_control_impl {

struct KeySymAndUnicode
{
    unsigned int keySym;
    unsigned short unicode;
};

// Legacy X KeySyms (Latin 1 to 4, Katakana, Arabic, Cyrillic, Greek, technical, special,
// publishing, APL, Hebrew, Thai, Latin 8 and 9, Armenian, Georgian, Caucasus,
// Vietnamese, currency) with their characters; no KeySym or character twice.
extern const KeySymAndUnicode KeySymTable[];
extern const std::size_t KeySymTableSize;

} // namespace screen_remote_control_impl
