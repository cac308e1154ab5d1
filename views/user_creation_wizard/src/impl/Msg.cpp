/*
 * Generates the body of each text function from the table in the header.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace user_creation_wizard_impl {

// The Tr object is built once, on the first call, while text() is asked on each call.
#define OMBRIX_USER_CREATION_WIZARD_TEXT_DEFINE(name, english) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, english}}); \
        return m.text(); \
    }
OMBRIX_USER_CREATION_WIZARD_TEXTS(OMBRIX_USER_CREATION_WIZARD_TEXT_DEFINE)
#undef OMBRIX_USER_CREATION_WIZARD_TEXT_DEFINE

} // namespace user_creation_wizard_impl
