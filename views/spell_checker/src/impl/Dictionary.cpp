/*
 * Keeps the key for the engines' classes and picks one of them from its type.
 */
#include "impl/Dictionary.h"

#include "impl/HunspellDictionary.h"
#include "impl/SsceDictionary.h"

namespace spell_checker_impl {

Dictionary::Dictionary(const DictionaryKey &key)
    : m_key(key)
{
}

Dictionary::~Dictionary() = default;

Dictionary *Dictionary::createInstance(const DictionaryKey &key)
{
    // A default-constructed key has type Ssce and so takes the second return.
    if (key.info().type() == DictionaryInfo::Hunspell)
        return new HunspellDictionary(key);
    return new SsceDictionary(key);
}

} // namespace spell_checker_impl
