#pragma once

#include <QString>

// The texts of screen capture, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language to English.
#define OMBRIX_SCREEN_CAPTURE_TEXTS(X) \
    X(select_capture_target, "Select capture target", nullptr, nullptr, nullptr, nullptr, nullptr, "Выберите, что показывать", nullptr, "Виберіть, що показувати", nullptr, nullptr)

namespace screen_capture_impl {

struct Msg
{
#define OMBRIX_SCREEN_CAPTURE_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_SCREEN_CAPTURE_TEXTS(OMBRIX_SCREEN_CAPTURE_TEXT_DECLARE)
#undef OMBRIX_SCREEN_CAPTURE_TEXT_DECLARE
};

} // namespace screen_capture_impl
