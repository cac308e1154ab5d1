#pragma once

#include "widgets/button/MAction.h"

// "Options…" (Ctrl+O): asks the named profile, created when missing, to show its
// options window.
class OptionsAction : public MAction
{
public:
    OptionsAction(const QString &profileName, QObject *parent);

    const QString &profileName() const { return m_profileName; }
    void onTriggered();

private:
    QString m_profileName;
};
