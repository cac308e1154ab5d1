/*
 * Wraps a QLineEdit or a QTextEdit behind one interface and surrounds it with an optional caption,
 * side widgets, info button and validator. The editor kind is fixed at construction, so methods
 * branch on a qobject_cast to QLineEdit and otherwise take the editor for a QTextEdit. A text
 * change runs adjust(), which passes the asterisk state and the validator's message to an overlay,
 * and then emits textChanged. Changing the surrounding widgets rebuilds the whole grid in
 * relayout(). The overlay is not a child of the field, so visibility and destruction are passed on
 * by hand.
 */
#include "widgets/text_field/MTextField.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "input_validators/AbstractInputValidator.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/common/MScrollBar.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"
#include "widgets/text_field/impl/MTextFieldOverlay.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QGridLayout>
#include <QMenu>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

MTextField::MTextField(EditorType type, QWidget *parent)
    : QWidget(parent)
{
    QWidget *editor;
    if (type == SingleLineEditor)
        editor = new QLineEdit(this);
    else
        editor = new QTextEdit(this);
    m_editor = editor;
    // Makes the editor emit customContextMenuRequested instead of opening Qt's standard menu;
    // createContextMenu() answers it.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    editor->setFont(MLineEdit::editorFont());
    if (type == SingleLineEditor)
        editor->setInputMethodHints(editor->inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase
                                    | Qt::ImhNoPredictiveText);
    else
        editor->setInputMethodHints(editor->inputMethodHints() | Qt::ImhSensitiveData);
    adjustStyle();
    setFocusProxy(editor);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        connect(line, &QLineEdit::textChanged, this, &MTextField::onTextChanged);
        connect(line, &QLineEdit::returnPressed, this, &MTextField::returnPressed);
    } else {
        connect(static_cast<QTextEdit *>(editor), &QTextEdit::textChanged, this, &MTextField::onTextChanged);
    }
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { createContextMenu(m_editor->mapToGlobal(pos)); });
    connect(MPalette::instance(this), &MPalette::changed, this, &MTextField::adjustStyle);
    if (auto *text = qobject_cast<QTextEdit *>(editor)) {
        text->setVerticalScrollBar(new MScrollBar(Qt::Vertical, text));
        text->setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, text));
        text->setLineWrapMode(QTextEdit::NoWrap);
    }
    relayout();
    // Created last, in the field's parent; the earlier calls to adjustStyle() and relayout() do
    // not use it.
    m_overlay = new MTextFieldOverlay(this, parent);
    connect(m_overlay->supportBar(), &MTextFieldSupportBar::heightForWidthChanged, this,
            &MTextField::supportingTextHeightChanged);
}

MTextField::MTextField(QWidget *parent)
    : MTextField(SingleLineEditor, parent)
{
}

MTextField::~MTextField()
{
    // The overlay lives in the parent; without its field it has nothing to show.
    if (m_overlay)
        m_overlay->releaseField();
}

MTextFieldOverlay *MTextField::overlay() const
{
    return m_overlay;
}

int MTextField::supportingTextHeight() const
{
    if (!m_overlay)
        return 0;
    return m_overlay->supportBar()->heightForWidth(m_editor->width());
}

QString MTextField::text() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        return line->text();
    return static_cast<QTextEdit *>(m_editor)->toPlainText();
}

void MTextField::setText(const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setText(text);
    else
        // Plain text both ways, so markup-like text survives a load and save unchanged.
        static_cast<QTextEdit *>(m_editor)->setPlainText(text);
}

void MTextField::selectAll()
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->selectAll();
    else
        static_cast<QTextEdit *>(m_editor)->selectAll();
}

void MTextField::setSelection(int start, int length)
{
    // Multi-line editors ignore this, as they do setMaxLength() and setEchoMode(); echoMode() then
    // reports Normal.
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setSelection(start, length);
}

void MTextField::setMaxLength(int length)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setMaxLength(length);
}

void MTextField::setEchoMode(QLineEdit::EchoMode mode)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setEchoMode(mode);
}

QLineEdit::EchoMode MTextField::echoMode() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        return line->echoMode();
    return QLineEdit::Normal;
}

bool MTextField::isReadOnly() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        return line->isReadOnly();
    return static_cast<QTextEdit *>(m_editor)->isReadOnly();
}

void MTextField::setReadOnly(bool readOnly)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setReadOnly(readOnly);
    else
        static_cast<QTextEdit *>(m_editor)->setReadOnly(readOnly);
    adjustStyle();
}

void MTextField::setLabelText(const QString &text)
{
    // Later calls just change the text; the caption needs a new grid only when it first appears.
    if (m_caption) {
        m_caption->setText(text);
        return;
    }
    m_caption = new MLabel(text, this);
    m_caption->setTextContrastLevel(1);
    m_caption->setTextElidingEnabled(true);
    relayout();
}

void MTextField::replaceWidget(QPointer<QWidget> &slot, QWidget *widget)
{
    // The slot owns its widget, so the previous one is deleted, except when the same widget is set
    // again. Being a QPointer, the slot also turns null if the widget is destroyed elsewhere, and
    // the next relayout() then skips it.
    if (slot && slot != widget)
        delete slot;
    slot = widget;
    if (widget)
        widget->setParent(this);
    relayout();
}

void MTextField::setLeadingWidget(QWidget *widget) { replaceWidget(m_leadingWidget, widget); }
void MTextField::setTrailingWidget(QWidget *widget) { replaceWidget(m_trailingWidget, widget); }
void MTextField::setToolWidget(QWidget *widget) { replaceWidget(m_toolWidget, widget); }
void MTextField::setInfoWidget(QWidget *widget) { replaceWidget(m_infoWidget, widget); }

void MTextField::setInfoText(const QString &text)
{
    setInfoWidget(new InfoButton(text, this));
}

void MTextField::setInputValidator(AbstractInputValidator *validator)
{
    // Deleting the old validator also deletes the info button made for it, through the connection
    // below; that empties m_infoWidget, so the new validator can supply its own requirements.
    delete m_validator;
    m_validator = validator;
    if (validator) {
        validator->setParent(this);
        // An info widget set by the caller takes precedence over the requirements.
        if (!m_infoWidget) {
            const QString requirements = validator->requirements();
            if (!requirements.isEmpty()) {
                setInfoText(requirements);
                QWidget *button = m_infoWidget;
                // The button is the context object: if it is replaced first, the connection goes
                // with it and the lambda cannot delete it twice.
                connect(validator, &QObject::destroyed, button, [button] { delete button; });
            }
        }
    }
    adjust();
}

bool MTextField::isTextValid() const
{
    return !m_validator || m_validator->validate(text()).isValid();
}

void MTextField::setErrorText(const QString &text)
{
    // Stays until the next write to the supporting text; with a validator set, that is at the
    // latest the next text change.
    m_overlay->setSupportingText(text, text.isEmpty() ? QColor() : QColor(0xFF, 0, 0));
}

void MTextField::setFocusLater()
{
    // Runs once control is back in the event loop; with this as context, the call is dropped if
    // the field is destroyed before.
    QTimer::singleShot(0, this, [this] { setFocus(); });
}

void MTextField::setVisible(bool visible)
{
    // Calls to show() and hide() come through here too, since setVisible() is virtual.
    QWidget::setVisible(visible);
    if (m_overlay)
        m_overlay->setVisible(visible);
}

void MTextField::adjustStyle()
{
    const QPalette palette = MPalette::instance(this)->qpalette();
    if (auto *line = qobject_cast<QLineEdit *>(m_editor)) {
        line->setBackgroundRole(QPalette::Base);
        line->setPalette(palette);
        line->update();
    } else {
        auto *text = static_cast<QTextEdit *>(m_editor);
        text->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // A QTextEdit draws its text area on the viewport, so the palette and background role go
        // there rather than on the editor.
        text->viewport()->setAutoFillBackground(true);
        text->viewport()->setBackgroundRole(QPalette::Base);
        text->viewport()->setPalette(palette);
        text->viewport()->update();
    }
    m_editor->ensurePolished();
}

void MTextField::relayout()
{
    // A widget accepts a new layout only after the old one is gone. Deleting a layout leaves its
    // widgets alive as children of the field, ready to be added again.
    delete layout();
    auto *grid = new QGridLayout(this);
    grid->setAlignment(Qt::AlignVCenter);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(DpiInfo(this).dipToLogicalX(3));
    bool topRow = false;
    if (m_caption || m_toolWidget) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        if (m_caption)
            row->addWidget(m_caption, 0);
        if (m_toolWidget)
            row->addWidget(m_toolWidget, 0, Qt::AlignRight);
        grid->addLayout(row, 0, 0, Qt::AlignBottom);
        topRow = true;
    }
    if (m_infoWidget) {
        grid->addWidget(m_infoWidget, 0, 1);
        topRow = true;
    }
    auto *editorRow = new QHBoxLayout;
    if (m_leadingWidget)
        editorRow->addWidget(m_leadingWidget, 0);
    editorRow->addWidget(m_editor, 0);
    if (m_trailingWidget)
        editorRow->addWidget(m_trailingWidget, 0);
    // The editor row spans both columns below the caption and info button; with nothing above, it
    // moves up to row 0.
    grid->addLayout(editorRow, topRow ? 1 : 0, 0, 1, 2);
}

void MTextField::adjust()
{
    // A field that needs text but is empty shows the asterisk and no message. With a minimum
    // length of 8, an empty field gets the asterisk alone, while "abc" drops it and shows the
    // validator's message if there is one.
    const bool asterisk = m_validator && m_validator->minLength() != 0 && text().isEmpty();
    m_overlay->setAsteriskDrawn(asterisk);
    // Returning here leaves the supporting text alone, so one set by setErrorText() survives
    // typing in a field without a validator.
    if (!m_validator)
        return;
    const InputValidationResult result = m_validator->validate(text());
    if (asterisk)
        m_overlay->setSupportingText(QString(), QColor());
    else if (!result.message().isEmpty())
        m_overlay->setSupportingText(result.message(), QColor::fromString(result.color()));
    else
        m_overlay->setSupportingText(QString(), QColor());
}

void MTextField::onTextChanged()
{
    // Done first, so that receivers of textChanged find the supporting text up to date.
    adjust();
    emit textChanged(text());
}

void MTextField::copyFullTextOrSelectionToClipboard()
{
    QString copied;
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        copied = line->hasSelectedText() ? line->selectedText() : line->text();
    else {
        // The fragment's toPlainText() gives line breaks as newlines, where
        // QTextCursor::selectedText() would return Unicode paragraph separators.
        const QTextCursor cursor = static_cast<QTextEdit *>(m_editor)->textCursor();
        copied = cursor.hasSelection() ? cursor.selection().toPlainText() : text();
    }
    QApplication::clipboard()->setText(copied, QClipboard::Clipboard);
}

void MTextField::createContextMenu(const QPoint &globalPos)
{
    MPalette *palette = MPalette::instance(this);
    auto *menu = new QMenu(this);
    // The popup() call returns at once, so the menu lives on the heap and frees itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    new MPaletteWatcher(palette, menu);
    // Exactly one of these two is non-null, which the ternaries below depend on. The slots capture
    // both by value because they run after this function has returned.
    auto *line = qobject_cast<QLineEdit *>(m_editor);
    auto *textEdit = qobject_cast<QTextEdit *>(m_editor);
    const bool readOnly = isReadOnly();
    auto addAction = [&](const QString &text, QKeySequence::StandardKey key, bool enabled, const SvgIcon &icon,
                         std::function<void()> slot) {
        QAction *action = menu->addAction(icon.toIcon(palette), text);
        action->setShortcut(key);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    if (!readOnly) {
        const bool canUndo = line ? line->isUndoAvailable() : textEdit->document()->isUndoAvailable();
        const bool canRedo = line ? line->isRedoAvailable() : textEdit->document()->isRedoAvailable();
        addAction(TrCommon::undo(), QKeySequence::Undo, canUndo, Glyphs::undo(),
                  [line, textEdit] { line ? line->undo() : textEdit->undo(); });
        addAction(TrCommon::redo(), QKeySequence::Redo, canRedo, Glyphs::redo(),
                  [line, textEdit] { line ? line->redo() : textEdit->redo(); });
        menu->addSeparator();
    }
    const QString all = text();
    const bool hasText = !all.isEmpty();
    const QString selected = line ? line->selectedText() : textEdit->textCursor().selection().toPlainText();
    const bool hasSelection = line ? line->hasSelectedText() : textEdit->textCursor().hasSelection();
    const bool selectionIsAll = hasSelection && selected == all;
    // Any echo mode but Normal disables cut and copy here, so hidden text is not put on the
    // clipboard from this menu.
    const bool password = line && line->echoMode() != QLineEdit::Normal;
    if (!readOnly)
        addAction(TrCommon::cut(), QKeySequence::Cut, !password && hasSelection, Glyphs::cut(),
                  [line, textEdit] { line ? line->cut() : textEdit->cut(); });
    // Needs text, not a selection, because without one the full text is copied; the icon shows
    // which of the two applies.
    addAction(TrCommon::copy(), QKeySequence::Copy, !password && hasText,
              hasSelection ? Glyphs::copySelection() : Glyphs::copyText(),
              [this] { copyFullTextOrSelectionToClipboard(); });
    if (!readOnly)
        addAction(TrCommon::paste(), QKeySequence::Paste, !QApplication::clipboard()->text().isEmpty(),
                  Glyphs::paste(), [line, textEdit] { line ? line->paste() : textEdit->paste(); });
    menu->addSeparator();
    addAction(TrCommon::selectAll(), QKeySequence::SelectAll, hasText && !selectionIsAll, Glyphs::selectAll(),
              [line, textEdit] { line ? line->selectAll() : textEdit->selectAll(); });
    menu->popup(globalPos);
}
