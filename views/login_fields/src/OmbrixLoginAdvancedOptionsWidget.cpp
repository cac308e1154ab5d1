/*
 * Builds a collapsible section around one clickable label. A click goes from the label to the slot
 * and on to the profile, which opens the options page by its name.
 */
#include "OmbrixLoginAdvancedOptionsWidget.h"

#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "widgets/check/MCheckBoxesGroup.h"
#include "widgets/label/MLabel.h"

#include <QVBoxLayout>

using login_fields_impl::Msg;

// Passed on as a plain string, so the compiler does not notice when the page's name changes.
const char *const OmbrixLoginAdvancedOptionsWidget::ProxyOptionsPageName = "options_dialog_impl::NetworkProxyOptionsPage";

OmbrixLoginAdvancedOptionsWidget::OmbrixLoginAdvancedOptionsWidget(Profile *profile, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_accordion(new MAccordion(Msg::advanced_options(), this))
    , m_openProxySettingsLabel(new MLabel(Msg::proxy_settings(), this))
{
    m_openProxySettingsLabel->setClickable(true);
    m_openProxySettingsLabel->setTextElidingEnabled(true);
    m_openProxySettingsLabel->setCursor(Qt::PointingHandCursor);
    // The accordion controls the label, but the label's place is in this widget's own layout,
    // directly below the accordion.
    m_accordion->setTargetWidget(m_openProxySettingsLabel);
    connect(m_openProxySettingsLabel, &MLabel::clicked, this,
            &OmbrixLoginAdvancedOptionsWidget::onOpenProxySettingsLabelClicked);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_accordion);
    layout->addWidget(m_openProxySettingsLabel);
}

void OmbrixLoginAdvancedOptionsWidget::onOpenProxySettingsLabelClicked()
{
    // Without a profile a click does nothing.
    if (m_profile)
        m_profile->showOptionsWidget(QString::fromLatin1(ProxyOptionsPageName));
}
