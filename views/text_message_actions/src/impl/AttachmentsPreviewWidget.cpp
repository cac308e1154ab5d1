/*
 * Shows what is about to be attached to one message and submits it when the user presses Send. A
 * source enters through popup(), whose factory builds the widget and picks the add method that
 * fits the variant. The preview list holds the content and reports each change; onChanged() then
 * enables sending and shows the widget, or discards it once the list is empty.
 */
#include "impl/AttachmentsPreviewWidget.h"

#include "impl/Msg.h"

#include "AttachmentPreviewListWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "prime/StringUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace text_message_actions_impl {

namespace {

// These sizes go through DpiInfo before use, so that the layout follows the screen's scaling.
constexpr int MarginInDip = 8;
constexpr int MinimumWidthInDip = 64;
constexpr int MinimumHeightInDip = 24;

} // namespace

AttachmentsPreviewWidget::AttachmentsPreviewWidget(const TextMessageActionContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_previewList(new AttachmentPreviewListWidget(context.viewContext(), this))
    , m_sendButton(new MButton(TrCommon::send(), this))
    , m_cancelButton(new MButton(TrCommon::cancel(), this))
{
    setWindowTitle(Msg::filesToAttach());
    // Paints the list in the window's own colour, so that it blends in with the area around the
    // buttons.
    m_previewList->viewport()->setBackgroundRole(QPalette::Window);
    m_previewList->setLayoutMode(AttachmentPreviewListWidget::Flow);
    // Connected before any content is added, because for an image or a text this signal is what
    // enables Send.
    connect(m_previewList, &AttachmentPreviewListWidget::changed, this, [this] { onChanged(); });
    connect(m_sendButton, &MButton::clicked, this, [this] { onSendButtonClicked(); });
    connect(m_cancelButton, &MButton::clicked, this, &QWidget::close);
    // Pasted content is written to its file first; until then there is nothing to send.
    m_sendButton->setEnabled(false);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    const int margin = dpi.dipToLogicalX(MarginInDip);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    // The stretch of 1 gives spare height to the list, while the row of buttons keeps its own.
    layout->addWidget(m_previewList, 1);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(m_sendButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
}

void AttachmentsPreviewWidget::popup(const TextMessageActionContext &context, const AttachmentSource &source)
{
    ToolWidgetOptions options;
    options.setUndockableIfOnDesktop(false);
    // One per profile, whichever message it is for. The signature is spelt out: the
    // compiler's own text of it expands the alias of the source.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
                                "static void text_message_actions_impl::AttachmentsPreviewWidget::popup(const "
                                "text_message_actions_impl::TextMessageActionContext&, const AttachmentSource&)")),
                            context.viewContext()->profile()->profileName());
    // The factory captures copies, so it does not depend on the references passed to this call.
    ToolWidget::popup([context, source] { return createAttachmentsPreviewWidget(context, source); },
                      context.viewContext()->hostForToolWidget(), key, options);
}

AttachmentsPreviewWidget *AttachmentsPreviewWidget::createAttachmentsPreviewWidget(
    const TextMessageActionContext &context, const AttachmentSource &source)
{
    auto *widget = new AttachmentsPreviewWidget(context, context.viewContext()->hostForToolWidget());
    // get_if() gives null for the alternatives the variant does not hold, so one source reaches
    // one add method.
    if (const auto *image = std::get_if<QImage>(&source))
        widget->addImage(*image);
    else if (const auto *text = std::get_if<QString>(&source))
        widget->addText(*text);
    else if (const auto *files = std::get_if<QList<QString>>(&source))
        widget->addFiles(*files);
    return widget;
}

void AttachmentsPreviewWidget::addImage(const QImage &image)
{
    // A null image is dropped, which leaves the list as it was.
    if (!image.isNull())
        m_previewList->addImageAttachment(image);
}

void AttachmentsPreviewWidget::addText(const QString &text)
{
    if (!text.isEmpty())
        m_previewList->addTextAttachment(text);
}

void AttachmentsPreviewWidget::addFiles(const QList<QString> &filePathNames)
{
    if (!filePathNames.isEmpty())
        m_previewList->addFilesToAttach(filePathNames);
    // Files already exist on disk, so Send need not wait for a change signal; it stays disabled if
    // the list is still empty.
    m_sendButton->setEnabled(!m_previewList->isEmpty());
}

void AttachmentsPreviewWidget::onChanged()
{
    // Removing the last preview ends the widget. The deletion is deferred because this runs inside
    // a signal of the list, a child that would otherwise be destroyed in the middle of its own
    // emission.
    if (m_previewList->isEmpty()) {
        deleteLater();
        return;
    }
    m_sendButton->setEnabled(true);
    show();
}

void AttachmentsPreviewWidget::onSendButtonClicked()
{
    // Submitting comes first, while the list still exists. The deletion waits for the event loop,
    // because the click of the Send button, also a child, is still being handled.
    m_previewList->submitAttachments(m_context.textMessageId());
    deleteLater();
}

QSize AttachmentsPreviewWidget::minimumSizeHint() const
{
    // Built anew on each call instead of being stored, so a changed scaling is picked up.
    const DpiInfo dpi(this);
    return dpi.dipToLogical(QSize(MinimumWidthInDip, MinimumHeightInDip));
}

} // namespace text_message_actions_impl
