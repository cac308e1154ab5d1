/*
 * Resolves a permission over a chain of levels, where a later state replaces an earlier one unless
 * it is Inherited. Two lists of equal length hold the states and the restricting flags, and
 * append() extends both.
 */
#include "PermissionStateChain.h"

#include <QDebug>

void PermissionStateChain::append(PermissionState state, bool isRestricting)
{
    m_states.append(state);
    m_isRestrictingFlags.append(isRestricting);
    if (m_states.size() == 1)
        return; // the first level may hold any state
    // Checked after both lists have grown, as validSelectedStates() always judges the last level.
    if (!validSelectedStates().contains(state))
        m_states.last() = PermissionState::Inherited;
}

PermissionState PermissionStateChain::selectedState() const
{
    return m_states.isEmpty() ? PermissionState(PermissionState::Inherited) : m_states.last();
}

PermissionState PermissionStateChain::inheritedState() const
{
    if (m_states.isEmpty())
        return PermissionState::Inherited;
    PermissionState state = m_states.first();
    // Leaves out the last level: [Granted, Inherited, Denied] gives Granted.
    for (qsizetype i = 1; i < m_states.size() - 1; ++i)
        state = state.overriddenBy(m_states.at(i));
    return state;
}

PermissionState PermissionStateChain::derivativeState() const
{
    return resolve(m_states.size());
}

QList<PermissionState> PermissionStateChain::validSelectedStates() const
{
    const qsizetype n = m_states.size();
    if (n == 0)
        return {};
    QList<PermissionState> result = PermissionState::all();
    if (m_isRestrictingFlags.last())
        result.removeAll(PermissionState::Granted);
    // A single level has nothing above it to inherit from.
    if (n == 1)
        result.removeAll(PermissionState::Inherited);
    // With [Denied, Inherited, x] and the middle level restricting, n is 3 and resolve(1) is
    // Denied, so x may not be Granted.
    if (n >= 2 && m_isRestrictingFlags.at(n - 2) && resolve(n - 2) == PermissionState::Denied)
        result.removeAll(PermissionState::Granted);
    return result;
}

void PermissionStateChain::setSelectedState(PermissionState state)
{
    if (m_states.isEmpty()) {
        qCritical() << "Cannot select a state in an empty chain";
        return;
    }
    m_states.last() = state;
}

PermissionState PermissionStateChain::resolve(qsizetype end) const
{
    PermissionState state = PermissionState::Inherited;
    for (qsizetype i = 0; i < end; ++i)
        state = state.overriddenBy(m_states.at(i));
    return state;
}
