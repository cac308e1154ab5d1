/*
 * Dresses a panel shown in an overlay with a border and a title bar, and lets the user move it out
 * into a tool window. The title bar turns its buttons into signals, which the frame connects to
 * undocking and to the panel's close(). Dragging the title bar is followed by a separate
 * transparent widget over the whole overlay: it filters the mouse events, draws an outline of the
 * dragged frame and calls undock() on release if the pointer is far enough away. The frame itself
 * stays where it is during the drag.
 */
#include "widgets/tool_widget/ToolWidgetFrame.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "image/PainterUtil.h"
#include "palette/MPalette.h"
#include "widgets/overlay_widget/OverlayWidget.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWindow.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int CaptionSpacingInDip = 10;
constexpr int DragThresholdInDip = 8;
const QPoint UndockOffsetInDip(1, 33);

MButton *makeTitleBarButton(const SvgIcon &icon, const QString &toolTip, QWidget *parent)
{
    auto *button = new MButton(icon, parent);
    button->setStyle(MButtonStyleTitleBar::global());
    button->setToolTip(toolTip);
    return button;
}

} // namespace

ToolWidgetFrame::ToolWidgetFrame(ToolWidget *toolWidget, OverlayWidget *overlay)
    : QWidget(overlay)
    , m_toolWidget(toolWidget)
{
    toolWidget->setParent(this);
    m_titleBar = new ToolWidgetTitleBar(toolWidget, this);
    // The frame has no purpose without its panel and goes when the panel is destroyed.
    connect(toolWidget, &QObject::destroyed, this, &QObject::deleteLater);
    connect(m_titleBar, &ToolWidgetTitleBar::undockRequested, this, &ToolWidgetFrame::onUndockRequested);
    // Goes through the panel's closeEvent(), so the inner widget can still refuse.
    connect(m_titleBar, &ToolWidgetTitleBar::closeRequested, toolWidget, &QWidget::close);
    setFocusProxy(toolWidget);
    setPalette(toolWidget->palette());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(toolWidget);
    toolWidget->show();
    // A child of the overlay, not of the frame, because the outline has to be visible outside the
    // frame. Created after the frame, it is stacked above it.
    auto *undocker = new ToolWidgetUndocker(this, overlay);
    undocker->show();
}

void ToolWidgetFrame::setTitleBarVisible(bool visible)
{
    m_titleBar->setVisible(visible);
}

// Hands the panel to a tool window placed at screenRect, in global coordinates; a null rectangle
// derives the place from the panel itself. Does nothing once the panel is gone.
void ToolWidgetFrame::undock(const QRect &screenRect)
{
    if (!m_toolWidget)
        return;
    ToolWindow *window = ToolWindow::showInToolWindow(m_toolWidget);
    if (!screenRect.isNull()) {
        window->setGeometry(screenRect);
    } else {
        const QPoint origin = m_toolWidget->mapToGlobal(QPoint(0, 0)) + QPoint(0, 1);
        window->setGeometry(QRect(origin, m_toolWidget->size()));
    }
    // The panel must have left the frame by the time this takes effect, since a deleted widget
    // takes its children along.
    deleteLater();
}

void ToolWidgetFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    painter.fillRect(rect(), palette->qpalette().color(QPalette::Window));
    // A frame that fills its parent completely gets no edge.
    if (parentWidget() && size() != parentWidget()->size())
        PainterUtil::drawOnePhysicalPixelEdges(palette->frame(), &painter);
}

int ToolWidgetFrame::widthShowingWholeTitle(const QWidget *content)
{
    // Climbs from the content's parent to the nearest enclosing frame. The result is 0 when there
    // is none, as in a tool window, or when the title bar is hidden, so a caller can use it as a
    // minimum width.
    for (const QWidget *ancestor = content ? content->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        if (const auto *frame = qobject_cast<const ToolWidgetFrame *>(ancestor)) {
            // isHidden() reports an explicit hide, so the answer is also right before the window
            // is shown; isVisible() would be false then.
            if (frame->m_titleBar->isHidden())
                return 0;
            const QMargins margins = frame->layout()->contentsMargins();
            return frame->m_titleBar->widthShowingWholeCaption() + margins.left() + margins.right();
        }
    }
    return 0;
}

ToolWidgetTitleBar::ToolWidgetTitleBar(QWidget *toolWidget, QWidget *parent)
    : QWidget(parent)
{
    m_caption = new MLabel(toolWidget->windowTitle(), this);
    m_caption->setTextElidingEnabled(true);
    connect(toolWidget, &QWidget::windowTitleChanged, m_caption, &MLabel::setText);
    // With the Ignored policy, the layout disregards the caption's preferred width: a long title
    // is elided and doesn't widen the panel.
    m_caption->setSizePolicy(QSizePolicy::Ignored, m_caption->sizePolicy().verticalPolicy());

    m_closeButton = makeTitleBarButton(Glyphs::windowClose(), TrCommon::close(), this);
    m_undockButton = makeTitleBarButton(Glyphs::windowUndock(), TrCommon::undock(), this);
    m_closeButton->setVisible(isClosable(toolWidget));
    m_undockButton->setVisible(isUndockable(toolWidget));
    connect(m_undockButton, &MButton::clicked, this, &ToolWidgetTitleBar::undockRequested);
    connect(m_closeButton, &MButton::clicked, this, &ToolWidgetTitleBar::closeRequested);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    relayout();
}

bool ToolWidgetTitleBar::isUndockable(QWidget *widget)
{
    auto *tool = qobject_cast<ToolWidget *>(widget);
    // Undocking needs both the option and a non-null key.
    return tool && tool->options().undockableIfOnDesktop && !tool->key().isNull();
}

bool ToolWidgetTitleBar::isClosable(QWidget *widget)
{
    auto *tool = qobject_cast<ToolWidget *>(widget);
    // A widget that is not a ToolWidget has no options to forbid it and counts as closable.
    return !tool || tool->options().closableIfInOverlay;
}

void ToolWidgetTitleBar::relayout()
{
    // Deleting the layout leaves the caption and the buttons alive as children of the title bar,
    // ready for the new row.
    delete layout();
    const int spacing = DpiInfo(this).dipToLogicalX(CaptionSpacingInDip);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(spacing);
    row->addWidget(m_caption, 1, Qt::AlignVCenter);
    row->addSpacing(spacing);
    row->addWidget(m_undockButton);
    row->addWidget(m_closeButton);
}

int ToolWidgetTitleBar::widthShowingWholeCaption() const
{
    // Adds up what relayout() puts in the row: with spacings of 10, a caption of 120 and two shown
    // buttons of 30, the width is 20 + 120 + 60 = 200. The frame adds its margins of 1 on each
    // side, giving 202.
    int width = 2 * DpiInfo(this).dipToLogicalX(CaptionSpacingInDip) + m_caption->sizeHint().width();
    for (const MButton *button : {m_undockButton, m_closeButton})
        if (!button->isHidden())
            width += button->sizeHint().width();
    return width;
}

void ToolWidgetTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    painter.fillRect(rect(), palette->qpalette().color(QPalette::Base));
    PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::BottomEdge, &painter);
}

ToolWidgetUndocker::ToolWidgetUndocker(ToolWidgetFrame *frame, OverlayWidget *overlay)
    : QWidget(overlay)
    , m_frame(frame)
    , m_overlay(overlay)
{
    // Mouse events pass through to the widgets below, so the drag is observed through the event
    // filter on the title bar.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->installEventFilter(this);
    frame->titleBar()->installEventFilter(this);
    setGeometry(overlay->rect());
}

bool ToolWidgetUndocker::isDragThresholdReached() const
{
    // Measures the straight distance from the press, not the path travelled, so dragging back
    // cancels the undocking. At scale 1, a move of (6, 6) is about 8.5 and passes the threshold of
    // 8, while (8, 0) does not.
    const QPoint d = m_currentPoint - m_pressPoint;
    return std::hypot(d.x(), d.y()) > DpiInfo(this).dipToLogicalX(double(DragThresholdInDip));
}

bool ToolWidgetUndocker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_overlay) {
        if (event->type() == QEvent::Resize)
            setGeometry(m_overlay->rect());
        // Every path returns false: the filter just watches, and the title bar still receives its
        // events.
        return false;
    }
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!m_frame || watched != m_frame->titleBar())
        return false;
    switch (type) {
    case QEvent::MouseButtonPress: {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        // A non-null m_dragRect means that a drag is in progress. It starts as the frame's
        // geometry and is treated as overlay coordinates.
        m_dragRect = m_frame->geometry();
        m_pressPoint = p;
        m_currentPoint = p;
        update();
        break;
    }
    case QEvent::MouseMove: {
        // A move without a preceding press is no drag.
        if (m_dragRect.isNull())
            break;
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        // Shifts by the step since the last event. The points are relative to the title bar, which
        // works because the frame doesn't move meanwhile.
        m_dragRect.translate(p - m_currentPoint);
        m_currentPoint = p;
        update();
        break;
    }
    case QEvent::MouseButtonRelease: {
        // Rectangle and decision are taken before the reset below, as isDragThresholdReached()
        // reads the two points cleared there.
        const QRect dragged = m_dragRect;
        const bool undock = !dragged.isNull() && isDragThresholdReached();
        m_dragRect = QRect();
        m_pressPoint = QPoint();
        m_currentPoint = QPoint();
        update();
        if (undock && m_overlay) {
            const QPoint topLeft = m_overlay->mapToGlobal(dragged.topLeft())
                                   + DpiInfo(this).dipToLogical(UndockOffsetInDip);
            m_frame->undock(QRect(topLeft, m_frame->size()));
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void ToolWidgetUndocker::paintEvent(QPaintEvent *)
{
    if (m_dragRect.isNull())
        return;
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    // The accent colour tells the user that releasing now would undock the panel; before the
    // threshold the outline is grey.
    painter.setPen(QPen(isDragThresholdReached() ? palette->accent() : QColor(0x8E8E93), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_dragRect);
}
