/*
 * Runs the message composer of one room or thread: text, attachments, reply quote, message choices
 * and voice recording. The widgets themselves hold the content; currentState() reads them into a
 * snapshot and applyState() writes one back. A snapshot goes to the state storage when the
 * composer is destroyed, and to the outbox when a message is sent, which may hand it back later.
 * The id of the edited message, -1 for none, decides whether sending creates or updates a message
 * and whether returned messages have to wait. Code that changes this id also has to keep the
 * accent on the edited message in step.
 */
#include "impl/TextMessageEditorViewImpl.h"

#include "AttachmentEngine.h"
#include "AttachmentPreviewListWidget.h"
#include "AttachmentPreviewWidget.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "EntityAccents.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEditor.h"
#include "TextMessageEngine.h"
#include "TextMessageUtil.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "image/PainterUtil.h"
#include "impl/CancelEditingConfirmationBox.h"
#include "impl/CancelableQuoteWidget.h"
#include "impl/Msg.h"
#include "impl/RecordVoiceMessageAction.h"
#include "impl/SendTextMessageButton.h"
#include "impl/TextCompleterImpl.h"
#include "impl/TextMessageEditorSpellCheckerImpl.h"
#include "impl/TextMessageEditorStateStorage.h"
#include "impl/TextMessageEditorViewConfigImpl.h"
#include "impl/TextMessageOutbox.h"
#include "impl/ToolBar.h"
#include "impl/TypingRecognizer.h"
#include "impl/VoiceRecordingBar.h"
#include "palette/MPalette.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"
#include "widgets/splitter/SplitterWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

using namespace client_server_protocol;

namespace text_message_editor_view_impl {

// Builds the widgets, connects them, and only then loads the draft, so the handlers already react
// while the draft is filled in. The controls and the waiting label are adjusted last because they
// depend on what loadState() has restored.
TextMessageEditorViewImpl::TextMessageEditorViewImpl(qint64 roomId, qint64 parentTextMessageId,
                                                     ViewContext *viewContext, QWidget *parent)
    : TextMessageEditorView(parent)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_viewContext(viewContext)
    , m_toolBar(new ToolBar(this, this))
    , m_attachmentList(new AttachmentPreviewListWidget(viewContext, this))
    , m_quoteWidget(new CancelableQuoteWidget(viewContext, this))
    , m_editor(TextMessageEditor::createInstance(
          new TextMessageEditorViewConfigImpl(roomId, parentTextMessageId, viewContext, this), this))
    , m_sendButton(new SendTextMessageButton(this))
    , m_cancelEditingButton(new MButton(Glyphs::windowClose(), this))
    , m_waitingLabel(new MLabel(this))
    , m_outbox(TextMessageOutbox::of(viewContext, roomId, parentTextMessageId))
{
    m_toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    Engine *engine = viewContext->model()->engine();
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    // Only a public room gets a completer. In other rooms m_completer is not set here, and neither
    // is it if the room is unknown to the engine.
    if (!room.isNull() && room.roomType() == RoomType::Public) {
        m_completer = new TextCompleterImpl(roomId, viewContext, this, this);
        m_editor->setTextCompleter(m_completer);
    }
    m_editor->setSpellChecker(new TextMessageEditorSpellCheckerImpl(viewContext->profile(), this));

    QString placeholder = Msg::write_a_message() + QChar(0x2026);
    if (parentTextMessageId != -1)
        placeholder = Msg::discussion() + QStringLiteral(" - ") + placeholder;
    m_editor->setPlaceholderText(placeholder);

    m_sendButton->setEnabled(false);
    m_cancelEditingButton->setFocusPolicy(Qt::NoFocus);
    m_cancelEditingButton->setStyle(MButtonStyleLight::global());
    m_cancelEditingButton->setToolTip(Msg::cancel_editing_tool_tip());
    // Focus given to the composer as a whole lands in the text editor.
    setFocusProxy(m_editor);

    connect(m_toolBar, &ToolBar::contentTypeChanged, this, &TextMessageEditorViewImpl::onContentTypeChanged);
    connect(m_editor, &TextMessageEditor::sendOrUpdateMessage, this,
            &TextMessageEditorViewImpl::sendTextMessageToServer);
    connect(m_editor, &TextMessageEditor::sendFiles, this, &TextMessageEditorViewImpl::addFilesToAttach);
    connect(m_editor, &TextMessageEditor::sendImage, this, &TextMessageEditorViewImpl::addImageToAttach);
    connect(m_editor, &TextMessageEditor::editLastTextMessageRequested, this,
            &TextMessageEditorViewImpl::onEditLastTextMessageRequested);
    connect(m_editor, &TextMessageEditor::cancelTextMessageEditingRequested, this,
            &TextMessageEditorViewImpl::cancelEditingWithConfirmation);
    connect(m_editor, &TextMessageEditor::textChanged, this, &TextMessageEditorViewImpl::adjustSendButtonAvailability);
    connect(m_sendButton, &MButton::clicked, this, &TextMessageEditorViewImpl::sendCurrentTextMessageToServer);
    connect(m_attachmentList, &AttachmentPreviewListWidget::changed, this,
            &TextMessageEditorViewImpl::adjustSendButtonAvailability);
    connect(m_cancelEditingButton, &MButton::clicked, this, &TextMessageEditorViewImpl::onCancelEditingButtonClicked);
    connect(engine, &Engine::engineEvent, this, &TextMessageEditorViewImpl::onEngineEvent);
    connect(RecordVoiceMessageAction::instance(this), &QAction::toggled, this,
            &TextMessageEditorViewImpl::onRecordVoiceMessageToggled);
    // Dropping the reply refreshes the send button's look at once.
    connect(m_quoteWidget, &CancelableQuoteWidget::quoteCanceled, this, &TextMessageEditorViewImpl::adjustControls);
    connect(m_outbox, &TextMessageOutbox::returned, this, &TextMessageEditorViewImpl::takeBackReturnedMessages);
    connect(m_outbox, &TextMessageOutbox::outgoingChanged, this, &TextMessageEditorViewImpl::adjustWaitingLabel);
    connect(viewContext->network(), &Network::networkStateChanged, this,
            &TextMessageEditorViewImpl::adjustWaitingLabel);

    m_waitingLabel->setTextContrastLevel(1);
    m_waitingLabel->setTextElidingEnabled(true);
    m_waitingLabel->hide();

    loadState();
    layoutControls();
    adjustControls();
    adjustWaitingLabel();
    m_typingRecognizer = new TypingRecognizer(this);
}

// The order matters. The draft is saved first because currentState() reads the editor, the tool
// bar, the quote and the attachment list, which must all still exist. The editor lets go of the
// completer before that is deleted, so it does not keep a pointer to a dead object, and the editor
// itself goes last.
TextMessageEditorViewImpl::~TextMessageEditorViewImpl()
{
    if (m_editingTextMessageId != -1)
        EntityAccents::instance(m_viewContext)->setTextMessageEditing(m_editingTextMessageId, false);
    saveState();
    delete m_typingRecognizer;
    m_typingRecognizer = nullptr;
    m_editor->setTextCompleter(nullptr);
    delete m_completer;
    m_completer = nullptr;
    delete m_editor;
    m_editor = nullptr;
}

// No member remembers the bar; it is recognised by its place at index 0 of the layout. Without a
// recording the tool bar sits there, the cast fails and the result is null. Any other widget put
// in front of the bar would hide it from this method.
VoiceRecordingBar *TextMessageEditorViewImpl::voiceRecordingBar() const
{
    QLayout *box = layout();
    if (!box || box->count() == 0)
        return nullptr;
    return qobject_cast<VoiceRecordingBar *>(box->itemAt(0)->widget());
}

// Reads the file list back from the previews, together with the temporary flag, so that whoever
// receives the list knows which files have to be deleted with it.
QList<AttachmentFile> TextMessageEditorViewImpl::attachments() const
{
    QList<AttachmentFile> files;
    for (const AttachmentPreviewWidget *preview : m_attachmentList->previewWidgets())
        files.append({preview->attachmentFileName(), preview->isTemporary()});
    return files;
}

void TextMessageEditorViewImpl::addFilesToAttach(const QList<QString> &filePaths)
{
    m_attachmentList->addFilesToAttach(filePaths);
}

void TextMessageEditorViewImpl::addTempFilesToAttach(const QList<QString> &filePaths)
{
    m_attachmentList->addTempFilesToAttach(filePaths);
}

void TextMessageEditorViewImpl::addTempFileToAttach(const QString &filePath)
{
    m_attachmentList->addTempFilesToAttach({filePath});
}

void TextMessageEditorViewImpl::addImageToAttach(const QImage &image)
{
    m_attachmentList->addImageAttachment(image);
}

// Builds the message the composer stands for, without sending it. An edit starts from the stored
// message: its properties are copied first and then overwritten with the composer's choices, so
// properties the composer does not handle survive. Without a stored message the result is a new
// one with id -1 and zero timestamps.
TextMessage TextMessageEditorViewImpl::makeTextMessageFromCurrentEditorData() const
{
    Engine *engine = m_viewContext->model()->engine();
    TextMessage editing;
    TextMessageProperties properties;
    if (m_editingTextMessageId != -1) {
        editing = engine->textMessageEngine()->findTextMessageByTextMessageId(m_editingTextMessageId);
        if (!editing.isNull())
            properties = editing.properties();
    }
    // The editor shows user names while messages carry user ids. setEditingTextMessageId() makes
    // the opposite conversion when it loads a message.
    const QString text = TextMessageUtil(engine).convertUserTagsToUserIds(m_editor->text(), nullptr);
    properties.setPriority(m_toolBar->textMessagePriority());
    properties.setIssueType(m_toolBar->issueType());
    properties.setIssueStatus(m_toolBar->issueStatus());
    properties.setIssueAssignees(m_toolBar->assignedUserIds());
    properties.setDateTimeDuration(m_toolBar->meetingDateTimeDuration());
    if (m_quoteWidget->hasQuote())
        properties.setRepliedToTextMessageId(m_quoteWidget->quoteMessageId());

    if (editing.isNull()) {
        // The main thread is written as parent 0 in a message, although the composer may hold -1
        // for it.
        return TextMessage(-1, m_viewContext->model()->myUserId(), m_roomId,
                           TextMessage::isParentTextMessageIdDefined(m_parentTextMessageId) ? m_parentTextMessageId
                                                                                             : 0,
                           m_toolBar->textMessageType(), m_toolBar->textMarkupType(), text, properties, 0, 0);
    }
    return TextMessage(editing.textMessageId(), editing.userId(), editing.roomId(), editing.parentTextMessageId(),
                       m_toolBar->textMessageType(), m_toolBar->textMarkupType(), text, properties,
                       editing.createdUtcMillis(), editing.lastModifiedUtcMillis());
}

// Switches the composer to editing the given message, or with -1 back to writing a new one. In
// both cases the quote, attachments, text and choices present so far are dropped first. An id the
// engine does not know is logged and ends like -1, with an empty composer.
void TextMessageEditorViewImpl::setEditingTextMessageId(qint64 editingTextMessageId)
{
    m_quoteWidget->cancelQuote();
    m_attachmentList->discard();
    m_editor->clear();
    m_toolBar->reset();
    // The old id is kept for the accents at the end. They are switched only if the id really
    // changed: going from message 5 to 8 turns 5 off and 8 on, while loading 5 again touches
    // neither.
    const qint64 previous = m_editingTextMessageId;
    m_editingTextMessageId = -1;

    if (editingTextMessageId != -1) {
        Engine *engine = m_viewContext->model()->engine();
        const TextMessage message = engine->textMessageEngine()->findTextMessageByTextMessageId(editingTextMessageId);
        if (message.isNull()) {
            qCritical().noquote() << "TextMessageItem not found by textMessageId=" + QString::number(editingTextMessageId);
            editingTextMessageId = -1;
        } else {
            m_editingTextMessageId = editingTextMessageId;
            m_toolBar->loadFromTextMessage(editingTextMessageId);
            m_editor->setText(TextMessageUtil(engine).convertUserTagsToUserNames(message.text(), nullptr, nullptr));
            m_quoteWidget->setQuoteMessageId(message.properties().repliedToTextMessageId());
            // While a message is being edited, the user cannot remove the reply it was written
            // with.
            m_quoteWidget->setCancelableByUser(false);
        }
    }
    if (m_editingTextMessageId == -1)
        m_quoteWidget->setCancelableByUser(true);

    m_editor->setFocus(Qt::OtherFocusReason);
    adjustControls();
    if (previous != m_editingTextMessageId) {
        EntityAccents *accents = EntityAccents::instance(m_viewContext);
        if (previous != -1)
            accents->setTextMessageEditing(previous, false);
        if (m_editingTextMessageId != -1)
            accents->setTextMessageEditing(m_editingTextMessageId, true);
    }
    // If no edit is going on now, messages that came back during the last one are put into the
    // emptied composer. With a new edit the call returns at once.
    takeBackReturnedMessages();
}

// A message that is unknown or belongs to another room is ignored and leaves the composer
// untouched.
void TextMessageEditorViewImpl::quoteTextMessage(qint64 textMessageIdToReply)
{
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageIdToReply);
    if (message.isNull() || message.roomId() != m_roomId)
        return;
    setQuoteForTextMessage(textMessageIdToReply);
}

void TextMessageEditorViewImpl::setQuoteForTextMessage(qint64 textMessageId)
{
    // An edit has to end before the quote is set, because ending it clears the quote. Text written
    // for a new message stays. When nothing is being edited, this call moves the focus to the
    // window, and the last line below brings it to the editor.
    cancelEditing();
    m_quoteWidget->setQuoteMessageId(textMessageId);
    m_quoteWidget->setCancelableByUser(true);
    adjustControls();
    m_editor->setFocus(Qt::OtherFocusReason);
}

// Handles the deletion of the very message that is being edited. The text, files and choices stay
// in the composer, but the id is reset, so sending them creates a new message instead of updating
// one that is gone.
void TextMessageEditorViewImpl::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessageDeleted || m_editingTextMessageId == -1)
        return;
    // The cast is valid only because the event type was tested above; keep that test in front of
    // it.
    const auto &deleted = static_cast<const TextMessageDeletedEngineEvent &>(event);
    if (deleted.deletedTextMessage().textMessageId() != m_editingTextMessageId)
        return;
    const qint64 previous = m_editingTextMessageId;
    m_editingTextMessageId = -1;
    m_quoteWidget->setCancelableByUser(true);
    adjustControls();
    update();
    EntityAccents::instance(m_viewContext)->setTextMessageEditing(previous, false);
    // The edit is over, so returned messages no longer have to wait. They join what is still in
    // the composer.
    takeBackReturnedMessages();
}

void TextMessageEditorViewImpl::onContentTypeChanged()
{
    // Every markup type except plain text is written in the monospaced font.
    m_editor->setMonospacedFontEnabled(m_toolBar->textMarkupType() != TextMarkupType::TextPlain);
}

// Ends an edit without asking and throws its changes away. With no edit running, the content is
// left alone and the focus moves from the editor to the window.
void TextMessageEditorViewImpl::cancelEditing()
{
    if (m_editingTextMessageId == -1) {
        if (QWidget *top = window())
            top->setFocus(Qt::OtherFocusReason);
        return;
    }
    setEditingTextMessageId(-1);
}

void TextMessageEditorViewImpl::cancelEditingWithConfirmation()
{
    if (m_editingTextMessageId == -1) {
        cancelEditing();
        return;
    }
    const TextMessage stored =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_editingTextMessageId);
    // The stored message is compared with the one the composer would produce now. This works
    // because makeTextMessageFromCurrentEditorData() takes ids, timestamps and unhandled
    // properties from the stored message, so a difference comes from the text or the choices. A
    // field that is not carried over there would bring up the confirmation each time.
    if (stored == makeTextMessageFromCurrentEditorData())
        cancelEditing();
    else
        CancelEditingConfirmationBox::popup(this);
}

void TextMessageEditorViewImpl::onCancelEditingButtonClicked()
{
    if (m_editingTextMessageId == -1)
        cancelEditing();
    else
        cancelEditingWithConfirmation();
}

void TextMessageEditorViewImpl::sendTextMessageToServer(const QString &text)
{
    // The text passed in serves only for this test; what is sent is read from the editor itself.
    // Text of blanks and line breaks counts as empty, yet attachments alone are enough to send a
    // message.
    if (text.trimmed().isEmpty() && m_attachmentList->isEmpty())
        return;
    const TextMessage message = makeTextMessageFromCurrentEditorData();
    const QByteArray properties = message.properties().toByteArray();
    Network *network = m_viewContext->network();
    // The composer empties itself below, so a repeat is always the user's own: the
    // network must not take it for a double press.
    RequestWatcher *watcher = m_editingTextMessageId == -1
        ? network->sendUserWrittenRequest(
              CreateTextMessageRequest(Request::nextRequestId(), m_roomId, message.parentTextMessageId(),
                                       message.textMessageType(), message.textMarkupType(), message.text(),
                                       properties),
              this)
        : network->sendUserWrittenRequest(UpdateTextMessageRequest(Request::nextRequestId(), m_editingTextMessageId,
                                                                   message.textMessageType(), message.textMarkupType(),
                                                                   message.text(), properties),
                                          this);
    // Never sent (the server does not know the request): everything stays for the user.
    if (!watcher || RequestWatcher::isCancelled(watcher->requestSendStatus()))
        return;
    // What was sent leaves the composer now, with its files, reply and choices; the
    // outbox uploads the files once the server has answered, or gives all of it back.
    m_outbox->add(currentState(), watcher);
    // The snapshot above must be taken before this point, as it reads the widgets that are now
    // emptied. The attachment list is cleared before setEditingTextMessageId() calls discard() on
    // it, so the files handed to the outbox are no longer in the list by then.
    m_attachmentList->clear();
    setEditingTextMessageId(-1);
}

void TextMessageEditorViewImpl::onEditLastTextMessageRequested()
{
    Model *model = m_viewContext->model();
    TextMessageEngine *messages = model->engine()->textMessageEngine();
    // The last message is looked for in this composer's own thread: among the replies to the
    // parent message, or in the main thread of the room.
    const TextMessage last = TextMessage::isParentTextMessageIdDefined(m_parentTextMessageId)
        ? messages->lastTextMessageInDiscussionByUserIdAndParentTextMessageId(model->myUserId(), m_parentTextMessageId)
        : messages->lastTextMessageInMainThreadByUserIdAndRoomId(model->myUserId(), m_roomId);
    if (last.isNull())
        return;
    // The permission is checked once, at the moment of the request. Nothing happens without it,
    // and an edit already in progress is not replaced.
    const UpdateTextMessagePermissionWatcher watcher(last.textMessageId(), model->myUserId(), model->engine(), nullptr);
    if (watcher.permission().isGranted() && m_editingTextMessageId == -1)
        setEditingTextMessageId(last.textMessageId());
}

void TextMessageEditorViewImpl::sendCurrentTextMessageToServer()
{
    // The text is read only after finishEdit(), so it includes whatever that call still settles in
    // the editor.
    m_editor->finishEdit();
    sendTextMessageToServer(m_editor->text());
}

// Brings the buttons in line with the composer's mode. Editing goes before replying: an edited
// message that has a quote shows Update and not Reply. Code that changes the editing id or the
// quote directly has to call this afterwards.
void TextMessageEditorViewImpl::adjustControls()
{
    adjustSendButtonAvailability();
    if (m_editingTextMessageId != -1) {
        m_cancelEditingButton->show();
        m_sendButton->setDisplayMode(SendTextMessageButton::Update);
    } else if (m_quoteWidget->hasQuote()) {
        m_cancelEditingButton->hide();
        m_sendButton->setDisplayMode(SendTextMessageButton::Reply);
    } else {
        m_cancelEditingButton->hide();
        m_sendButton->setDisplayMode(SendTextMessageButton::Send);
        m_editor->setFrameShape(QFrame::NoFrame);
    }
}

void TextMessageEditorViewImpl::adjustSendButtonAvailability()
{
    bool isEnabled = !m_attachmentList->isEmpty() || !m_editor->text().trimmed().isEmpty();
    if (!isEnabled && m_editingTextMessageId != -1) {
        // The negation binds to size() before the comparison: with 3 attachments !3 is false,
        // false == 0 is true and the button is enabled; with none the result is false.
        isEnabled = !m_viewContext->model()->engine()->attachmentEngine()->attachmentsByTextMessageId(
                         m_editingTextMessageId).size() == 0;
    }
    m_sendButton->setEnabled(isEnabled);
}

// Walks up the parents to the nearest splitter and changes its preferred extent by delta, which
// may be negative. Splitters further out are not touched. An extent that was never set is left so,
// since adding to the marker value would produce a meaningless size.
void TextMessageEditorViewImpl::changeSplitterExtent(int delta)
{
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *splitter = qobject_cast<SplitterWidget *>(ancestor)) {
            if (splitter->preferredMainWidgetExtent() != SplitterWidget::unsetExtent)
                splitter->setPreferredMainWidgetExtent(splitter->preferredMainWidgetExtent() + delta);
            return;
        }
    }
}

// Switching recording on puts a new bar on top of the composer and makes room for it; switching it
// off only tells the bar to stop. Before the layout exists there is nowhere to put a bar, so the
// call does nothing.
void TextMessageEditorViewImpl::onRecordVoiceMessageToggled(bool isRecordingEnabled)
{
    auto *box = qobject_cast<QVBoxLayout *>(layout());
    if (!box || box->count() == 0)
        return;
    VoiceRecordingBar *bar = voiceRecordingBar();
    if (!isRecordingEnabled) {
        if (bar)
            bar->stop();
        return;
    }
    if (bar) {
        box->removeWidget(bar);
        // The old bar lives on until the event loop deletes it, so it is cut off from the composer
        // at once and can no longer add a file.
        disconnect(bar, nullptr, this, nullptr);
        bar->hide();
        bar->deleteLater();
    }
    bar = new VoiceRecordingBar(m_viewContext, this);
    const int height = bar->sizeHint().height();
    // An accepted recording enters the list as a temporary file, so it is deleted if the draft is
    // discarded.
    connect(bar, &VoiceRecordingBar::accepted, this, &TextMessageEditorViewImpl::addTempFileToAttach);
    const QPointer<TextMessageEditorViewImpl> guarded(this);
    // The height is captured by value because the bar no longer exists when this runs. The queued
    // call comes from the event loop, after the destruction has finished, and the guard covers a
    // composer that is gone as well. For a bar 48 high, the splitter gets 48 more below and gives
    // 48 back here.
    connect(
        bar, &QObject::destroyed, this,
        [guarded, height] {
            if (guarded)
                guarded->changeSplitterExtent(-height);
        },
        Qt::QueuedConnection);
    // Index 0 is where voiceRecordingBar() looks for the bar.
    box->insertWidget(0, bar);
    changeSplitterExtent(height);
}

void TextMessageEditorViewImpl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    painter.fillRect(rect(), palette->bg(palette->isDark() ? 2 : 0));
    PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::TopEdge, &painter);
}

// Stacks the rows from top to bottom. The box layout becomes the composer's layout(), which the
// recording code relies on to insert its bar above the tool bar. Only the edit row has a stretch
// factor, so additional height goes to the editor.
void TextMessageEditorViewImpl::layoutControls()
{
    const DpiInfo dpi(this);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_toolBar);
    box->addWidget(m_attachmentList);
    box->addWidget(m_quoteWidget);
    auto *waitingRow = new QHBoxLayout();
    waitingRow->setContentsMargins(dpi.dipToLogicalX(8), dpi.dipToLogicalY(3), dpi.dipToLogicalX(8), 0);
    waitingRow->addWidget(m_waitingLabel, 1);
    box->addLayout(waitingRow);

    auto *editRow = new QHBoxLayout();
    editRow->setContentsMargins(dpi.dipToLogicalX(6), dpi.dipToLogicalY(5), dpi.dipToLogicalX(6),
                                dpi.dipToLogicalY(5));
    editRow->setSpacing(dpi.dipToLogicalX(2));
    editRow->addWidget(m_editor, 1);

    auto *buttonColumn = new QVBoxLayout();
    buttonColumn->setAlignment(Qt::AlignRight | Qt::AlignTop);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->setSpacing(dpi.dipToLogicalY(2));
    buttonColumn->addWidget(m_cancelEditingButton, 0, Qt::AlignRight | Qt::AlignTop);
    auto *sendRow = new QHBoxLayout();
    sendRow->setAlignment(Qt::AlignRight | Qt::AlignTop);
    sendRow->setContentsMargins(0, 0, 0, 0);
    sendRow->setSpacing(dpi.dipToLogicalX(2));
    sendRow->addWidget(m_sendButton, 0, Qt::AlignTop);
    buttonColumn->addLayout(sendRow);
    editRow->addLayout(buttonColumn);
    box->addLayout(editRow, 1);
}

// Takes the draft of this thread out of the storage; from here on the composer owns it and its
// temporary files, until saveState() puts it back.
void TextMessageEditorViewImpl::loadState()
{
    const StateKey key(m_viewContext->profile()->profileName(), m_roomId, m_parentTextMessageId);
    TextMessageEditorState state = TextMessageEditorStateStorage::globalInstance()->takeState(key);
    if (state.editingTextMessageId() != -1) {
        const TextMessage editing = m_viewContext->model()->engine()->textMessageEngine()
                                        ->findTextMessageByTextMessageId(state.editingTextMessageId());
        if (editing.isNull()) {
            // The message was deleted while the draft lay in the storage, so the draft is given
            // up. Its files must be removed before the state is replaced, because afterwards
            // nothing knows their paths.
            state.discardTemporaryFiles();
            state = TextMessageEditorStateStorage::makeDefaultState(key);
        } else {
            m_editingTextMessageId = state.editingTextMessageId();
            EntityAccents::instance(m_viewContext)->setTextMessageEditing(m_editingTextMessageId, true);
        }
    }
    if (m_editingTextMessageId == -1 && m_outbox->hasReturned()) {
        // Messages of this thread came back while no composer of it was open: they were
        // sent before the draft was written, so they come first and the draft follows.
        applyState(TextMessageEditorStateStorage::makeDefaultState(key));
        takeBackReturnedMessages();
        // Only a draft with a reply, files or text is worth merging. An editing id need not be
        // tested, since this branch is reached only when there is none.
        if (state.quotedTextMessageId() != -1 || !state.attachmentFiles().isEmpty() || !state.text().isEmpty())
            takeBack(state);
        return;
    }
    applyState(state);
}

// Writes a snapshot into the widgets. Attachments are added to the list and not replaced, so the
// list has to be empty beforehand. The editing id is not set here: callers set
// m_editingTextMessageId themselves and see to it that adjustControls() runs later.
void TextMessageEditorViewImpl::applyState(const TextMessageEditorState &state)
{
    m_toolBar->loadFromTextMessageEditorState(state);
    for (const AttachmentFile &file : state.attachmentFiles()) {
        // The flag has to survive the round trip, since it decides whether the file is deleted
        // with the draft.
        if (file.isTemporary)
            m_attachmentList->addTempFilesToAttach({file.path});
        else
            m_attachmentList->addFilesToAttach({file.path});
    }
    m_editor->setText(state.text());
    m_quoteWidget->setQuoteMessageId(state.quotedTextMessageId());
    m_quoteWidget->setCancelableByUser(state.editingTextMessageId() == -1);
}

// The counterpart of applyState(), used both for the saved draft and for what the outbox keeps. It
// reads live widgets, so it must run before they are cleared or deleted.
TextMessageEditorState TextMessageEditorViewImpl::currentState() const
{
    return TextMessageEditorState(m_roomId, m_parentTextMessageId, m_editingTextMessageId,
                                  m_quoteWidget->quoteMessageId(), m_toolBar->textMessageType(),
                                  m_toolBar->textMessagePriority(), m_toolBar->textMarkupType(),
                                  m_toolBar->issueType(), m_toolBar->issueStatus(), m_toolBar->assignedUserIds(),
                                  m_toolBar->meetingDateTimeDuration(), attachments(), m_editor->text());
}

void TextMessageEditorViewImpl::saveState()
{
    const TextMessageEditorState state = currentState();
    // An empty composer leaves no entry behind. Choices in the tool bar alone, such as a priority,
    // do not count as content and are forgotten. An older draft cannot come back by this, because
    // loadState() removed it from the storage.
    if (state.quotedTextMessageId() == -1 && state.editingTextMessageId() == -1 && state.attachmentFiles().isEmpty()
        && state.text().isEmpty())
        return;
    TextMessageEditorStateStorage::globalInstance()->insertState(m_viewContext->profile()->profileName(), state);
}

// Tells whether a returned message can be restored whole without overwriting anything the user has
// entered. Choices in the tool bar are not looked at, so takeBack() may replace them.
bool TextMessageEditorViewImpl::isIdle() const
{
    return m_editingTextMessageId == -1 && m_editor->isEmpty() && !m_quoteWidget->hasQuote()
        && m_attachmentList->isEmpty();
}

// Runs when the outbox reports a return, while a composer loads, and when an edit ends. The last
// case picks up what the test below held back.
void TextMessageEditorViewImpl::takeBackReturnedMessages()
{
    // An edit in progress is the user's business alone: what came back waits for its end.
    if (m_editingTextMessageId != -1 || !m_outbox->hasReturned())
        return;
    for (const TextMessageEditorState &state : m_outbox->takeReturned())
        takeBack(state);
    adjustControls();
}

// Puts one returned message back. The first one to reach an idle composer is restored with all its
// choices; after that the composer is normally no longer idle, so a second one is merged into it.
void TextMessageEditorViewImpl::takeBack(const TextMessageEditorState &state)
{
    Engine *engine = m_viewContext->model()->engine();
    const bool isEditStillPossible = state.editingTextMessageId() != -1
        && !engine->textMessageEngine()->findTextMessageByTextMessageId(state.editingTextMessageId()).isNull();
    if (isIdle()) {
        // All of it, as it was sent; an edit of a message deleted meanwhile becomes a new message.
        if (isEditStillPossible) {
            // applyState() does not set the id, so it is set here, together with the accent,
            // before the content is filled in.
            m_editingTextMessageId = state.editingTextMessageId();
            EntityAccents::instance(m_viewContext)->setTextMessageEditing(m_editingTextMessageId, true);
            applyState(state);
        } else {
            // The same content is rebuilt with editing id -1, which also makes applyState() leave
            // the quote removable by the user.
            applyState(TextMessageEditorState(
                m_roomId, m_parentTextMessageId, -1, state.quotedTextMessageId(), state.textMessageType(),
                state.textMessagePriority(), state.textMarkupType(), state.issueType(), state.issueStatus(),
                state.assignedUserIds(), state.meetingDateTimeDuration(), state.attachmentFiles(), state.text()));
        }
        return;
    }
    // The user has written on meanwhile: the text goes in front of that, the files join
    // the waiting ones and the reply comes back when there is none; the rest stays.
    m_editor->putBackText(state.text());
    for (const AttachmentFile &file : state.attachmentFiles()) {
        if (file.isTemporary)
            m_attachmentList->addTempFilesToAttach({file.path});
        else
            m_attachmentList->addFilesToAttach({file.path});
    }
    // A reply the user has chosen meanwhile wins over the returned one.
    if (!m_quoteWidget->hasQuote() && state.quotedTextMessageId() != -1) {
        m_quoteWidget->setQuoteMessageId(state.quotedTextMessageId());
        m_quoteWidget->setCancelableByUser(true);
    }
}

// Shows how many sent messages still wait for the connection, with their beginnings in the tool
// tip. It runs again whenever the outbox or the network state changes.
void TextMessageEditorViewImpl::adjustWaitingLabel()
{
    const QList<TextMessageEditorState> outgoing = m_outbox->outgoing();
    // While logged in, an answer is a moment away; the request overlay covers a slow one.
    if (outgoing.isEmpty() || m_viewContext->network()->isLoggedIn()) {
        m_waitingLabel->hide();
        return;
    }
    m_waitingLabel->setText(Msg::messages_waiting_for_connection().arg(outgoing.size()));
    QStringList lines{Msg::sent_when_connection_returns()};
    for (const TextMessageEditorState &state : outgoing) {
        // Line breaks and runs of blanks shrink to single blanks, so each message takes one line
        // of the tool tip.
        QString line = state.text().simplified();
        if (line.size() > WaitingTextToolTipLength)
            line = line.left(WaitingTextToolTipLength) + QChar(0x2026);
        // Escaping is needed because the lines are joined with markup, and a typed < would
        // otherwise be read as a tag. It comes after the shortening, so that an entity such as
        // &lt; is never cut in half.
        lines.append(line.toHtmlEscaped());
    }
    m_waitingLabel->setToolTip(lines.join(QStringLiteral("<br>")));
    m_waitingLabel->show();
}

} // namespace text_message_editor_view_impl
