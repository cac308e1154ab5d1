#pragma once

#include <QString>

#include "internationalization/TrCommonWords.h"

// Words shared by many views, translated once into every display language. Each
// function answers the word in the current display language; the reference stays
// valid until process exit. del() is "Delete"; Default() is capitalised because
// "default" is a keyword.
class TrCommon
{
public:
    TrCommon() = delete;

#define OMBRIX_TR_COMMON_DECLARE(name, ...) static const QString &name();
    OMBRIX_TR_COMMON_WORDS(OMBRIX_TR_COMMON_DECLARE)
#undef OMBRIX_TR_COMMON_DECLARE
};
