#pragma once

#include <array>

namespace network_impl {

// The back-off of failed connection attempts: 1, 2, 3, 5, then 10 s for good, until a
// login resets it.
class TemporaryFailureOfflineTimeouts
{
public:
    static constexpr std::array<int, 5> StepsInSeconds = {1, 2, 3, 5, 10};

    int nextTimeout();
    void onLoggedIn() { m_index = 0; }

private:
    int m_index = 0;
};

} // namespace network_impl
