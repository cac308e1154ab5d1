#include "impl/DeleteProfileConfirmationBox.h"

#include "impl/Msg.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/popup_box/PopupBoxSection.h"

#include <QBoxLayout>
#include <QLabel>

namespace profile_manager_impl {

namespace {

bool isDeletionAllowed(const QString &profileName)
{
    const ApplicationConfig *config = ApplicationConfig::global();
    if (config->profiles().size() < 2)
        return false;
    const Profile *profile = config->findProfile(profileName);
    return !(profile && profile->isActive() && config->profiles().activeProfiles().size() < 2);
}

} // namespace

DeleteProfileConfirmationBox::DeleteProfileConfirmationBox(const QString &profileName, QWidget *parent)
    : PopupBox(parent)
    , m_profileName(profileName)
    , m_text(new QLabel(this))
    , m_cancelButton(new MButton(TrCommon::cancel(), this))
    , m_deleteButton(new MButton(TrCommon::del(), this))
{
    setCenterAligned(true);
    auto *section = new PopupBoxSection(this);
    m_text->setParent(section);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setText(createHtml());
    m_cancelButton->setStyle(MButtonStyleBase::global());
    m_deleteButton->setStyle(MButtonStyleBase::global());
    m_deleteButton->setEnabled(isDeletionAllowed(profileName));
    connect(m_cancelButton, &QAbstractButton::clicked, this, &QObject::deleteLater);
    connect(m_deleteButton, &QAbstractButton::clicked, this, &DeleteProfileConfirmationBox::onDeleteClicked);

    const DpiInfo dpi(this);
    auto *sectionLayout = new QVBoxLayout(section);
    sectionLayout->setContentsMargins(dpi.dipToLogicalMargins(16));
    sectionLayout->addWidget(m_text);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_deleteButton);
    sectionLayout->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section);
}

QString DeleteProfileConfirmationBox::createHtml() const
{
    // The name may hold "<", ">" and "&": it is escaped before it goes into the markup.
    const QString name = QStringLiteral("<b>") + m_profileName.toHtmlEscaped() + QStringLiteral("</b>");
    return QStringLiteral("<html><body style=\"text-align: center; font-size: 9.5pt;\"><p>")
           + Msg::the_profile_will_be_deleted().arg(name) + QStringLiteral(".</p><p>") + TrCommon::areYouSure()
           + QStringLiteral("</p></body></html>");
}

void DeleteProfileConfirmationBox::onDeleteClicked()
{
    hide();
    deleteLater();
    ApplicationConfig::global()->deleteProfile(m_profileName);
}

} // namespace profile_manager_impl
