#pragma once

#include <QString>

// The texts of the media player, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language to English.
#define OMBRIX_MEDIA_PLAYER_TEXTS(X) \
    X(noMedia, "No Media", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) \
    X(noPixelFormatSupport, "No %1 support", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)

namespace media_player_impl {

struct Msg
{
#define OMBRIX_MEDIA_PLAYER_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_MEDIA_PLAYER_TEXTS(OMBRIX_MEDIA_PLAYER_TEXT_DECLARE)
#undef OMBRIX_MEDIA_PLAYER_TEXT_DECLARE
};

} // namespace media_player_impl
