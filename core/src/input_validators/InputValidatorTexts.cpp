/*
 * Generates one accessor per validator text by applying a macro to the list of texts.
 */
#include "input_validators/InputValidatorTexts.h"

#include "internationalization/Tr.h"

// The Tr object is static, so the returned reference outlives the call, while the language is
// chosen anew each time.
#define OMBRIX_INPUT_VALIDATOR_TEXT_DEFINE(name, en, de, es, fr, hu, ro, ru, tr, uk, zh) \
    const QString &InputValidatorTexts::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, \
                           {Tr::French, fr}, {Tr::Hungarian, hu}, {Tr::Romanian, ro}, \
                           {Tr::Russian, ru}, {Tr::Turkish, tr}, {Tr::Ukrainian, uk}, \
                           {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_INPUT_VALIDATOR_TEXTS(OMBRIX_INPUT_VALIDATOR_TEXT_DEFINE)

#undef OMBRIX_INPUT_VALIDATOR_TEXT_DEFINE
