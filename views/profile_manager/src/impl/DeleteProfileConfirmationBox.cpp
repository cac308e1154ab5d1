/*
 * Builds a small menu that names the profile and offers Delete and Cancel side by side. Whether
 * Delete can be chosen is decided from the global ApplicationConfig during construction, and
 * choosing it deletes the profile there by name.
 */
#include "impl/DeleteProfileConfirmationBox.h"

#include "impl/Msg.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MAction.h"

#include <QLabel>

namespace profile_manager_impl {

namespace {

// At least one profile, and at least one active profile, must remain. With two profiles of which
// one is active, the active one is refused and the other may go; with both active, either may go.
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
    : MMenu(parent)
    , m_profileName(profileName)
    , m_deleteAction(new MAction(TrCommon::del(), this))
    , m_cancelAction(new QAction(TrCommon::cancel(), this))
{
    setCenterAligned(true);
    // The menu's text rows are plain; the bold name needs a rich text label.
    auto *text = new QLabel(createHtml(), this);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    addWidget(text);
    m_deleteAction->setDestructive(true);
    // Decided once per box; DeleteProfileAction builds a new box for each trigger, so each opening
    // starts from the current profiles.
    m_deleteAction->setEnabled(isDeletionAllowed(profileName));
    // The lambda holds its own copy of the name and does not reach into the box while the profile
    // is being deleted.
    connect(m_deleteAction, &QAction::triggered, this,
            [name = m_profileName] { ApplicationConfig::global()->deleteProfile(name); });
    addActions({m_deleteAction, m_cancelAction}, Qt::Horizontal);
}

QString DeleteProfileConfirmationBox::createHtml() const
{
    // The name may hold "<", ">" and "&": it is escaped before it goes into the markup.
    const QString name = QStringLiteral("<b>") + m_profileName.toHtmlEscaped() + QStringLiteral("</b>");
    // The bold name replaces %1 in the message; the full stop is added here because the text has
    // none.
    return QStringLiteral("<html><body style=\"text-align: center; font-size: 9.5pt;\"><p>")
           + Msg::the_profile_will_be_deleted().arg(name) + QStringLiteral(".</p><p>") + TrCommon::areYouSure()
           + QStringLiteral("</p></body></html>");
}

} // namespace profile_manager_impl
