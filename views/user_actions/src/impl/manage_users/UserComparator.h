#pragma once

#include "User.h"

namespace user_actions_impl {

// The order of the users table: administrators first, then by status, then the current
// user, then by display name in code units. A strict weak ordering, as std::sort needs.
class UserComparator
{
public:
    explicit UserComparator(qint64 myUserId) : m_myUserId(myUserId) {}

    bool operator()(const User &a, const User &b) const;

private:
    qint64 m_myUserId;
};

} // namespace user_actions_impl
