/*
 * Asks the server to send a test e-mail to a typed address and shows the outcome. The send button
 * follows the validity of the recipient field. A click clears the former result and sends the
 * request; an error text in the response appears in red under the button, and an empty one leads
 * to a toast. The form sends no SMTP options, only the recipient, so the server works with the
 * options it has.
 */
#include "impl/smtp_server_options/TestSmtpServerForm.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"

#include "EmailAddressField.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "prime/StringUtil.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/toast/Toast.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int LeftMarginInDip = 15;
constexpr int TopMarginInDip = 10;
constexpr int RightMarginInDip = 15;
constexpr int BottomMarginInDip = 15;
constexpr int GapInDip = 10;
constexpr int SendGapInDip = 18;

} // namespace

TestSmtpServerForm::TestSmtpServerForm(ViewContext *viewContext) : m_viewContext(viewContext)
{
    setWindowTitle(Msg::smtpServerTestForm());
    // The controls have to be created first, since the other two steps use their pointers.
    createControls();
    connectControls();
    layoutControls();
}

// The caller only helps to choose the kind of window and may be null; it is not passed on to the
// form.
void TestSmtpServerForm::popup(ViewContext *viewContext, QWidget *caller)
{
    // Worked out once, at the first call. The signature is a plain string, so renaming the class
    // or namespace does not change it by itself.
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void admin_actions_impl::TestSmtpServerForm::popup(ViewContext*, QWidget*)"));
    ToolWidgetOptions options = toolWidgetOptions();
    QWidget *mainWidget = viewContext->mainWidget();
    // A caller in a window other than the main one is itself standing apart, so the test form is
    // asked to open in a tool window too. Without a caller or main widget the default options
    // stay.
    if (caller && mainWidget && caller->window() != mainWidget->window())
        options.setInToolWindowIfOnDesktop(true);
    ToolWidget::popup([viewContext] { return new TestSmtpServerForm(viewContext); }, viewContext->hostForToolWidget(),
                      toolWidgetKey(name, viewContext), options);
}

void TestSmtpServerForm::createControls()
{
    m_explanation = new QLabel(Msg::smtpServerTestExplanation(), this);
    // Keeps QLabel from guessing the format and treating characters of the text as markup.
    m_explanation->setTextFormat(Qt::PlainText);
    m_explanation->setWordWrap(true);
    m_recipientField = new EmailAddressField(this);
    m_recipientField->setObjectName(QStringLiteral("recipientField"));
    m_recipientField->setLabelText(Msg::sendTestEmailTo());
    m_sendButton = new MButton(Msg::send(), this);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    // The button can be reached with Tab, but a mouse click does not take the focus away from the
    // recipient field.
    m_sendButton->setFocusPolicy(Qt::TabFocus);
    m_resultLabel = new MLabel(this);
    m_resultLabel->setObjectName(QStringLiteral("resultLabel"));
    m_resultLabel->setTextContrastLevel(1);
}

void TestSmtpServerForm::connectControls()
{
    const auto adjust = [this] { m_sendButton->setEnabled(m_recipientField->isTextValid()); };
    connect(m_recipientField, &MTextField::textChanged, this, adjust);
    // No textChanged has been sent yet, so the first state of the button has to be set by a direct
    // call.
    adjust();
    connect(m_sendButton, &MButton::clicked, this, &TestSmtpServerForm::sendTestSmtpServerRequest);
}

void TestSmtpServerForm::layoutControls()
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(
        dpi.dipToLogicalMargins(LeftMarginInDip, TopMarginInDip, RightMarginInDip, BottomMarginInDip));
    layout->setSpacing(0);
    layout->addWidget(m_explanation);
    layout->addSpacing(dpi.dipToLogicalY(GapInDip));
    layout->addWidget(m_recipientField);
    layout->addSpacing(dpi.dipToLogicalY(SendGapInDip));
    layout->addWidget(m_sendButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_resultLabel, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

void TestSmtpServerForm::sendTestSmtpServerRequest()
{
    // Removes the former error, so that it is not taken for the result of the new attempt while
    // the response is pending.
    m_resultLabel->clear();
    // Spaces around the address are dropped. Passing this ties the request to the form, and the
    // response handler below is disconnected when the form is destroyed.
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SendTestEmailRequest(csp::Request::nextRequestId(), m_recipientField->text().trimmed()), this);
    if (watcher)
        connect(watcher, &RequestWatcher::response, this, &TestSmtpServerForm::onTestSmtpServerResponse);
}

void TestSmtpServerForm::onTestSmtpServerResponse(const csp::Response &response)
{
    // Must come before the static_cast below, which would otherwise read another response type as
    // a SendTestEmailResponse.
    if (response.type() != csp::NetworkMessageType::SendTestEmailResponse) {
        qCritical().noquote() << "Wrong response.type():" << response.type().name();
        return;
    }
    const QString errorText = static_cast<const csp::SendTestEmailResponse &>(response).errorText();
    // An empty text means success; there is no separate flag for it here.
    if (!errorText.isEmpty()) {
        // MLabel shows plain text: the server's words appear as written.
        m_resultLabel->setTextColor(MPalette::instance(this)->red());
        m_resultLabel->setText(errorText);
        return;
    }
    // The label was cleared on sending, but with two requests under way the response to the first
    // may have written an error since.
    m_resultLabel->clear();
    Toast::popup(Msg::testEmailSent(), this, ToastDurationMs);
}

} // namespace admin_actions_impl
