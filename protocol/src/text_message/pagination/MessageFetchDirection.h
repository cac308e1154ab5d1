#pragma once

namespace client_server_protocol {

// Which side of a boundary message a page is taken from. Travels as a Bool, true for Next.
enum MessageFetchDirection : signed char {
    Previous = 0,
    Next = 1,
};

} // namespace client_server_protocol
