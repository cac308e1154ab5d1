/*
 * Expands the text table into the function bodies of ActionTexts. Each function builds its Tr
 * once, on the first call, and asks it for the text on every call, so the result is not cached
 * here.
 */
#include "impl/message_actions/ActionTexts.h"

#include "internationalization/Tr.h"

namespace text_message_widget_impl {

#define OMBRIX_MESSAGE_ACTION_TEXT_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, vi, zh) \
    QString ActionTexts::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, {Tr::French, fr}, \
                           {Tr::Hungarian, hu}, {Tr::Romanian, ro}, {Tr::Russian, ru}, {Tr::Turkish, tr}, \
                           {Tr::Ukrainian, uk}, {Tr::Vietnamese, vi}, {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_MESSAGE_ACTION_TEXTS(OMBRIX_MESSAGE_ACTION_TEXT_DEFINE)

#undef OMBRIX_MESSAGE_ACTION_TEXT_DEFINE

} // namespace text_message_widget_impl
