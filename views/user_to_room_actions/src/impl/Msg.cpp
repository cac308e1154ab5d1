/*
 * Generates one static text function for each entry of the text list in the header.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace user_to_room_actions_impl {

// Each function keeps its own table, built on the first call; the arguments must follow this
// language order, since only position links them.
#define OMBRIX_USER_TO_ROOM_TEXT_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, vi, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, {Tr::French, fr}, \
                           {Tr::Hungarian, hu}, {Tr::Romanian, ro}, {Tr::Russian, ru}, {Tr::Turkish, tr}, \
                           {Tr::Ukrainian, uk}, {Tr::Vietnamese, vi}, {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_USER_TO_ROOM_TEXTS(OMBRIX_USER_TO_ROOM_TEXT_DEFINE)

#undef OMBRIX_USER_TO_ROOM_TEXT_DEFINE

} // namespace user_to_room_actions_impl
