#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace palette_settings_impl {

#define OMBRIX_PALETTE_SETTINGS_TEXT_DEFINE(name, en, de, fr, ru, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::French, fr}, {Tr::Russian, ru}, \
                           {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_PALETTE_SETTINGS_TEXTS(OMBRIX_PALETTE_SETTINGS_TEXT_DEFINE)

#undef OMBRIX_PALETTE_SETTINGS_TEXT_DEFINE

} // namespace palette_settings_impl
