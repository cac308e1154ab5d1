/*
 * Shows the spin box's value and lets the user type a new one. Outside editing it is a read-only
 * line edit showing textFromValue(). A double click, digit, Backspace or Delete starts editing if
 * the spin box allows it; Enter or loss of focus commits the text through MSpinBox::setValue(),
 * and Escape restores the old value. Keys it has no use for stay ignored and bubble up to the spin
 * box, which steps on Up and Down.
 */
#include "widgets/mspin_box/impl/MSpinBoxTextView.h"

#include "palette/MPalette.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/mspin_box/MSpinBoxPrivate.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace mspinbox_impl {

MSpinBoxTextView::MSpinBoxTextView(MSpinBox *spinBox)
    : MLineEdit(spinBox)
    , m_spinBox(spinBox)
{
    // Lets MSpinBox::eventFilter() see key releases and focus loss before this widget does.
    installEventFilter(spinBox);
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    connect(MPalette::instance(this), &MPalette::changed, this, [this] { updateTextColor(); });
    connect(this, &QLineEdit::textChanged, this, [this] { updateTextSize(); });
    refresh();
}

void MSpinBoxTextView::refresh()
{
    setReadOnly(true);
    setCursor(Qt::ArrowCursor);
    m_editing = false;
    setText(m_spinBox->textFromValue(m_spinBox->value()));
    updateTextColor();
    // Needed besides the textChanged connection, which stays silent when the text is the same as
    // before.
    updateTextSize();
}

void MSpinBoxTextView::startEditing()
{
    if (m_editing)
        return;
    m_editing = true;
    m_valueBeforeEditing = m_spinBox->value();
    setReadOnly(false);
    // Typing replaces the old number. The spin box keeps its value until the edit is committed.
    clear();
}

void MSpinBoxTextView::finishEditing()
{
    if (!m_editing)
        return;
    // Cleared before setValue() below, which calls cancelEditing(); with the flag still set, that
    // would put the old text back.
    m_editing = false;
    setReadOnly(true);
    int newValue = m_valueBeforeEditing;
    if (!text().isEmpty()) {
        bool ok = false;
        const int parsed = text().toInt(&ok, 10);
        // In a range of 10 to 99, a typed 5 becomes 10. Empty or unparsable text keeps the value
        // from before editing.
        if (ok)
            newValue = std::clamp(parsed, m_spinBox->minimum(), m_spinBox->maximum());
    }
    // setValue() returns early for an unchanged value, so the text is normalised here: typing 07
    // over 7 shows 7 again.
    setText(m_spinBox->textFromValue(newValue));
    m_spinBox->setValue(newValue);
}

void MSpinBoxTextView::cancelEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    setReadOnly(true);
    setText(m_spinBox->textFromValue(m_valueBeforeEditing));
}

bool MSpinBoxTextView::canEditValue() const
{
    return !m_spinBox->isReadOnly() && m_spinBox->isEditable();
}

void MSpinBoxTextView::updateTextColor()
{
    MPalette *mpalette = MPalette::instance(this);
    QPalette palette = mpalette->qpalette();
    const QColor highlight = mpalette->qpalette().color(QPalette::Highlight);
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = static_cast<QPalette::ColorGroup>(g);
        palette.setColor(group, QPalette::Base, Qt::transparent);
        // Hides the selection background; with focus, selected and plain text get the same colour.
        palette.setColor(group, QPalette::Highlight, Qt::transparent);
        if (hasFocus()) {
            palette.setColor(group, QPalette::Text, highlight);
            palette.setColor(group, QPalette::HighlightedText, highlight);
        }
    }
    setPalette(palette);
}

void MSpinBoxTextView::updateTextSize()
{
    const QFontMetrics metrics = fontMetrics();
    const int w = metrics.horizontalAdvance(text()) + 5;
    const int h = metrics.height();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style may reserve part of the rectangle for itself, so it is widened, then heightened,
    // until the contents area holds the text. If 4 pixels are reserved, a text needing 20 ends up
    // with 24.
    option.rect = QRect(0, 0, w, h);
    // Bounded so an odd style cannot loop for ever.
    for (int i = 0; i < 1000 && style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() < w; ++i)
        option.rect.setWidth(option.rect.width() + 1);
    for (int i = 0; i < 1000 && style()->subElementRect(QStyle::SE_LineEditContents, &option, this).height() < h; ++i)
        option.rect.setHeight(option.rect.height() + 1);
    // The size grows but does not shrink, so going from 10 to 9 does not move the step buttons.
    const QSize grown = m_fixedSize.expandedTo(option.rect.size());
    if (grown != m_fixedSize) {
        m_fixedSize = grown;
        setFixedSize(m_fixedSize);
    }
}

void MSpinBoxTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (canEditValue())
        startEditing();
}

void MSpinBoxTextView::keyPressEvent(QKeyEvent *event)
{
    // Ignored by default; each branch that uses the key accepts it.
    event->ignore();
    if (m_spinBox->isReadOnly())
        return;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (!canEditValue())
            return;
        event->accept();
        if (!m_editing) {
            startEditing();
            setText(event->text());
            return;
        }
        QString candidate = text();
        const int cursor = cursorPosition();
        candidate.insert(cursor, event->text());
        // The longer of the two bounds sets the limit: two characters for 0 to 99, three for -10
        // to 5. A digit beyond it is swallowed without effect.
        const int maxLength = std::max(QString::number(m_spinBox->minimum()).size(),
                                       QString::number(m_spinBox->maximum()).size());
        if (candidate.size() <= maxLength) {
            setText(candidate);
            setCursorPosition(cursor + 1);
        }
        return;
    }
    switch (key) {
    case Qt::Key_Escape:
        event->accept();
        cancelEditing();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (!canEditValue())
            return;
        event->accept();
        if (!m_editing) {
            startEditing();
            return;
        }
        QString t = text();
        const int cursor = cursorPosition();
        if (key == Qt::Key_Backspace && cursor > 0) {
            t.remove(cursor - 1, 1);
            setText(t);
            setCursorPosition(cursor - 1);
        } else if (key == Qt::Key_Delete && cursor < t.size()) {
            t.remove(cursor, 1);
            setText(t);
            setCursorPosition(cursor);
        }
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        finishEditing();
        // The edit is already committed, so the finishEditing() call made on focus loss finds
        // nothing to do.
        focusNextPrevChild(true);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (canEditValue() && m_editing) {
            MLineEdit::keyPressEvent(event);
            // Keeps the arrow key from bubbling up, whatever the line edit decided.
            event->accept();
        }
        return;
    default:
        return;
    }
}

void MSpinBoxTextView::focusInEvent(QFocusEvent *event)
{
    MLineEdit::focusInEvent(event);
    updateTextColor();
}

void MSpinBoxTextView::focusOutEvent(QFocusEvent *event)
{
    // Leaving the field commits the typed text. The colour is updated last, when hasFocus() is
    // false.
    finishEditing();
    MLineEdit::focusOutEvent(event);
    updateTextColor();
}

void MSpinBoxTextView::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting without calling the base class suppresses the line edit's standard menu.
    event->accept();
}

void MSpinBoxTextView::changeEvent(QEvent *event)
{
    MLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateTextSize();
}

} // namespace mspinbox_impl
