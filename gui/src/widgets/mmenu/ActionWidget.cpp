/*
 * Builds a menu row that mirrors a QAction through an icon part and a label part. When the action
 * changes, adjust() updates the row's state and visibility while the parts refresh themselves;
 * relayout() sets the sizes and arranges the parts. A click arrives from the MouseClickWatcher in
 * onClicked(), which lets an MAction veto it, announces the trigger and then activates the action.
 * The action is not owned and may vanish first, so it is held in a QPointer and checked before
 * use.
 */
#include "widgets/mmenu/ActionWidget.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MAction.h"
#include "widgets/check/MCheckBoxIconDrawer.h"
#include "widgets/mmenu/impl/ActionWidgetParts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace action_widget_impl {

namespace {

constexpr int IconSizeInDip = 16;

} // namespace

ActionWidgetIcon::ActionWidgetIcon(QAction *action, QWidget *parent)
    : QWidget(parent)
    , m_action(action)
{
    setFixedSize(DpiInfo(this).dipToLogicalSize(IconSizeInDip));
}

// A checkable action shows a radio button in place of its own icon. Other icons are filtered with
// text(3) when disabled and with text(0) when enabled and greyscale, so an enabled coloured icon
// keeps its colours.
QImage ActionWidgetIcon::createIconImage() const
{
    if (!m_action)
        return {};
    MPalette *palette = MPalette::instance(this);
    const double ratio = devicePixelRatioF();
    if (m_action->isCheckable()) {
        MCheckBoxIconDrawer drawer;
        drawer.size = size();
        drawer.devicePixelRatio = ratio;
        drawer.palette = palette;
        drawer.checked = m_action->isChecked();
        drawer.enabled = isEnabled();
        return drawer.drawRadioButton();
    }
    QImage image = MAction::createIconImage(m_action, size(), ratio);
    if (image.isNull())
        return image;
    if (!isEnabled())
        HslFilter(0, 0, 0, palette->text(3)).apply(&image);
    else if (image.isGrayscale())
        HslFilter(0, 0, 0, palette->text(0)).apply(&image);
    return image;
}

void ActionWidgetIcon::paintEvent(QPaintEvent *)
{
    if (!m_action)
        return;
    const QImage image = createIconImage();
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

ActionWidgetLabel::ActionWidgetLabel(QAction *action, QWidget *parent)
    : MLabel(parent)
    , m_action(action)
{
    connect(action, &QAction::changed, this, &ActionWidgetLabel::refresh);
    connect(MPalette::instance(this), &MPalette::changed, this, &ActionWidgetLabel::refresh);
    refresh();
}

void ActionWidgetLabel::refresh()
{
    if (!m_action)
        return;
    setText(m_action->text());
    const MPalette *palette = MPalette::instance(this);
    // QColor ignores the alpha byte of a plain RGB number, so both reds are opaque. The brighter
    // one is for dark palettes.
    if (MAction::isDestructive(m_action))
        setTextColor(palette->isDark() ? QColor(0xFF0000) : QColor(0xD00000));
    else
        setTextColor(palette->qpalette().color(QPalette::Text));
    setTextElidingEnabled(true);
}

} // namespace action_widget_impl

using namespace action_widget_impl;

namespace {

constexpr int MinimumWidthInDip = 96;
constexpr int SeparatorHeightInDip = 4;
constexpr int RowSpacingInDip = 8;

} // namespace

ActionWidget::ActionWidget(QAction *action, QWidget *parent)
    : QWidget(parent)
    , m_action(action)
{
    m_icon = new ActionWidgetIcon(action, this);
    m_label = new ActionWidgetLabel(action, this);
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &ActionWidget::onClicked);
    // Deferred, because the action may be destroyed while this row is still handling the click
    // that triggered it.
    connect(action, &QObject::destroyed, this, &QObject::deleteLater);
    connect(action, &QAction::changed, this, &ActionWidget::adjust);
    connect(action, &QAction::changed, m_icon, [icon = m_icon] { icon->refresh(); });
    relayout();
    adjust();
}

void ActionWidget::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    relayout();
    adjust();
}

void ActionWidget::onClicked()
{
    if (!m_action || !m_action->isEnabled())
        return;
    if (auto *action = qobject_cast<MAction *>(m_action)) {
        bool cancel = false;
        // The handler gets a pointer to a local variable, so it must be connected directly; a
        // queued one would run after the variable is gone.
        emit action->clicked(&cancel);
        if (cancel)
            return;
    }
    // A slot of beforeActionTrigger() may delete the action or even this row. The local pointer
    // survives both, and no member is read after the signal.
    QPointer<QAction> action = m_action;
    emit beforeActionTrigger();
    if (action)
        action->activate(QAction::Trigger);
}

void ActionWidget::relayout()
{
    if (!m_action)
        return;
    // A widget can have only one layout, so the old one goes first. The icon and label are
    // children of the row and outlive it.
    delete layout();
    const DpiInfo dpi(this);
    setMinimumWidth(dpi.dipToLogicalX(MinimumWidthInDip));
    if (m_action->isSeparator()) {
        setFixedHeight(dpi.dipToLogicalY(SeparatorHeightInDip));
        return;
    }
    auto *row = new QHBoxLayout(this);
    row->setAlignment(m_alignment);
    row->setContentsMargins(dpi.dipToLogical(QMargins(10, 10, 16, 10)));
    row->setSpacing(dpi.dipToLogicalX(RowSpacingInDip));
    row->addWidget(m_icon);
    row->addWidget(m_label);
}

void ActionWidget::adjust()
{
    if (!m_action)
        return;
    const bool separator = m_action->isSeparator();
    setEnabled(m_action->isEnabled() && !separator);
    // Hiding the row explicitly sets the attribute that MMenuSection::insertWidget() tests to keep
    // the row of a hidden action hidden.
    setVisible(m_action->isVisible());
    // In a centred row a blank icon is hidden, so that it does not push the text off centre. In
    // other rows it keeps its place, which lines the labels up.
    m_icon->setVisible(!separator && (!m_icon->isBlank() || !(m_alignment & Qt::AlignHCenter)));
    m_label->setVisible(!separator);
    // QAction offers its text as the tool tip when none was set; a tip equal to the text is not
    // taken over.
    if (m_action->toolTip() != m_action->text())
        setToolTip(m_action->toolTip());
    update();
}
