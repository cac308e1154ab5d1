#pragma once

#include <QString>

// The texts of the typing status pane, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_TYPING_STATUS_PANE_TEXTS(X) \
    X(is_typing, "is typing", "tippt", "está escribiendo", "est en train de taper", "épp ír", "tastează", "печатает", "yazıyor", "друкує", nullptr, "正在输入") \
    X(are_typing, "are typing", "tippen", "están escribiendo", "sont en train de taper", "épp írnak", "tastează", "печатают", "yazıyorlar", "друкують", nullptr, "正在输入")

namespace typing_status_pane_impl {

struct Msg
{
#define OMBRIX_TYPING_STATUS_PANE_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_TYPING_STATUS_PANE_TEXTS(OMBRIX_TYPING_STATUS_PANE_TEXT_DECLARE)
#undef OMBRIX_TYPING_STATUS_PANE_TEXT_DECLARE
};

} // namespace typing_status_pane_impl
