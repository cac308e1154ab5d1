/*
 * Generates the function bodies of Msg from the table in Msg.h, two per row.
 */
#include "impl/common/Msg.h"

#include "internationalization/Tr.h"

namespace entity_picture_editor_impl {

// The parameters must follow the column order of the table; two swapped languages would still
// compile and show the wrong text. Each Tr is built on the first call and then kept.
#define OMBRIX_PICTURE_EDITOR_TEXT_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, vi, zh) \
    const Tr &Msg::name##Tr() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, {Tr::French, fr}, \
                           {Tr::Hungarian, hu}, {Tr::Romanian, ro}, {Tr::Russian, ru}, {Tr::Turkish, tr}, \
                           {Tr::Ukrainian, uk}, {Tr::Vietnamese, vi}, {Tr::Chinese, zh}}); \
        return m; \
    } \
    QString Msg::name() \
    { \
        return name##Tr().text(); \
    }

OMBRIX_PICTURE_EDITOR_TEXTS(OMBRIX_PICTURE_EDITOR_TEXT_DEFINE)

#undef OMBRIX_PICTURE_EDITOR_TEXT_DEFINE

} // namespace entity_picture_editor_impl
