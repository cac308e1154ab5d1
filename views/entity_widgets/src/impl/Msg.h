#pragma once

#include <QString>

// The texts of the entity widgets, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_ENTITY_WIDGETS_TEXTS(X) \
    X(discussion, "Discussion", "Diskussion", "Discusión", "Discussion", "Megbeszélés", "Discuție", "Обсуждение", "Tartışma", "Обговорення", nullptr, "讨论")

namespace entity_widgets_impl {

struct Msg
{
#define OMBRIX_ENTITY_WIDGETS_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_ENTITY_WIDGETS_TEXTS(OMBRIX_ENTITY_WIDGETS_TEXT_DECLARE)
#undef OMBRIX_ENTITY_WIDGETS_TEXT_DECLARE
};

} // namespace entity_widgets_impl
