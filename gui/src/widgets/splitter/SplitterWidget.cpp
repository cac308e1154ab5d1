/*
 * Places two child panes and a boundary band by recomputing their geometry from a stored preferred
 * extent. Setters, resizes, layout requests and drags end in adjustWidgetsGeometry(), which asks
 * boundaryPosition() for the clamped split. A drag arrives from the boundary widget as a pixel
 * delta, becomes a new preferred extent and goes through the same setter as a programmatic change.
 * The preferred extent is stored unclamped, so limits apply when it is read and a splitter that
 * grows again can return to it. The splitter owns its panes until they are taken.
 */
#include "widgets/splitter/SplitterWidget.h"

#include "dpi/DpiInfo.h"
#include "widgets/splitter/SplitterBoundaryBaseWidget.h"

#include <QEvent>
#include <QLayoutItem>

#include <algorithm>

namespace {

// The extent a pane's own constraints ask for along the orientation, as layouts take
// them (its explicit minimum, else what its size policy and hints allow).
int paneMinimumExtent(const QWidget *pane, Qt::Orientation orientation)
{
    if (!pane)
        return 0;
    // QWidgetItem counts a hidden pane as empty, so such a pane asks for 0. The const_cast is
    // needed because its constructor takes a non-const widget.
    const QSize minimum = QWidgetItem(const_cast<QWidget *>(pane)).minimumSize();
    return orientation == Qt::Horizontal ? minimum.width() : minimum.height();
}

} // namespace

SplitterWidget::SplitterWidget(QWidget *parent)
    : QWidget(parent)
{
    const DpiInfo dpi(this);
    m_firstOverlap = dpi.dipToLogicalX(8);
    m_secondOverlap = dpi.dipToLogicalX(8);
    m_minFirstExtent = dpi.dipToLogicalX(32);
    m_minSecondExtent = dpi.dipToLogicalX(32);
}

SplitterWidget::~SplitterWidget()
{
    // Each pane is disconnected and its slot cleared before the delete, so onWidgetDestroyed()
    // does not run and lay out a splitter that is being torn down.
    for (QWidget **slot : {&m_first, &m_second}) {
        if (QWidget *pane = *slot) {
            disconnect(pane, nullptr, this, nullptr);
            *slot = nullptr;
            delete pane;
        }
    }
    delete m_boundary;
    m_boundary = nullptr;
}

void SplitterWidget::setFirstWidget(QWidget *widget)
{
    if (!widget) {
        qCritical() << "widget == nullptr";
        return;
    }
    m_first = widget;
    onWidgetSet(widget);
}

void SplitterWidget::setSecondWidget(QWidget *widget)
{
    if (!widget) {
        qCritical() << "widget == nullptr";
        return;
    }
    m_second = widget;
    onWidgetSet(widget);
}

QWidget *SplitterWidget::take(QWidget **slot, QWidget *newParent)
{
    QWidget *pane = *slot;
    if (!pane)
        return nullptr;
    *slot = nullptr;
    // The pane's later destruction no longer concerns this splitter. The setParent() call also
    // hides the pane, so the taker has to show it.
    disconnect(pane, &QObject::destroyed, this, &SplitterWidget::onWidgetDestroyed);
    pane->setParent(newParent);
    updateBaseBoundaryWidgetIfRequired();
    adjustWidgetsGeometry();
    updateGeometry();
    return pane;
}

QWidget *SplitterWidget::takeFirstWidget(QWidget *newParent) { return take(&m_first, newParent); }
QWidget *SplitterWidget::takeSecondWidget(QWidget *newParent) { return take(&m_second, newParent); }

void SplitterWidget::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    adjustWidgetsGeometry();
    updateGeometry();
}

void SplitterWidget::setPreferredMainWidgetExtent(int extent)
{
    m_preferredMainExtent = extent;
    adjustWidgetsGeometry();
    // Emitted on every call, even when clamping leaves the boundary where it was.
    emit boundaryMoved();
}

void SplitterWidget::setBoundaryFirstWidgetOverlap(int overlap)
{
    m_firstOverlap = overlap;
    adjustWidgetsGeometry();
}

void SplitterWidget::setBoundarySecondWidgetOverlap(int overlap)
{
    m_secondOverlap = overlap;
    adjustWidgetsGeometry();
}

void SplitterWidget::setBoundaryFirstWidgetOverlapInDip(double overlap)
{
    setBoundaryFirstWidgetOverlap(static_cast<int>(DpiInfo(this).dipToLogicalX(overlap)));
}

void SplitterWidget::setBoundarySecondWidgetOverlapInDip(double overlap)
{
    setBoundarySecondWidgetOverlap(static_cast<int>(DpiInfo(this).dipToLogicalX(overlap)));
}

void SplitterWidget::setMinFirstWidgetExtent(int extent)
{
    m_minFirstExtent = extent;
    adjustWidgetsGeometry();
    // The minimums enter minimumSizeHint(), so the parent layout has to ask again.
    updateGeometry();
}

void SplitterWidget::setMinSecondWidgetExtent(int extent)
{
    m_minSecondExtent = extent;
    adjustWidgetsGeometry();
    updateGeometry();
}

void SplitterWidget::setFirstWidgetTheMain(bool firstIsMain)
{
    m_firstIsMain = firstIsMain;
    adjustWidgetsGeometry();
}

bool SplitterWidget::setBoundaryWidget(SplitterBoundaryBaseWidget *widget)
{
    // A refused widget is not adopted and stays with the caller.
    if (!m_first || !m_second)
        return false;
    if (m_boundary)
        m_boundary->deleteLater();
    m_boundary = widget;
    if (m_boundary) {
        connect(m_boundary, &SplitterBoundaryBaseWidget::boundaryShiftRequested, this,
                &SplitterWidget::onBoundaryShiftRequested);
        m_boundary->show();
        // The band overlaps both panes and must lie above them to receive the mouse.
        m_boundary->raise();
    }
    adjustWidgetsGeometry();
    return true;
}

int SplitterWidget::length() const
{
    return m_orientation == Qt::Horizontal ? width() : height();
}

int SplitterWidget::effectiveMinFirstExtent() const
{
    return std::max(m_minFirstExtent, paneMinimumExtent(m_first, m_orientation));
}

int SplitterWidget::effectiveMinSecondExtent() const
{
    return std::max(m_minSecondExtent, paneMinimumExtent(m_second, m_orientation));
}

int SplitterWidget::boundaryPosition() const
{
    const int l = length();
    // A pane never gets less than its own minimum: Qt would widen it over the other one.
    // When both minimums do not fit, the first pane keeps its own.
    if (m_preferredMainExtent == unsetExtent) {
        // The configured minimums are not consulted for the even split, just the panes' own: at
        // length 500 with a second pane needing 300, min(250, 200) gives 200.
        const int minFirst = paneMinimumExtent(m_first, m_orientation);
        const int minSecond = paneMinimumExtent(m_second, m_orientation);
        return std::max(minFirst, std::min(l / 2, l - minSecond));
    }
    // 64-bit so extreme preferred extents cannot overflow.
    const long long candidate = m_firstIsMain ? m_preferredMainExtent : static_cast<long long>(l) - m_preferredMainExtent;
    // With length 500, the second pane as main at 200 and minimums of 32, the candidate is 300,
    // upper is 468 and the split is 300; a preferred 490 would give 10, raised to 32.
    const long long upper = static_cast<long long>(l) - effectiveMinSecondExtent();
    return static_cast<int>(std::max<long long>(effectiveMinFirstExtent(), std::min(candidate, upper)));
}

QSize SplitterWidget::minimumSizeHint() const
{
    if (!m_first && !m_second)
        return QWidget::minimumSizeHint();
    const Qt::Orientation across = m_orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    // Two panes add up, each at its effective minimum; a lone pane fills the splitter, so just its
    // own constraints count.
    int along = 0;
    if (m_first && m_second)
        along = effectiveMinFirstExtent() + effectiveMinSecondExtent();
    else
        along = paneMinimumExtent(m_first ? m_first : m_second, m_orientation);
    const int acrossExtent = std::max(paneMinimumExtent(m_first, across), paneMinimumExtent(m_second, across));
    return m_orientation == Qt::Horizontal ? QSize(along, acrossExtent) : QSize(acrossExtent, along);
}

bool SplitterWidget::event(QEvent *event)
{
    // A pane's constraints changed (its layout or an explicit minimum): place the panes
    // anew and let the parent ask again.
    if (event->type() == QEvent::LayoutRequest) {
        adjustWidgetsGeometry();
        updateGeometry();
    }
    return QWidget::event(event);
}

void SplitterWidget::adjustWidgetsGeometry()
{
    const int w = width();
    const int h = height();
    if (!m_first || !m_second) {
        if (QWidget *only = m_first ? m_first : m_second)
            only->setGeometry(0, 0, w, h);
        return;
    }
    const int p = boundaryPosition();
    if (m_orientation == Qt::Horizontal) {
        // A QRect made from two points includes both corners, hence the - 1: at width 500 and
        // split 200 the first pane covers 0 to 199, the second 200 to 499, and overlaps of 8 put
        // the band on 192 to 207.
        m_first->setGeometry(QRect(QPoint(0, 0), QPoint(p - 1, h - 1)));
        m_second->setGeometry(QRect(QPoint(p, 0), QPoint(w - 1, h - 1)));
        if (m_boundary)
            m_boundary->setGeometry(QRect(QPoint(p - m_firstOverlap, 0), QPoint(p + m_secondOverlap - 1, h - 1)));
    } else {
        m_first->setGeometry(QRect(QPoint(0, 0), QPoint(w - 1, p - 1)));
        m_second->setGeometry(QRect(QPoint(0, p), QPoint(w - 1, h - 1)));
        if (m_boundary)
            m_boundary->setGeometry(QRect(QPoint(0, p - m_firstOverlap), QPoint(w - 1, p + m_secondOverlap - 1)));
    }
}

void SplitterWidget::updateBaseBoundaryWidgetIfRequired()
{
    if (m_first && m_second && !m_boundary) {
        setBoundaryWidget(new SplitterBoundaryBaseWidget(this));
    } else if ((!m_first || !m_second) && m_boundary) {
        m_boundary->deleteLater();
        m_boundary = nullptr;
    }
}

void SplitterWidget::onBoundaryShiftRequested(const QPoint &delta)
{
    const int d = m_orientation == Qt::Horizontal ? delta.x() : delta.y();
    const int p = boundaryPosition();
    // Starts from the visible split rather than the stored extent, which may lie beyond the
    // limits. With the second pane as main, length 500, split 300 and a shift of 10, that pane
    // gets 190.
    setPreferredMainWidgetExtent(m_firstIsMain ? p + d : length() - p - d);
}

void SplitterWidget::onWidgetSet(QWidget *widget)
{
    widget->setParent(this);
    widget->show();
    updateBaseBoundaryWidgetIfRequired();
    adjustWidgetsGeometry();
    updateGeometry();
    // Unique, so setting the same pane again does not connect it twice.
    connect(widget, &QObject::destroyed, this, &SplitterWidget::onWidgetDestroyed, Qt::UniqueConnection);
}

void SplitterWidget::onWidgetDestroyed(QObject *object)
{
    // The pane is in destruction, so its address is only compared; its slot must be empty before
    // the layout below runs.
    if (object == m_first)
        m_first = nullptr;
    if (object == m_second)
        m_second = nullptr;
    updateBaseBoundaryWidgetIfRequired();
    adjustWidgetsGeometry();
    updateGeometry();
}

void SplitterWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    adjustWidgetsGeometry();
}
