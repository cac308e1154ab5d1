/*
 * Expands the table of texts into one function body per row; each function builds its Tr once, on
 * its first call, and asks it for the text on each call.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace permissions_dialog_impl {

#define OMBRIX_PERMISSIONS_DIALOG_TEXT_DEFINE(name, english) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, english}}); \
        return m.text(); \
    }
OMBRIX_PERMISSIONS_DIALOG_TEXTS(OMBRIX_PERMISSIONS_DIALOG_TEXT_DEFINE)
#undef OMBRIX_PERMISSIONS_DIALOG_TEXT_DEFINE

} // namespace permissions_dialog_impl
