#include "input_validators/InputValidatorTexts.h"

#include "internationalization/Tr.h"

#define OMBRIX_INPUT_VALIDATOR_TEXT_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, zh) \
    const QString &InputValidatorTexts::name() \
    { \
        static const Tr m({{Tr::English, QString::fromUtf8(en)}, \
                           {Tr::German, QString::fromUtf8(de)}, \
                           {Tr::Spanish, QString::fromUtf8(es)}, \
                           {Tr::French, QString::fromUtf8(fr)}, \
                           {Tr::Hungarian, QString::fromUtf8(hu)}, \
                           {Tr::Romanian, QString::fromUtf8(ro)}, \
                           {Tr::Russian, QString::fromUtf8(ru)}, \
                           {Tr::Turkish, QString::fromUtf8(tr)}, \
                           {Tr::Ukrainian, QString::fromUtf8(uk)}, \
                           {Tr::Chinese, QString::fromUtf8(zh)}}); \
        return m.text(); \
    }

OMBRIX_INPUT_VALIDATOR_TEXTS(OMBRIX_INPUT_VALIDATOR_TEXT_DEFINE)

#undef OMBRIX_INPUT_VALIDATOR_TEXT_DEFINE
