#pragma once

#include "config_sections/ViewMode.h"
#include "widgets/window/WidgetUiPrefsKeeper.h"

class ConfigUpdatedEvent;

// The main window's geometry and state, kept per view mode in the common UI preferences
// ("MainWindow_Single", "MainWindow_Split", "MainWindow_Mobile"). A change of the view
// mode saves the old mode's geometry and restores the new one's.
class MainWindowUiPrefsKeeper : public WidgetUiPrefsKeeper
{
    Q_OBJECT

public:
    explicit MainWindowUiPrefsKeeper(QWidget *window);

    // From the stored view mode.
    static QString formUiPrefsSubKey();
    static QSize formDefaultSizeInDip();
    static QSize formMinimumSizeInDip();

    static QString uiPrefsSubKey(ViewMode viewMode);
    // Invalid (-1 by -1) for a mode outside the table: the window's own hints apply.
    static QSize defaultSizeInDip(ViewMode viewMode);
    static QSize minimumSizeInDip(ViewMode viewMode);

public slots:
    void onConfigUpdated(const ConfigUpdatedEvent &event);
};
