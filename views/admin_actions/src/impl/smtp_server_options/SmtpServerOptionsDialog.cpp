/*
 * Loads, edits and stores the server's SMTP options. Options from a response or a change event go
 * into m_currentOptions and from there through loadFromCurrent into the form, which also resets
 * the button bar, the unsaved changes guard and the test link. An edit turns Apply and the guard
 * on and the test link off. Saving collects the form into a fresh record and sends it; the
 * response decides whether edits remain open, and whether the dialog closes if the guard asked for
 * the save.
 */
#include "impl/smtp_server_options/SmtpServerOptionsDialog.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/OptionsButtonBar.h"
#include "impl/smtp_server_options/SmtpServerOptionsForm.h"
#include "impl/smtp_server_options/TestSmtpServerForm.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsChangedEvent.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsResponse.h"
#include "widgets/label/MLabel.h"
#include "widgets/toast/Toast.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include <QVBoxLayout>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int SideMarginInDip = 5;
constexpr int BottomMarginInDip = 15;
constexpr int GapInDip = 5;

} // namespace

SmtpServerOptionsDialog::SmtpServerOptionsDialog(ViewContext *viewContext)
    : m_viewContext(viewContext)
    , m_form(new SmtpServerOptionsForm(this))
    , m_buttonBar(new OptionsButtonBar(this))
    , m_testLink(new MLabel(Msg::testSmtpServer(), this))
    , m_guard(new UnsavedChangesGuard(this))
{
    setWindowTitle(Msg::smtpServerSettings());
    m_testLink->setObjectName(QStringLiteral("testLink"));
    m_testLink->setClickable(true);
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(SideMarginInDip, SideMarginInDip, SideMarginInDip,
                                                       BottomMarginInDip));
    layout->setSpacing(0);
    layout->addWidget(m_form);
    layout->addSpacing(dpi.dipToLogicalY(GapInDip));
    layout->addWidget(m_buttonBar, 0, Qt::AlignHCenter);
    layout->addWidget(m_testLink, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // The connections come first, so the form's changed signal may already arrive during the first
    // load; loadFromCurrent resets its effects. The defaults are shown until the server answers.
    connectControls();
    loadFromCurrent();
    loadFromServer();
}

void SmtpServerOptionsDialog::popup(ViewContext *viewContext)
{
    popupToolWidget(QStringLiteral("SmtpServerOptionsDialog"), viewContext,
                    [viewContext] { return new SmtpServerOptionsDialog(viewContext); });
}

void SmtpServerOptionsDialog::connectControls()
{
    // Runs for edits and also for changes that loading makes to the controls.
    connect(m_form, &SmtpServerOptionsForm::changed, this, [this] {
        onServerSslOptionsFormChanged();
        m_guard->setUnsavedChangesBoxRequired(true);
    });
    // Revert asks the server again instead of reusing m_currentOptions. The edits stay visible
    // until a successful response arrives, and a refusal leaves them in place.
    connect(m_buttonBar, &OptionsButtonBar::revertRequested, this, [this] { loadFromServer(); });
    connect(m_buttonBar, &OptionsButtonBar::applyRequested, this, [this] { saveOnServer(); });
    connect(m_testLink, &MLabel::clicked, this, [this] { showSmtpServerTestingForm(); });
    connect(m_viewContext->network(), &Network::networkMessage, this,
            [this](const csp::NetworkMessage &message) { onNetworkMessage(message); });
    connect(m_guard, &UnsavedChangesGuard::saveRequested, this, [this] {
        // Has to be set before saveOnServer, which clears it again if no request could be watched.
        // In the reverse order the flag would stay set, and a later plain Apply would close the
        // dialog.
        m_closeAfterSave = true;
        saveOnServer();
    });
}

void SmtpServerOptionsDialog::loadFromCurrent()
{
    // The form has to be filled first: filling it can emit changed, which enables the button bar
    // and sets the guard. The lines below then return both to the unedited state.
    m_form->loadFrom(m_currentOptions);
    m_buttonBar->setEnabled(false);
    m_guard->setUnsavedChangesBoxRequired(false);
    // A test uses the options stored on the server, so the link depends on m_currentOptions and
    // not on what is typed in the form.
    m_testLink->setEnabled(m_currentOptions.isValidForEmailing());
}

void SmtpServerOptionsDialog::loadFromServer()
{
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SmtpServerOptionsRequest(csp::Request::nextRequestId()), this);
    if (watcher)
        connect(watcher, &RequestWatcher::response, this,
                [this](const csp::Response &response) { onSmtpServerOptionsResponse(response); });
}

void SmtpServerOptionsDialog::onSmtpServerOptionsResponse(const csp::Response &response)
{
    // A refusal carries no options: the last known ones stay, so that a later Apply
    // cannot overwrite the server's options with an empty record.
    if (response.type() != csp::NetworkMessageType::SmtpServerOptionsResponse || response.error().hasError())
        return;
    m_currentOptions = static_cast<const csp::SmtpServerOptionsResponse &>(response).smtpServerOptions();
    loadFromCurrent();
}

void SmtpServerOptionsDialog::onNetworkMessage(const csp::NetworkMessage &message)
{
    if (message.type() != csp::NetworkMessageType::SmtpServerOptionsChangedEvent)
        return;
    // Options changed on the server replace the form's content at once, including edits that have
    // not been applied.
    m_currentOptions = static_cast<const csp::SmtpServerOptionsChangedEvent &>(message).smtpServerOptions();
    loadFromCurrent();
}

void SmtpServerOptionsDialog::saveOnServer()
{
    // A separate record is filled so that m_currentOptions keeps the last options received, even
    // if the server refuses the new ones.
    SmtpServerOptions options;
    m_form->saveTo(options);
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetSmtpServerOptionsRequest(csp::Request::nextRequestId(), options), this);
    if (watcher)
        connect(watcher, &RequestWatcher::response, this,
                [this](const csp::Response &response) { onSetSmtpServerOptionsResponse(response); });
    else
        m_closeAfterSave = false;
}

// Ends a save. On refusal the form keeps the edits and the guard stays set, so closing still asks.
void SmtpServerOptionsDialog::onSetSmtpServerOptionsResponse(const csp::Response &response)
{
    const bool refused = response.error().hasError();
    // Apply and the test link are set to opposite states: a refusal leaves Apply ready for another
    // try and testing off, success does the reverse.
    m_buttonBar->setEnabled(refused);
    m_testLink->setEnabled(!refused);
    if (refused) {
        // The wish to close belongs to this one attempt; a later successful Apply must not close
        // the dialog because of it.
        m_closeAfterSave = false;
        return;
    }
    // Saved: closing no longer asks.
    m_guard->setUnsavedChangesBoxRequired(false);
    // When the dialog is about to close, the toast is attached to the tool widget host, because a
    // toast on the dialog would go away with it.
    Toast::popup(TrCommon::savedOnServer(), m_closeAfterSave ? m_viewContext->hostForToolWidget() : this,
                 ToastDurationMs);
    // Deletion is deferred to the event loop, since this code still runs inside a signal handler
    // of the dialog.
    if (m_closeAfterSave)
        deleteLater();
}

void SmtpServerOptionsDialog::onServerSslOptionsFormChanged()
{
    // Until the edits are saved, the form and the server's options may differ, so a test would not
    // try out what is shown.
    m_buttonBar->setEnabled(true);
    m_testLink->setEnabled(false);
}

void SmtpServerOptionsDialog::showSmtpServerTestingForm()
{
    // A click has no effect while the link is disabled, that is, during unsaved edits or with
    // options not valid for e-mailing.
    if (m_testLink->isEnabled())
        TestSmtpServerForm::popup(m_viewContext, this);
}

} // namespace admin_actions_impl
