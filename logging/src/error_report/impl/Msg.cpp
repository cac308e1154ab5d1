/*
 * Generates the body of each Msg function from the table of texts in the header.
 */
#include "error_report/impl/Msg.h"

#include "internationalization/Tr.h"

namespace error_report_impl {

// The row's Tr is a local static, built at the first call and kept for later ones.
#define OMBRIX_ERROR_REPORT_TEXT_DEFINE(name, en, de, fr, ru, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::French, fr}, {Tr::Russian, ru}, \
                           {Tr::Chinese, zh}, {Tr::Spanish, ""}, {Tr::Hungarian, ""}, \
                           {Tr::Turkish, ""}, {Tr::Ukrainian, ""}}); \
        return m.text(); \
    }

// A row added to the table gets its declaration and its definition without a change here.
OMBRIX_ERROR_REPORT_TEXTS(OMBRIX_ERROR_REPORT_TEXT_DEFINE)

#undef OMBRIX_ERROR_REPORT_TEXT_DEFINE

} // namespace error_report_impl
