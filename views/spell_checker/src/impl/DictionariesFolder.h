#pragma once

#include "impl/DictionaryInfo.h"

#include <QList>
#include <QString>

namespace spell_checker_impl {

// The installed dictionaries: one sub-folder of the "lex" resources folder per
// dictionary, named after it, holding one engine's files.
class DictionariesFolder
{
public:
    DictionariesFolder() = delete;

    // The resources folder's "lex", else (developer builds only) the development
    // tree's "third_party/lex", else an empty string.
    static QString dictionariesFolderPathName();
    // Read from disk on every call, by folder name ignoring case.
    static QList<DictionaryInfo> availableDictionaries();
    static void prepareDictionaries();
};

} // namespace spell_checker_impl
