/*
 * Expands the text table once more to define the functions that Msg declares, each returning its
 * text through a Tr.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace url_command_processor_impl {

// The Tr is built on the first call and kept; text() is asked on each call.
#define OMBRIX_URL_COMMAND_PROCESSOR_TEXT_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, vi, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, {Tr::French, fr}, \
                           {Tr::Hungarian, hu}, {Tr::Romanian, ro}, {Tr::Russian, ru}, {Tr::Turkish, tr}, \
                           {Tr::Ukrainian, uk}, {Tr::Vietnamese, vi}, {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_URL_COMMAND_PROCESSOR_TEXTS(OMBRIX_URL_COMMAND_PROCESSOR_TEXT_DEFINE)

#undef OMBRIX_URL_COMMAND_PROCESSOR_TEXT_DEFINE

} // namespace url_command_processor_impl
