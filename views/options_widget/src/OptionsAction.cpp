/*
 * Builds a menu action that keeps just a profile name and looks the profile up on each trigger, so
 * it holds no profile pointer that could go stale.
 */
#include "OptionsAction.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"

#include <QKeySequence>

OptionsAction::OptionsAction(const QString &profileName, QObject *parent)
    : MAction(Glyphs::settings(), TrCommon::options() + QChar(0x2026), parent)
    , m_profileName(profileName)
{
    // On macOS this role moves the action into the application menu.
    setMenuRole(QAction::PreferencesRole);
    setShortcut(QKeySequence(QStringLiteral("Ctrl+O"), QKeySequence::NativeText));
    connect(this, &QAction::triggered, this, &OptionsAction::onTriggered);
}

void OptionsAction::onTriggered()
{
    if (Profile *profile = ApplicationConfig::global()->getOrCreateProfile(m_profileName))
        profile->showOptionsWidget(QString());
}
