/*
 * Defines one function per text, each with a static table of eleven translations that is built on
 * the first call.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace main_widget_impl {

#define OMBRIX_MAIN_WIDGET_TEXT_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, vi, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, {Tr::French, fr}, \
                           {Tr::Hungarian, hu}, {Tr::Romanian, ro}, {Tr::Russian, ru}, {Tr::Turkish, tr}, \
                           {Tr::Ukrainian, uk}, {Tr::Vietnamese, vi}, {Tr::Chinese, zh}}); \
        return m.text(); \
    }

// Translations are matched by position, so each entry must keep the language order of the macro's
// parameters.
OMBRIX_MAIN_WIDGET_TEXTS(OMBRIX_MAIN_WIDGET_TEXT_DEFINE)

#undef OMBRIX_MAIN_WIDGET_TEXT_DEFINE

} // namespace main_widget_impl
