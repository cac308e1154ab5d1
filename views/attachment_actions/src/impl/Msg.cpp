/*
 * Expands the text table of the header into one function body per row.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace attachment_actions_impl {

// The translations are built once, on the first call, while text() is asked on every call. The
// parameters must keep the order of the table's columns.
#define OMBRIX_ATTACHMENT_ACTIONS_TEXT_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, vi, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, {Tr::French, fr}, \
                           {Tr::Hungarian, hu}, {Tr::Romanian, ro}, {Tr::Russian, ru}, {Tr::Turkish, tr}, \
                           {Tr::Ukrainian, uk}, {Tr::Vietnamese, vi}, {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_ATTACHMENT_ACTIONS_TEXTS(OMBRIX_ATTACHMENT_ACTIONS_TEXT_DEFINE)

#undef OMBRIX_ATTACHMENT_ACTIONS_TEXT_DEFINE

} // namespace attachment_actions_impl
