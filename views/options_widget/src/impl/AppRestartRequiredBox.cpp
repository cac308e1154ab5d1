#include "impl/AppRestartRequiredBox.h"

#include "impl/Msg.h"

#include "application_config/ApplicationConfig.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"
#include "widgets/popup_box/PopupBoxSection.h"

#include <QBoxLayout>

namespace options_widget_impl {

AppRestartRequiredBox::AppRestartRequiredBox(QWidget *parent)
    : PopupBox(parent)
    , m_gotItButton(new MButton(this))
{
    setCenterAligned(true);
    auto *section = new PopupBoxSection(this);
    auto *text = new MLabel(Msg::application_restart_is_required_to_take_effect(), section);
    text->setWordWrapEnabled(true);
    auto *gotIt = new MAction(TrCommon::gotIt(), this);
    connect(gotIt, &QAction::triggered, this, &QObject::deleteLater);
    m_gotItButton->setStyle(MButtonStyleBase::global());
    m_gotItButton->setAction(gotIt, true);

    const DpiInfo dpi(this);
    auto *sectionLayout = new QVBoxLayout(section);
    sectionLayout->setContentsMargins(dpi.dipToLogicalMargins(16));
    sectionLayout->addWidget(text);
    sectionLayout->addWidget(m_gotItButton, 0, Qt::AlignHCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section);
}

AppRestartRequiredBox::~AppRestartRequiredBox()
{
    if (ApplicationConfig *config = ApplicationConfig::global())
        config->setAppRestartRequired(false);
}

} // namespace options_widget_impl
