/*
 * Turns the word table into one TrCommon getter per row. Each getter builds its Tr on its first
 * call and keeps it as a static, so the returned reference stays valid while later calls still
 * follow a changed display language.
 */
#include "internationalization/TrCommon.h"

#include "internationalization/Tr.h"

#define OMBRIX_TR_COMMON_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, vi, zh) \
    const QString &TrCommon::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, \
                           {Tr::French, fr}, {Tr::Hungarian, hu}, {Tr::Romanian, ro}, \
                           {Tr::Russian, ru}, {Tr::Turkish, tr}, {Tr::Ukrainian, uk}, \
                           {Tr::Vietnamese, vi}, {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_TR_COMMON_WORDS(OMBRIX_TR_COMMON_DEFINE)

#undef OMBRIX_TR_COMMON_DEFINE
