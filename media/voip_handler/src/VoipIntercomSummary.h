#pragma once

#include <QMetaType>
#include <QString>

// What the intercom wants of the voice engine now: play the others, capture the
// microphone, and whether anybody listens to this user (sending is worth it).
class VoipIntercomSummary
{
public:
    VoipIntercomSummary() = default;
    VoipIntercomSummary(bool isListeningEnabled, bool isTalkingEnabled, bool hasAtLeastOneFarEndListener);

    bool isListeningEnabled() const { return m_isListeningEnabled; }
    bool isTalkingEnabled() const { return m_isTalkingEnabled; }
    bool hasAtLeastOneFarEndListener() const { return m_hasAtLeastOneFarEndListener; }

    bool operator==(const VoipIntercomSummary &other) const = default;

    QString toString() const;

private:
    bool m_isListeningEnabled = false;
    bool m_isTalkingEnabled = false;
    bool m_hasAtLeastOneFarEndListener = false;
};

Q_DECLARE_METATYPE(VoipIntercomSummary)
