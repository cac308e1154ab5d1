#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace profile_manager_impl {

#define OMBRIX_PROFILE_MANAGER_TEXT_DEFINE(name, en, de, fr, ru, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::French, fr}, {Tr::Russian, ru}, \
                           {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_PROFILE_MANAGER_TEXTS(OMBRIX_PROFILE_MANAGER_TEXT_DEFINE)

#undef OMBRIX_PROFILE_MANAGER_TEXT_DEFINE

} // namespace profile_manager_impl
