/*
 * Joins the message and the error text into one label and ends the wizard on "OK". The constructor
 * is protected, so concrete error pages derive from this class and supply the title and the
 * message.
 */
#include "impl/ErrorPage.h"

#include "impl/UserCreationWizardImpl.h"

#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"

#include <QLabel>
#include <QTimer>

namespace user_creation_wizard_impl {

ErrorPage::ErrorPage(const QString &title, const QString &message, const QString &errorText,
                     UserCreationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_title(title)
    , m_label(new QLabel(message + QStringLiteral(": ") + errorText, this))
    , m_okButton(new MButton(TrCommon::ok(), this))
{
    // Markup characters in the error text are shown as they are instead of being rendered.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    auto *layout = new FormLayout(this);
    layout->addWidget(m_label);
    layout->addButtonBar(m_okButton);
    layout->addStretch(1);
    connect(m_okButton, &MButton::clicked, wizard, &UserCreationWizardImpl::end);
    // The focus is set from the event loop, after the page has been put into the wizard. With the
    // button as context, the call is dropped if the button is deleted first.
    QTimer::singleShot(0, m_okButton, [button = m_okButton] { button->setFocus(); });
}

} // namespace user_creation_wizard_impl
