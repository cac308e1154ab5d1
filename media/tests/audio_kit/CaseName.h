#pragma once

#include <concepts>
#include <ostream>

namespace audio_kit_test {

// A row of a case table prints as its name (in test names and failures). Bring it into
// the namespace of the rows with a using-declaration.
template <typename Case>
    requires requires(const Case &c) {
        { c.name } -> std::convertible_to<const char *>;
    }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace audio_kit_test
