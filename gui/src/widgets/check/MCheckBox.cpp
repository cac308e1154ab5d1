/*
 * Joins a figure, which draws the mark and holds the checked flag, with a buddy widget that
 * carries the text. Mouse clicks arrive through the watcher in onClicked(), while code and the
 * Space key go through setChecked(). Both hand over to the group if there is one; otherwise a
 * radio button also switches off its siblings, and other modes just change. These ungrouped
 * changes end in doSetChecked(), which updates the figure and emits toggled.
 */
#include "widgets/check/MCheckBox.h"

#include "dpi/DpiInfo.h"
#include "prime/ObjectUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/check/MCheckBoxesGroup.h"
#include "widgets/check/impl/SwitchFigures.h"
#include "widgets/label/MLabel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>

using namespace mcheck_box_impl;

MCheckBox::MCheckBox(Mode mode, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
    m_watcher = new MouseClickWatcher(this);
    m_watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    m_watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    m_watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(m_watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { onClicked(); });
    // Focus comes by keyboard only; a click does not take it from another widget.
    setFocusPolicy(Qt::TabFocus);
    // Must come before setText(), which calls relayout() and so needs a figure to place.
    recreateFigure();
    if (!text.isEmpty())
        setText(text);
    m_margins = DpiInfo(this).dipToLogicalMargins(2);
    relayout();
}

MCheckBox::MCheckBox(const QString &text, QWidget *parent)
    : MCheckBox(CheckBox, text, parent)
{
}

MCheckBox::MCheckBox(QWidget *parent)
    : MCheckBox(CheckBox, QString(), parent)
{
}

MCheckBox::MCheckBox(Mode mode, QWidget *parent)
    : MCheckBox(mode, QString(), parent)
{
}

QString MCheckBox::text() const
{
    if (!m_buddy)
        return QString();
    // No copy of the text is kept here; a buddy without a usable text property yields an empty
    // string.
    const QVariant value = ObjectUtil::getDeclaredProperty(m_buddy, "text");
    return value.canConvert<QString>() ? value.toString() : QString();
}

void MCheckBox::setText(const QString &text)
{
    if (!m_buddy) {
        auto *label = new MLabel(text, this);
        label->setWordWrapEnabled(true);
        m_buddy = label;
        relayout();
        return;
    }
    if (ObjectUtil::setDeclaredProperty(m_buddy, "text", text))
        return;
    // Second way in, for a buddy whose property could not be set but which has an invokable
    // setText(QString). With neither, the text is dropped.
    if (m_buddy->metaObject()->indexOfMethod("setText(QString)") >= 0)
        QMetaObject::invokeMethod(m_buddy, "setText", Q_ARG(QString, text));
}

// The former buddy is deleted and the new one becomes a child. Setting the same buddy again
// returns early, as it would otherwise be deleted. Null leaves the figure alone.
void MCheckBox::setBuddy(QWidget *buddy)
{
    if (buddy == m_buddy)
        return;
    delete m_buddy;
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->setParent(this);
    relayout();
}

void MCheckBox::setBuddyAlignment(Qt::Alignment alignment)
{
    m_buddyAlignment = alignment;
    if (layout() && m_buddy && layout()->indexOf(m_buddy) >= 0) {
        layout()->setAlignment(m_buddy, alignment);
        updateGeometry();
    } else {
        relayout();
    }
}

void MCheckBox::setFigureVerticalAlignment(Qt::Alignment alignment)
{
    m_figureAlignment = alignment & Qt::AlignVertical_Mask;
    if (layout() && layout()->indexOf(m_figure) >= 0) {
        QLayoutItem *item = layout()->itemAt(layout()->indexOf(m_figure));
        // Swaps only the vertical bits: left and top with a new centre value become left and
        // centre. The side the figure sits on belongs to relayout().
        item->setAlignment((item->alignment() & ~Qt::AlignVertical_Mask) | m_figureAlignment);
        // The item was changed behind the layout's back, so the layout must be told to recompute.
        layout()->invalidate();
        updateGeometry();
    } else {
        relayout();
    }
}

void MCheckBox::setMarginsInDip(const QMargins &margins)
{
    m_margins = DpiInfo(this).dipToLogical(margins);
    relayout();
}

void MCheckBox::setWordWrapEnabled(bool enabled)
{
    if (auto *label = qobject_cast<MLabel *>(m_buddy))
        label->setWordWrapEnabled(enabled);
    else if (auto *qlabel = qobject_cast<QLabel *>(m_buddy))
        qlabel->setWordWrap(enabled);
}

void MCheckBox::setBackgroundHighlightOnMouseHoverEnabled(bool enabled)
{
    m_watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(enabled);
}

void MCheckBox::setBackgroundHighlightOnMousePressEnabled(bool enabled)
{
    m_watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(enabled);
}

MCheckBoxesGroup *MCheckBox::group() const
{
    return m_group;
}

bool MCheckBox::isChecked() const
{
    return m_figure->isChecked();
}

void MCheckBox::setChecked(bool isChecked)
{
    // The group is told even when the value is unchanged; the equality check below serves
    // ungrouped boxes only.
    if (m_group) {
        m_group->setChecked(this, isChecked, false);
        return;
    }
    if (isChecked == this->isChecked())
        return;
    if (m_mode == RadioButton)
        doSetCheckedAutoExclusive(isChecked, false);
    else
        doSetChecked(isChecked, false);
}

void MCheckBox::toggle()
{
    setChecked(!isChecked());
}

void MCheckBox::setMode(MCheckBox::Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The layout still refers to the old figure, so relayout() has to follow.
    recreateFigure();
    relayout();
}

void MCheckBox::onClicked()
{
    if (m_group) {
        m_group->handleCheckBoxClicked(this);
        return;
    }
    if (m_mode == RadioButton)
        doSetCheckedAutoExclusive(!isChecked(), true);
    else
        doSetChecked(!isChecked(), true);
}

void MCheckBox::doSetChecked(bool checked, bool animated)
{
    doSetFigureChecked(checked, animated);
    emit toggled(checked);
}

void MCheckBox::doSetFigureChecked(bool checked, bool animated)
{
    m_figure->setChecked(checked, animated);
}

// This button goes on before the others go off: if A is on and B is clicked, B sends toggled(true)
// first, then A sends toggled(false). Handlers of the first signal still see both checked.
void MCheckBox::doSetCheckedAutoExclusive(bool checked, bool animated)
{
    // An ungrouped radio button cannot be switched off by a click or by setChecked(false), only by
    // a sibling going on.
    if (isChecked() || !checked)
        return;
    doSetChecked(true, animated);
    if (!parent())
        return;
    for (MCheckBox *sibling : parent()->findChildren<MCheckBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only direct children of the same parent count, and those in a group are left to that
        // group.
        if (sibling != this && !sibling->m_group && sibling->m_mode == RadioButton && sibling->isChecked())
            sibling->doSetChecked(false, animated);
    }
}

void MCheckBox::relayout()
{
    // A widget takes no second layout while it has one. Deleting the layout leaves the figure and
    // the buddy alive.
    delete layout();
    auto *box = new QHBoxLayout(this);
    // The extra pixel on each side leaves room for the focus frame, which paintEvent() draws at
    // m_margins.
    box->setContentsMargins(m_margins + QMargins(1, 1, 1, 1));
    // An average character width of 7 gives 1.2 * 7 = 8.4, cut to 8 pixels.
    box->setSpacing(static_cast<int>(1.2 * QFontMetrics(font()).averageCharWidth()));
    // These two modes put the figure at the right, after the buddy; the others, RotarySwitch
    // included, put it first.
    if (m_mode == ToggleSwitch || m_mode == UpDownSwitch) {
        if (m_buddy)
            box->addWidget(m_buddy, 1, m_buddyAlignment);
        box->addWidget(m_figure, 0, m_figureAlignment | Qt::AlignRight);
    } else {
        box->addWidget(m_figure, 0, m_figureAlignment | Qt::AlignLeft);
        if (m_buddy)
            box->addWidget(m_buddy, 1, m_buddyAlignment);
    }
}

void MCheckBox::recreateFigure()
{
    // The flag lives in the figure, so it is read before the delete. On the first call there is no
    // figure, which counts as unchecked.
    const bool checked = m_figure && m_figure->isChecked();
    delete m_figure;
    switch (m_mode) {
    case CheckBox:
        m_figure = new CheckBoxFigure(this);
        break;
    case RadioButton:
        m_figure = new RadioButtonFigure(this);
        break;
    case ToggleSwitch:
        m_figure = new ToggleSwitchFigure(this);
        break;
    case RotarySwitch:
        m_figure = new RotarySwitchFigure(this);
        break;
    case UpDownSwitch:
        m_figure = new UpDownSwitchFigure(this);
        break;
    }
    // Restores the flag without animation and without toggled, since the state has not changed for
    // listeners.
    m_figure->setChecked(checked, false);
}

void MCheckBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        // Holding Space toggles once; the repeats are still accepted below, so they do not travel
        // on to the parent.
        if (!event->isAutoRepeat())
            toggle();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MCheckBox::paintEvent(QPaintEvent *)
{
    if (QApplication::focusWidget() != this)
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = option.rect.marginsRemoved(m_margins);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
