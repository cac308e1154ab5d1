/*
 * Generates the body of each text function from the row list in the header.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace admin_actions_impl {

// The Tr object is built once, on the first call; its text is asked for again on each call.
#define OMBRIX_ADMIN_ACTIONS_TEXT_DEFINE(name, english) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, english}}); \
        return m.text(); \
    }
OMBRIX_ADMIN_ACTIONS_TEXTS(OMBRIX_ADMIN_ACTIONS_TEXT_DEFINE)
#undef OMBRIX_ADMIN_ACTIONS_TEXT_DEFINE

} // namespace admin_actions_impl
