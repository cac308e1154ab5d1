#pragma once

#include "widgets/tab/TabWidgetBase.h"

#include <QList>

class AppContext;
class MainWidget;
class Profile;

// The body of the main window: one tab per active profile, in the stored order, each a
// main widget or, while the profile has no usable local database, a welcome widget.
class CentralTabWidget : public TabWidgetBase
{
    Q_OBJECT

public:
    static CentralTabWidget *createImpl(AppContext *appContext, QWidget *parent);

    virtual AppContext *appContext() const = 0;
    // In tab order; welcome widgets are skipped.
    virtual QList<MainWidget *> mainWidgets() const = 0;
    virtual void setCurrentTabByProfile(Profile *profile) = 0;
    virtual void setCurrentTabByProfileName(const QString &profileName) = 0;

signals:
    void mainWidgetCreated(MainWidget *mainWidget);

protected:
    explicit CentralTabWidget(QWidget *parent);
};
