#pragma once

#include "config_sections/GeneralConfig.h"

#include <QAction>

class ConfigUpdatedEvent;

namespace global_actions_impl {

// Inverts one stored flag of the "general" section; its text names what a trigger does
// and follows the flag whoever changes it.
class ToggleGeneralFlagAction : public QAction
{
    Q_OBJECT

public:
    struct Texts
    {
        QString (*whenOn)();
        QString (*whenOff)();
    };

    ToggleGeneralFlagAction(bool GeneralConfig::*flag, Texts texts, QObject *parent);

    void refresh();

public slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);

private:
    void onTriggered();

    bool GeneralConfig::*m_flag;
    Texts m_texts;
};

// "Hide Main Menu" / "Show Main Menu".
class ToggleMainMenuVisibilityAction : public ToggleGeneralFlagAction
{
    Q_OBJECT

public:
    explicit ToggleMainMenuVisibilityAction(QObject *parent);
};

// "Hide Status Bar" / "Show Status Bar".
class ToggleStatusBarVisibilityAction : public ToggleGeneralFlagAction
{
    Q_OBJECT

public:
    explicit ToggleStatusBarVisibilityAction(QObject *parent);
};

} // namespace global_actions_impl
