/*
 * Ignores the word and answers at once, with no state beyond the key.
 */
#include "impl/DummyDictionary.h"

namespace spell_checker_impl {

bool DummyDictionary::isWordValid(const QString &) const
{
    return true;
}

QStringList DummyDictionary::createSuggestionList(const QString &) const
{
    return {};
}

} // namespace spell_checker_impl
