#pragma once

#include "impl/Dictionary.h"

namespace spell_checker_impl {

// The stand-in of a dictionary that is still loading: it accepts every word and
// suggests nothing.
class DummyDictionary : public Dictionary
{
public:
    using Dictionary::Dictionary;

    bool isWordValid(const QString &word) const override;
    QStringList createSuggestionList(const QString &word) const override;
};

} // namespace spell_checker_impl
