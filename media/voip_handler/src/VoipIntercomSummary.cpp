/*
 * Fills and prints the three intercom flags, which can't be changed one by one afterwards.
 */
#include "VoipIntercomSummary.h"

#include "prime/ToStringHelper.h"

// The flags are stored independently: talking may be enabled with no far-end listener. Three bools
// in a row make swapped arguments compile silently.
VoipIntercomSummary::VoipIntercomSummary(bool isListeningEnabled, bool isTalkingEnabled,
                                         bool hasAtLeastOneFarEndListener)
    : m_isListeningEnabled(isListeningEnabled)
    , m_isTalkingEnabled(isTalkingEnabled)
    , m_hasAtLeastOneFarEndListener(hasAtLeastOneFarEndListener)
{
}

QString VoipIntercomSummary::toString() const
{
    ToStringHelper h(QStringLiteral("VoipIntercomSummary"), QString());
    h.append(QStringLiteral("m_isListeningEnabled"), m_isListeningEnabled);
    h.append(QStringLiteral("m_isTalkingEnabled"), m_isTalkingEnabled);
    h.append(QStringLiteral("m_hasAtLeastOneFarEndListener"), m_hasAtLeastOneFarEndListener);
    return h.toString();
}
