#pragma once

#include "impl/DictionaryKey.h"

#include <QString>
#include <QStringList>

namespace spell_checker_impl {

// One dictionary as the checking session asks it: built on a worker thread, then used
// on the GUI thread only. The dictionary pool owns every dictionary.
class Dictionary
{
public:
    explicit Dictionary(const DictionaryKey &key);
    virtual ~Dictionary();
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    virtual bool isWordValid(const QString &word) const = 0;
    // Corrections in the engine's order.
    virtual QStringList createSuggestionList(const QString &word) const = 0;

    const DictionaryKey &key() const { return m_key; }

    // The engine's dictionary for the key; the caller owns it.
    static Dictionary *createInstance(const DictionaryKey &key);

private:
    DictionaryKey m_key;
};

} // namespace spell_checker_impl
