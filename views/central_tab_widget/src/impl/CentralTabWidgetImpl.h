/*
 * Declares the concrete tab widget behind the CentralTabWidget interface. It offers lookups
 * between profiles and their tab pages, slots that load the tabs from the configuration and save
 * them to it, and slots that exchange a tab's page when a main widget or a welcome widget requests
 * it.
 */
#pragma once

#include "CentralTabWidget.h"

class Network;
class ProfileNameChangedEvent;
class WelcomeWidget;

namespace central_tab_widget_impl {

class CentralTabWidgetImpl : public CentralTabWidget
{
    Q_OBJECT

public:
    CentralTabWidgetImpl(AppContext *appContext, QWidget *parent);
    ~CentralTabWidgetImpl() override;

    AppContext *appContext() const override { return m_appContext; }
    QList<MainWidget *> mainWidgets() const override;
    void setCurrentTabByProfile(Profile *profile) override;
    void setCurrentTabByProfileName(const QString &profileName) override;

    // The lookups deal in plain QWidget because a tab's page can be either a main widget or a
    // welcome widget.
    QWidget *findWidgetByProfile(const Profile *profile) const;
    Profile *findProfileByWidget(QWidget *widget) const;
    QString findProfileNameByWidget(QWidget *widget) const;

public slots:
    void updateFromConfig();
    void saveToConfig();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void onProfileCreated(Profile *profile);
    void onProfileNameChanged(const ProfileNameChangedEvent &event);
    void onMainWidgetRecreateRequested(MainWidget *mainWidget);
    void onReplaceWelcomeWidgetWithMainWidgetRequested(WelcomeWidget *welcomeWidget);
    void onReplaceMainWidgetWithWelcomeWidgetRequested(MainWidget *mainWidget);

private:
    // Null when the profile's database cannot be locked or opened.
    MainWidget *createMainWidget(Profile *profile, Network *network);
    // The page of a profile without a usable local database, and so the counterpart for a null
    // result of createMainWidget(). It needs no Network.
    WelcomeWidget *createWelcomeWidget(Profile *profile);
    void connectMainWidget(MainWidget *mainWidget);
    void removeWidget(QWidget *widget);

    AppContext *m_appContext;
};

} // namespace central_tab_widget_impl
