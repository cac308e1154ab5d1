#include "impl/manage_users/UserComparator.h"

namespace user_actions_impl {

bool UserComparator::operator()(const User &a, const User &b) const
{
    if (a.isAdmin() != b.isAdmin())
        return a.isAdmin();
    if (a.status() != b.status())
        return a.status().value() < b.status().value();
    // Being the current user as a key of its own: "a is me" alone would put me before
    // myself and break the ordering.
    const bool aIsMe = a.userId() == m_myUserId;
    const bool bIsMe = b.userId() == m_myUserId;
    if (aIsMe != bIsMe)
        return aIsMe;
    return a.displayName() < b.displayName();
}

} // namespace user_actions_impl
