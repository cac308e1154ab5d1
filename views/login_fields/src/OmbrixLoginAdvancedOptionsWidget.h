#pragma once

#include <QWidget>

class MAccordion;
class MLabel;
class Profile;

// "Advanced Options" of login forms: collapsed at first; expanded it shows a link that
// opens the profile's proxy settings in the options dialog.
class OmbrixLoginAdvancedOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    // The options page the link opens.
    static const char *const ProxyOptionsPageName;

    OmbrixLoginAdvancedOptionsWidget(Profile *profile, QWidget *parent);

    MAccordion *accordion() const { return m_accordion; }
    MLabel *openProxySettingsLabel() const { return m_openProxySettingsLabel; }

public slots:
    void onOpenProxySettingsLabelClicked();

private:
    Profile *m_profile;
    MAccordion *m_accordion;
    MLabel *m_openProxySettingsLabel;
};
