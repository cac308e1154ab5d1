/*
 * Tells how many users were read and sends them when Import is clicked. The list given to the
 * constructor stays in the page until a response arrives: success shows a toast and ends the whole
 * wizard, an error gives the Import button back. Back replaces this page with a new start page.
 */
#include "impl/import_users/ImportUsersSendingPage.h"

#include "impl/Msg.h"
#include "impl/import_users/ImportUsersStartPage.h"
#include "impl/import_users/ImportUsersWizard.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "user/import_users/ImportUsersRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/toast/Toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int SpacingInDip = 16;
constexpr int ToastDurationMs = 2000;

} // namespace

ImportUsersSendingPage::ImportUsersSendingPage(const QList<UserToImport> &usersToImport, ImportUsersWizard *wizard)
    : QWidget(wizard)
    , m_wizard(wizard)
    , m_usersToImport(usersToImport)
    , m_label(new QLabel(this))
    , m_backButton(new MButton(QStringLiteral("Back"), this))
    , m_importButton(new MButton(QStringLiteral("Import"), this))
{
    setWindowTitle(QStringLiteral("Users Are Ready to Import"));
    m_label->setWordWrap(true);
    // Keeps QLabel from interpreting the text as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(Msg::usersReadyToImport().arg(usersToImport.size()));
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(SpacingInDip));
    const int margin = dpi.dipToLogicalX(SpacingInDip);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_label);
    auto *row = new QHBoxLayout;
    row->addWidget(m_backButton, 0, Qt::AlignLeft);
    row->addStretch(1);
    row->addWidget(m_importButton, 0, Qt::AlignRight);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(m_backButton, &MButton::clicked, this, &ImportUsersSendingPage::onBackButtonClicked);
    connect(m_importButton, &MButton::clicked, this, &ImportUsersSendingPage::onImportButtonClicked);
}

void ImportUsersSendingPage::onBackButtonClicked()
{
    // The new start page fills its field from the path kept in the wizard, so the choice is not
    // lost.
    m_wizard->setCurrentPage(new ImportUsersStartPage(m_wizard));
}

void ImportUsersSendingPage::onImportButtonClicked()
{
    Network *network = m_wizard->viewContext()->network();
    // While logged in, the button is disabled until the response, so a second click cannot send
    // the same users twice. Without a login it stays enabled for another try.
    m_importButton->setEnabled(!network->isLoggedIn());
    RequestWatcher *watcher = network->sendUserTriggeredRequest(
        csp::ImportUsersRequest(csp::Request::nextRequestId(), m_usersToImport), this);
    connect(watcher, &RequestWatcher::response, this, &ImportUsersSendingPage::onResponse);
}

void ImportUsersSendingPage::onResponse(const csp::Response &response)
{
    // The page and its list stay, so the next click sends the same users under a new request id.
    if (response.error().hasError()) {
        m_importButton->setEnabled(true);
        return;
    }
    Toast::popup(Msg::userImportCompleted(), m_wizard->viewContext()->mainWidget(), ToastDurationMs);
    // Deferred because this slot runs in a child of the wizard; an immediate delete would destroy
    // this page inside its own method.
    m_wizard->deleteLater();
}

} // namespace user_actions_impl
