#pragma once

#include "serialization/ArgList.h"

namespace client_server_protocol {

// Whether the Int8 element at the index holds a number of the enumeration. The readers
// map any other number to the enumeration's fallback; a receiver that refuses such
// numbers asks this of the list it read.
template <typename E>
bool isEnumerationNumber(const ArgList &args, qint64 index)
{
    signed char number = 0;
    if (!args.getInt8(index, &number))
        return false;
    for (const E &value : E::all()) {
        if (int(value.value()) == int(number))
            return true;
    }
    return false;
}

} // namespace client_server_protocol
