#pragma once

#include "PermissionState.h"

#include <QList>

// The states of one permission across its levels, the most general level first. A
// restricting level may deny or inherit but not grant, and the level right below it
// cannot grant what the levels above the restricting one deny.
class PermissionStateChain
{
public:
    PermissionStateChain() = default;

    // Adds a level below the existing ones; a state the level may not hold becomes Inherited.
    void append(PermissionState state, bool isRestricting);

    PermissionState selectedState() const;
    PermissionState inheritedState() const;
    PermissionState derivativeState() const;
    bool hasInheritedState() const { return m_states.size() > 1; }
    QList<PermissionState> validSelectedStates() const;

    // Replaces the state of the last level; the caller offers only validSelectedStates().
    void setSelectedState(PermissionState state);

    const QList<PermissionState> &states() const { return m_states; }
    const QList<bool> &restrictingFlags() const { return m_isRestrictingFlags; }
    qsizetype levelCount() const { return m_states.size(); }

    // Compares the states only, not the restricting flags.
    friend bool operator==(const PermissionStateChain &a, const PermissionStateChain &b)
    {
        return a.m_states == b.m_states;
    }
    friend bool operator!=(const PermissionStateChain &a, const PermissionStateChain &b) { return !(a == b); }

private:
    // The states of the levels [0, end) resolved on top of Inherited.
    PermissionState resolve(qsizetype end) const;

    QList<PermissionState> m_states;
    QList<bool> m_isRestrictingFlags;
};
