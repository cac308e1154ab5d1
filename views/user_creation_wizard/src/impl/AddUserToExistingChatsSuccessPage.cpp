/*
 * Turns the room ids it is given into display names through the local model and shows them in one
 * sentence with the user's name. It sends nothing itself, and its button is connected straight to
 * the wizard's end.
 */
#include "impl/AddUserToExistingChatsSuccessPage.h"

#include "impl/Msg.h"
#include "impl/UserCreationWizardImpl.h"

#include "Model.h"
#include "ViewContext.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"

#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace user_creation_wizard_impl {

AddUserToExistingChatsSuccessPage::AddUserToExistingChatsSuccessPage(const QList<qint64> &roomIds,
                                                                     UserCreationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_label(new QLabel(this))
    , m_okButton(new MButton(TrCommon::ok(), this))
{
    QStringList names;
    for (const qint64 roomId : roomIds)
        names.append(viewContext()->model()->roomDisplayName(roomId));
    // Names come from users: the label shows them as plain text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    // Both values go into one arg call, which replaces the markers in a single pass. With two
    // chained calls, a user name containing "%2" would have the room names inserted into it.
    m_label->setText(Msg::userAddedToExistingChats().arg(wizard->userName(), names.join(QStringLiteral(", "))));
    auto *layout = new FormLayout(this);
    layout->addWidget(m_label);
    layout->addButtonBar(m_okButton);
    layout->addStretch(1);
    connect(m_okButton, &MButton::clicked, wizard, &UserCreationWizardImpl::end);
    // Focus is set from the event loop, after the constructor has returned and the caller has had
    // the chance to install the page. The button is also the timer's context, so the call is
    // dropped if it is destroyed first.
    QTimer::singleShot(0, m_okButton, [button = m_okButton] { button->setFocus(); });
}

QString AddUserToExistingChatsSuccessPage::title() const
{
    return Msg::chatsCreatedSuccessfully().arg(wizard()->userName());
}

} // namespace user_creation_wizard_impl
