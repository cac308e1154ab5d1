/*
 * Gives the wizard's pages a shared label, column layout, request sending and answer check. A
 * request uses the server and proxy that the wizard holds at that moment, so a page stores its
 * input there first. The answer returns through the overlay's signal, and isExpectedResponse tells
 * the page whether it may cast it.
 */
#include "impl/WizardPage.h"

#include "LoginlessRequestOverlay.h"
#include "core/Response.h"
#include "dpi/DpiInfo.h"
#include "impl/ButtonBar.h"
#include "impl/ErrorMessageOverlay.h"
#include "impl/UserSelfRegistrationWizardImpl.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace user_self_registration_wizard_impl {

WizardPage::WizardPage(UserSelfRegistrationWizardImpl *wizard) : QWidget(wizard), m_wizard(wizard) {}

QLabel *WizardPage::createLabel(const QString &richText)
{
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setText(richText);
    return label;
}

// Call it once per page, since a widget takes a single layout.
void WizardPage::layOut(QLabel *label, const QList<QWidget *> &fields, ButtonBar *buttonBar)
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(12, 12, 12, 12)));
    layout->setSpacing(dpi.dipToLogicalY(8));
    layout->addWidget(label);
    layout->addSpacing(dpi.dipToLogicalY(4));
    for (QWidget *field : fields)
        layout->addWidget(field);
    layout->addSpacing(dpi.dipToLogicalY(16));
    layout->addWidget(buttonBar);
    layout->addStretch(1);
}

LoginlessRequestOverlay *WizardPage::sendLoginlessRequest(const client_server_protocol::Request &request)
{
    return new LoginlessRequestOverlay(request, m_wizard->m_serverHostPort, m_wizard->proxySettings(), this);
}

bool WizardPage::isExpectedResponse(const client_server_protocol::Response &response, short expectedType,
                                    const char *wrongTypeLogText)
{
    // The type is tested before the error, so an answer of another type is logged without a
    // message even if it carries an error.
    if (short(response.type().value()) != expectedType) {
        qCritical().noquote() << wrongTypeLogText << response.type().value();
        return false;
    }
    if (response.error().hasError()) {
        // The overlay belongs to this page and deletes itself after OK.
        new ErrorMessageOverlay(ErrorMessageOverlay::fromPlainText(response.error().errorText()), this);
        return false;
    }
    return true;
}

} // namespace user_self_registration_wizard_impl
