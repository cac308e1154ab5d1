/*
 * Shows a small window with one text field and one button, and asks the server to rename an
 * attachment. popup() hands ToolWidget a key and a way to build the dialog; the constructor then
 * fills the field from the local engine. From there adjust() decides whether the button is enabled
 * whenever the text, the login state or the permission changes. The click handler sends at most
 * one request and closes the window without waiting for the answer.
 */
#include "impl/RenameAttachmentDialog.h"

#include "impl/Msg.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "attachment/update/RenameAttachmentRequest.h"
#include "core/Request.h"
#include "input_validators/FileNameInputValidator.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "prime/StringUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace attachment_actions_impl {

namespace {

constexpr int MaxFileNameLength = 255;

} // namespace

RenameAttachmentDialog::RenameAttachmentDialog(qint64 attachmentId, ViewContext *viewContext)
    : QWidget(nullptr)
    , m_attachmentId(attachmentId)
    , m_viewContext(viewContext)
    , m_nameField(new MTextField(this))
    , m_renameButton(new MButton(this))
{
    setWindowTitle(titleText());
    m_nameField->setLabelText(Msg::fileNameLabel());
    m_renameButton->setText(Msg::rename());
    m_nameField->setInputValidator(new FileNameInputValidator());
    m_nameField->setFocusLater();
    setAttribute(Qt::WA_DeleteOnClose);

    const QString name =
        viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId).fileName().trimmed();
    const int lastDot = name.lastIndexOf(u'.');
    m_nameField->setMaxLength(MaxFileNameLength);
    m_nameField->setText(name);
    // Selects the part before the last dot, so typing replaces the name and keeps the extension.
    // "report.final.pdf" has its last dot at index 12, so 12 characters are selected; "README" has
    // none and is selected whole; ".bashrc" gives length 0.
    m_nameField->setSelection(0, lastDot < 0 ? name.size() : lastDot);

    auto *layout = new FormLayout(this);
    layout->addWidget(m_nameField);
    layout->addButtonBar(m_renameButton);
    layout->addStretch();

    connect(viewContext->network(), &Network::loginStatusChanged, this, &RenameAttachmentDialog::adjust);
    connect(m_nameField, &MTextField::textChanged, this, &RenameAttachmentDialog::adjust);
    // Return goes through the button's click, so a disabled button blocks the key as well.
    connect(m_nameField, &MTextField::returnPressed, m_renameButton, &MButton::click);
    connect(m_renameButton, &MButton::clicked, this, &RenameAttachmentDialog::onOkButtonClicked);
    auto *watcher = new RenameOrDeleteAttachmentPermissionWatcher(attachmentId, viewContext->model()->myUserId(),
                                                                  viewContext->model()->engine(), this);
    connect(watcher, &PermissionWatcher::changed, this, &RenameAttachmentDialog::adjust);
    adjust();
    // Disabled until the name is first changed.
    m_renameButton->setEnabled(false);
}

void RenameAttachmentDialog::popup(qint64 attachmentId, ViewContext *viewContext)
{
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName(), attachmentId);
    // Passes a factory instead of a finished dialog, so ToolWidget decides whether a new one is
    // built for this key.
    ToolWidget::popup([attachmentId, viewContext] { return new RenameAttachmentDialog(attachmentId, viewContext); },
                      viewContext->hostForToolWidget(), key);
}

QString RenameAttachmentDialog::titleText()
{
    return Msg::renameAttachment();
}

void RenameAttachmentDialog::adjust()
{
    // A throwaway watcher, read once for the present answer. The one made in the constructor
    // serves only as the signal to evaluate again.
    const RenameOrDeleteAttachmentPermissionWatcher watcher(m_attachmentId, m_viewContext->model()->myUserId(),
                                                            m_viewContext->model()->engine(), nullptr);
    m_renameButton->setEnabled(m_nameField->isTextValid() && m_viewContext->network()->isLoggedIn()
                               && watcher.permission().isGranted());
}

void RenameAttachmentDialog::onOkButtonClicked()
{
    // Looked up again instead of being kept from construction, because the name may have changed
    // while the window was open.
    const Attachment attachment =
        m_viewContext->model()->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    const QString name = m_nameField->text().trimmed();
    // The trimmed text is what gets compared and sent. An empty or unchanged name sends nothing,
    // but the window still closes.
    if (!name.isEmpty() && name != attachment.fileName()) {
        // The view context follows the request: the dialog is gone before the answer.
        m_viewContext->network()->sendUserTriggeredRequest(
            client_server_protocol::RenameAttachmentRequest(client_server_protocol::Request::nextRequestId(),
                                                            m_attachmentId, name),
            m_viewContext);
    }
    close();
}

} // namespace attachment_actions_impl
