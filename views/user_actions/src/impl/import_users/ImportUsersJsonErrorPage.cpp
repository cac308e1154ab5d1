/*
 * Wizard page shown when the JSON file could not be read. It displays the error text, and Back
 * puts a newly created start page in its place, so the user can begin again with a corrected file.
 */
#include "impl/import_users/ImportUsersJsonErrorPage.h"

#include "impl/import_users/ImportUsersStartPage.h"
#include "impl/import_users/ImportUsersWizard.h"

#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace {

constexpr int SpacingInDip = 16;
constexpr int GapInDip = 10;

} // namespace

ImportUsersJsonErrorPage::ImportUsersJsonErrorPage(const QString &errorText, ImportUsersWizard *wizard)
    : QWidget(wizard)
    , m_label(new QLabel(this))
    , m_backButton(new MButton(QStringLiteral("Back"), this))
{
    setWindowTitle(QStringLiteral("JSON-file Read Error"));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::RichText);
    // The error text may quote parts of the file, and the label renders rich text, so it is
    // escaped before the paragraph markup is added around it.
    m_label->setText(QStringLiteral("The following error occurred while reading the JSON-file: %1Please correct the error to continue.")
                         .arg(QStringLiteral("<p><b>") + errorText.toHtmlEscaped() + QStringLiteral("</b></p>")));
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(SpacingInDip));
    const int margin = dpi.dipToLogicalX(SpacingInDip);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_label);
    layout->addSpacing(dpi.dipToLogicalY(GapInDip));
    layout->addWidget(m_backButton, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // The lambda captures only the wizard, so it does not rely on this page while the page is
    // being replaced.
    connect(m_backButton, &MButton::clicked, wizard, [wizard] { wizard->setCurrentPage(new ImportUsersStartPage(wizard)); });
}

} // namespace user_actions_impl
