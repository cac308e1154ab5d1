/*
 * Draws nothing itself: it feeds the style a handle colour and keeps the scroll area's viewport
 * under the bars. The click watcher's two signals lead to adjustStyling, whose repaint runs
 * initStyleOption, where hover state, colour and opacity are settled afresh. Separately, resize
 * events of the parent area reach eventFilter, which enlarges the viewport.
 */
#include "widgets/common/MScrollBar.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionSlider>
#include <QTableView>

#include <cmath>

MScrollBar::MScrollBar(QWidget *parent)
    : MScrollBar(Qt::Vertical, parent)
{
}

MScrollBar::MScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    m_clickWatcher = new MouseClickWatcher(this);
    m_clickWatcher->setSignalsPropagationEnabled(true);
    connect(m_clickWatcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, [this] { adjustStyling(); });
    connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, [this] { adjustStyling(); });
    // The watcher has to exist by now, since isMouseOver uses it without a null check.
    init();
}

void MScrollBar::init()
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_handleColor = QColor();
    m_handleOpacity = 0.125;
    adjustStyling();
    if (auto *area = qobject_cast<QAbstractScrollArea *>(parentWidget()))
        area->installEventFilter(this);
}

void MScrollBar::setHandleColor(const QColor &color)
{
    m_handleColor = color;
    update();
}

void MScrollBar::setHandleOpacity(double opacity)
{
    m_handleOpacity = opacity;
    update();
}

bool MScrollBar::isMouseOver() const
{
    return m_clickWatcher->isMouseOverTarget() || m_clickWatcher->isLeftMouseButtonPressed();
}

void MScrollBar::adjustStyling()
{
    const int thickness = DpiInfo(this).dipToLogicalX(8);
    if (orientation() == Qt::Vertical)
        setFixedWidth(thickness);
    else
        setFixedHeight(thickness);
    update();
}

void MScrollBar::initStyleOption(QStyleOptionSlider *option) const
{
    QScrollBar::initStyleOption(option);
    const bool over = isMouseOver();
    if (over)
        option->state |= QStyle::State_MouseOver;
    else
        option->state &= ~QStyle::State_MouseOver;

    // With the default 0.125 the alpha is round(31.875) = 32, and 64 with the pointer over.
    // Opacities up to 0.875 keep the hover alpha within 255.
    const double opacity = m_handleOpacity + (over ? 0.125 : 0.0);
    QColor color = m_handleColor;
    if (!color.isValid())
        color = MPalette::instance(this)->isDark() ? QColor(255, 255, 255) : QColor(0, 0, 0);
    color.setAlpha(static_cast<int>(std::round(opacity * 255)));
    option->palette.setBrush(QPalette::All, QPalette::Button, QBrush(color));
}

bool MScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Resize || watched == this)
        return QScrollBar::eventFilter(watched, event);
    auto *area = qobject_cast<QAbstractScrollArea *>(watched);
    if (!area) {
        qCritical() << "QScrollArea expected";
        return false;
    }
    // An area of 400 by 300 with a frame of 1 gives 398 by 298; a table with a header 24 high gets
    // a height of 274.
    QSize target(area->width() - 2 * area->frameWidth(), area->height() - 2 * area->frameWidth());
    if (auto *table = qobject_cast<QTableView *>(area))
        target.rheight() -= table->horizontalHeader()->height();
    QWidget *viewport = area->viewport();
    // A fixed size holds through the area's own layout, which runs after this filter. The
    // comparison leaves the second bar of the same area nothing to do.
    if (viewport && viewport->size() != target)
        viewport->setFixedSize(target);
    return false;
}
