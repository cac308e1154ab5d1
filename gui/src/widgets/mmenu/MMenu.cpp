/*
 * Builds popup menus out of sections stacked in a column, each holding rows such as actions,
 * titles, texts or horizontal bars. New content goes through insertWidget() into the last section,
 * which is created on demand, and relayout() rebuilds the column from the menu's direct child
 * widgets. Choosing an action row hides the menu first, and the action's triggered() signal then
 * schedules the menu's deletion. A submenu appears as a row for its own menu action, which opens
 * it and disposes of the parent menu.
 */
#include "widgets/mmenu/MMenu.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/button/MAction.h"
#include "widgets/label/MLabel.h"
#include "widgets/mmenu/ActionWidget.h"
#include "widgets/mmenu/impl/MMenuParts.h"
#include "widgets/overlay_widget/OverlayWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace mmenu_impl {

namespace {

constexpr int SectionMinimumWidthInDip = 140;
constexpr int TextMarginInDip = 8;

// One device pixel wide on any screen: at a pixel ratio of 2 the width is 0.5 logical pixels.
QPen hairlinePen(const QWidget *widget)
{
    QPen pen(hairlineColor(widget));
    pen.setWidthF(1.0 / widget->devicePixelRatioF());
    return pen;
}

} // namespace

QColor hairlineColor(const QWidget *widget)
{
    return MPalette::instance(widget)->isDark() ? QColor(255, 255, 255, 32) : QColor(0, 0, 0, 24);
}

MMenuSection::MMenuSection(QWidget *parent)
    : PopupBoxSection(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setMinimumWidth(DpiInfo(this).dipToLogicalX(SectionMinimumWidthInDip));
}

void MMenuSection::insertWidget(int index, QWidget *widget)
{
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    if (!column) {
        qCritical() << "QVBoxLayout expected";
        return;
    }
    // Reparenting hides the widget; a row hidden on purpose (the row of a hidden action)
    // stays hidden.
    const bool isHiddenOnPurpose = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setParent(this);
    // Lets a widget that is already in this column move to another place. The index therefore
    // counts the rows without it; a negative index appends.
    column->removeWidget(widget);
    column->insertWidget(index, widget);
    if (!isHiddenOnPurpose)
        widget->show();
}

// The base class paints first, so the lines lie on top of its output. A separator row is filled
// whole, and any other visible row gets a line along its top edge.
void MMenuSection::paintEvent(QPaintEvent *event)
{
    PopupBoxSection::paintEvent(event);
    QPainter painter(this);
    painter.setPen(hairlinePen(this));
    const QColor color = hairlineColor(this);
    for (int i = 0; i < layout()->count(); ++i) {
        QWidget *widget = layout()->itemAt(i)->widget();
        if (!widget || !widget->isVisible())
            continue;
        auto *row = qobject_cast<ActionWidget *>(widget);
        if (row && row->action() && row->action()->isSeparator()) {
            painter.fillRect(widget->geometry(), color);
            continue;
        }
        const QRect g = widget->geometry();
        painter.drawLine(QPointF(g.left(), g.top()), QPointF(g.right(), g.top()));
    }
}

MMenuActionBar::MMenuActionBar(const QList<QAction *> &actions, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QAction *action : sortedByDestructiveness(actions)) {
        auto *button = new ActionWidget(action, this);
        button->setAlignment(Qt::AlignCenter);
        row->addWidget(button);
    }
}

// Creation order, which is the sorted order the constructor used rather than the order of the list
// passed in.
QList<ActionWidget *> MMenuActionBar::actionWidgets() const
{
    return findChildren<ActionWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

// Moves destructive actions to the end and keeps the order within both groups: with only Delete
// destructive, Delete, Cancel, Copy becomes Cancel, Copy, Delete. Marking an action later does not
// move its button, as the sorting happens once, when the bar is built.
QList<QAction *> MMenuActionBar::sortedByDestructiveness(const QList<QAction *> &actions)
{
    QList<QAction *> result;
    for (QAction *action : actions) {
        if (!MAction::isDestructive(action))
            result.append(action);
    }
    for (QAction *action : actions) {
        if (MAction::isDestructive(action))
            result.append(action);
    }
    return result;
}

void MMenuActionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(hairlinePen(this));
    for (ActionWidget *button : actionWidgets()) {
        const QRect g = button->geometry();
        painter.drawLine(QPointF(g.right(), g.top()), QPointF(g.right(), g.bottom()));
    }
}

MMenuTextWidget::MMenuTextWidget(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    m_label = new QLabel(this);
    // Rows carry outside text: never auto-detected as rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(text);
    m_label->setWordWrap(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(DpiInfo(this).dipToLogicalMargins(TextMarginInDip));
    column->addWidget(m_label, 0, Qt::AlignCenter);
    connect(MPalette::instance(this), &MPalette::changed, this, &MMenuTextWidget::adjust);
    adjust();
}

void MMenuTextWidget::adjust()
{
    m_label->setStyleSheet(QStringLiteral("QLabel {color: ") + MPalette::instance(this)->text(0).name(QColor::HexArgb)
                           + QStringLiteral(";}"));
}

MMenuTitleWidget::MMenuTitleWidget(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    auto *label = new MLabel(text, this);
    label->setTextElidingEnabled(true);
    label->setTextContrastLevel(1);
    row->addWidget(label, 0, Qt::AlignCenter);
}

} // namespace mmenu_impl

using namespace mmenu_impl;

namespace {

constexpr int SectionSpacingInDip = 6;

} // namespace

MMenu::MMenu(const QString &title, QWidget *parent)
    : PopupBox(parent)
{
    m_menuAction = new MAction(title, this);
    connect(m_menuAction, &QAction::triggered, this, &MMenu::onMenuActionTriggered);
    setResizeToContents(true);
}

MMenu::MMenu(QWidget *parent)
    : MMenu(QString(), parent)
{
}

void MMenu::relayout()
{
    // The sections are children of the menu, not of the layout, so they survive and are added
    // again below.
    delete layout();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(DpiInfo(this).dipToLogicalY(SectionSpacingInDip));
    // A row created with the menu as its parent may be listed here too, if its section is only now
    // being made. It leaves this column when insertWidget() moves it into the section.
    for (QObject *child : children()) {
        if (child->isWidgetType())
            column->addWidget(static_cast<QWidget *>(child));
    }
}

MMenuSection *MMenu::getOrCreateLastSection()
{
    const auto sections = findChildren<MMenuSection *>(QString(), Qt::FindDirectChildrenOnly);
    if (!sections.isEmpty())
        return sections.last();
    auto *section = new MMenuSection(this);
    relayout();
    return section;
}

// The new section becomes the last child section, so whatever is added from now on lands in it.
void MMenu::beginSection()
{
    new MMenuSection(this);
    relayout();
}

void MMenu::addTitle(const QString &text)
{
    addWidget(new MMenuTitleWidget(text, this));
}

void MMenu::addText(const QString &text)
{
    addWidget(new MMenuTextWidget(text, this));
}

void MMenu::addWidget(QWidget *widget)
{
    insertWidget(-1, widget);
}

void MMenu::insertWidget(int index, QWidget *widget)
{
    if (!widget) {
        qCritical() << "nullptr encountered";
        return;
    }
    getOrCreateLastSection()->insertWidget(index, widget);
}

void MMenu::addAction(QAction *action)
{
    // The qualified name is needed: an unqualified call would pick this same overload and recurse
    // without end.
    QWidget::addAction(action);
    auto *row = new ActionWidget(action, this);
    addWidget(row);
    connectActionWidget(row);
}

MAction *MMenu::addAction(const QString &text)
{
    auto *action = new MAction(text, this);
    addAction(static_cast<QAction *>(action));
    return action;
}

MAction *MMenu::addAction(const SvgIcon &icon, const QString &text)
{
    auto *action = new MAction(icon, text, this);
    addAction(static_cast<QAction *>(action));
    return action;
}

// Vertical actions become separate rows in the given order. Horizontal ones share one bar, which
// puts destructive actions last, and are not registered through QWidget::addAction().
void MMenu::addActions(const QList<QAction *> &actions, Qt::Orientation orientation)
{
    if (orientation == Qt::Vertical) {
        for (QAction *action : actions)
            addAction(action);
        return;
    }
    auto *bar = new MMenuActionBar(actions, this);
    addWidget(bar);
    for (ActionWidget *row : bar->actionWidgets())
        connectActionWidget(row);
}

// The row is deliberately not passed to connectActionWidget(): the submenu's
// onMenuActionTriggered() disposes of this menu instead. For that the submenu must have this menu
// as its parent widget.
void MMenu::addMenu(MMenu *menu)
{
    menu->hide();
    addWidget(new ActionWidget(menu->menuAction(), this));
}

// Deletes the sections with their rows at once, so it must not be called from a signal of one of
// those rows. Actions are not widgets and stay with the menu.
void MMenu::clear()
{
    const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        delete child;
}

// ActionWidget emits beforeActionTrigger() before it activates the action, so the action's
// handlers run with the menu already hidden. Deferred deletion lets the other slots of triggered()
// finish. As it hangs on the action itself, triggering the action by other means deletes the menu
// too.
void MMenu::connectActionWidget(ActionWidget *row)
{
    connect(row, &ActionWidget::beforeActionTrigger, this, &QWidget::hide);
    connect(row->action(), &QAction::triggered, this, &QObject::deleteLater);
}

void MMenu::onMenuActionTriggered()
{
    if (auto *parentMenu = qobject_cast<MMenu *>(parentWidget())) {
        // Only scheduled, so the chain of parents walked below is still intact.
        parentMenu->deleteLater();
        for (QObject *o = parentMenu->parent(); o; o = o->parent()) {
            if (auto *overlay = qobject_cast<OverlayWidget *>(o)) {
                // Opens the submenu in the widget that hosts the nearest overlay above the parent
                // menu. Without a parent menu, or without such an overlay, the plain popup() below
                // is used.
                popupIn(overlay->parentWidget());
                return;
            }
        }
        qCritical() << "OverlayWidget not found in parent chain";
    }
    popup();
}
