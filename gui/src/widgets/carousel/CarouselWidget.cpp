/*
 * Keeps an ordered list of child pages and the index of the current one. ensureConsistency() turns
 * that state into geometry and visibility and pulls a stray index back into range; it runs after a
 * page change, a removal and a resize. Stepping with slideForward() or slideBackward() first asks
 * listeners through leaveCurrentEvent, then switches the page and lets the animator cover the
 * change. A page deleted elsewhere leaves the list through its destroyed signal.
 */
#include "widgets/carousel/CarouselWidget.h"

#include "widgets/carousel/CarouselWidgetTransitionAnimator.h"

#include <QApplication>
#include <QInputMethod>
#include <QKeyEvent>

#include <algorithm>

CarouselWidget::CarouselWidget(QWidget *parent)
    : QWidget(parent)
{
    // Queued, so focus moves only once the code that changed the page has finished. The page is
    // looked up at that time, so after several quick changes the last one gets the focus.
    connect(this, &CarouselWidget::currentChanged, this, [this] {
        if (QWidget *current = currentWidget())
            current->setFocus(Qt::OtherFocusReason);
    }, Qt::QueuedConnection);
}

CarouselWidget::~CarouselWidget()
{
    // Child pages are deleted by the base destructor, when m_widgets is already gone; their
    // destroyed signal must not reach onWidgetDestroyed() then.
    for (QWidget *widget : std::as_const(m_widgets))
        disconnect(widget, &QObject::destroyed, this, &CarouselWidget::onWidgetDestroyed);
}

void CarouselWidget::addWidget(QWidget *widget)
{
    if (!widget) {
        qCritical() << "widget == nullptr";
        return;
    }
    if (m_widgets.contains(widget)) {
        qCritical() << "Already contains this widget.";
        return;
    }
    widget->setParent(this);
    widget->hide();
    m_widgets.append(widget);
    connect(widget, &QObject::destroyed, this, &CarouselWidget::onWidgetDestroyed);
    // The first page becomes current at once, so currentChanged(0) is sent before
    // widgetInserted(0).
    if (m_widgets.size() == 1)
        setCurrentWidget(widget, false);
    emit widgetInserted(m_widgets.size() - 1);
}

// The page is hidden but stays a child of the carousel. An unknown widget gives index -1, for
// which removeAt() only refreshes the layout.
void CarouselWidget::removeWidget(QWidget *widget)
{
    const int index = m_widgets.indexOf(widget);
    if (index >= 0)
        widget->hide();
    removeAt(index);
}

// With pages A, B, C and B current, removing B leaves index 1 on C; ensureConsistency() sees no
// move, so currentChanged(1) is sent here. With C current, removing C makes ensureConsistency()
// pull index 2 back to 1 and send the signal itself, and the index check here prevents a second
// one.
void CarouselWidget::removeAt(int index)
{
    QWidget *oldCurrent = currentWidget();
    const int indexBefore = m_currentIndex;
    if (index >= 0) {
        // A removed page that stays a child must not reach this carousel when it goes,
        // least of all while the carousel is being destroyed.
        disconnect(m_widgets.at(index), &QObject::destroyed, this, &CarouselWidget::onWidgetDestroyed);
        m_widgets.removeAt(index);
        // A page before the current one went: the same page stays current.
        if (index < m_currentIndex)
            --m_currentIndex;
    }
    ensureConsistency();
    if (index < 0)
        return;
    // ensureConsistency reported a moved index; report a new page at the same index too.
    if (currentWidget() != oldCurrent && m_currentIndex == indexBefore)
        emit currentChanged(m_currentIndex);
    emit widgetRemoved(index);
}

void CarouselWidget::setTitleBar(QWidget *titleBar)
{
    delete m_titleBar;
    m_titleBar = titleBar;
    if (m_titleBar)
        m_titleBar->show();
}

QWidget *CarouselWidget::widgetAt(int index) const
{
    // Null for an index out of range lets the neighbour lookups run past the ends: on the last of
    // three pages, nextWidget() asks for 3 and gets null.
    return index >= 0 && index < m_widgets.size() ? m_widgets.at(index) : nullptr;
}

int CarouselWidget::indexOf(QWidget *widget) const
{
    return m_widgets.indexOf(widget);
}

QWidget *CarouselWidget::previousWidget() const { return widgetAt(m_currentIndex - 1); }
QWidget *CarouselWidget::currentWidget() const { return widgetAt(m_currentIndex); }
QWidget *CarouselWidget::nextWidget() const { return widgetAt(m_currentIndex + 1); }

QRect CarouselWidget::widgetGeometry() const
{
    const int top = m_titleBar ? m_titleBar->height() : 0;
    // QRect takes inclusive corners, hence the - 1: a 400 x 300 carousel with a bar 40 high leaves
    // 400 x 260.
    return QRect(QPoint(0, top), QPoint(width() - 1, height() - 1));
}

QSize CarouselWidget::minimumSizeHint() const
{
    QSize result(0, 0);
    // Hidden pages count too, so the minimum does not change with the current page. Pages of 100 x
    // 200 and 150 x 80 under a bar 30 high give 150 x 230.
    for (QWidget *widget : m_widgets)
        result = result.expandedTo(widget->minimumSizeHint());
    if (m_titleBar)
        result.rheight() += m_titleBar->height();
    return result;
}

void CarouselWidget::setCurrentWidget(QWidget *widget)
{
    setCurrentWidget(widget, false);
}

void CarouselWidget::slideToWidget(QWidget *widget)
{
    setCurrentWidget(widget, true);
}

void CarouselWidget::setCurrentWidget(QWidget *widget, bool animated)
{
    if (!widget) {
        qCritical() << "Cannot set nullptr as a current widget";
        return;
    }
    const int index = m_widgets.indexOf(widget);
    if (index < 0) {
        qCritical() << "The new current widget must already be contained in this CarouselWidget.";
        return;
    }
    // A currentChanged handler may delete the old page; the QPointer then turns null and the
    // animator skips the slide.
    QPointer<QWidget> old = currentWidget();
    if (old == widget)
        return;
    QWidget *focus = QApplication::focusWidget();
    // Done while the old page is still visible, because Qt moves the focus by itself when a
    // focused widget is hidden. The input method is hidden before the focus it serves is cleared.
    if (old && focus && (focus == old || old->isAncestorOf(focus))) {
        if (focus->inputMethodQuery(Qt::ImEnabled).toBool())
            QGuiApplication::inputMethod()->hide();
        focus->clearFocus();
    }
    // Set before the signal, so handlers already see the new page through currentWidget(), though
    // visibility is only updated afterwards.
    m_currentIndex = index;
    emit currentChanged(index);
    ensureConsistency();
    // Read again because a handler may have removed the page or switched to another one.
    QWidget *current = currentWidget();
    if (!current || current == old)
        return;
    current->setFocus(Qt::OtherFocusReason);
    if (animated)
        CarouselWidgetTransitionAnimator::animateTransition(old, current, this);
}

void CarouselWidget::slideForward()
{
    if (!currentWidget())
        qCritical() << "currentWidget() == nullptr";
    if (!nextWidget())
        qCritical() << "nextWidget() == nullptr";
    if (!currentWidget() || !nextWidget())
        return;
    bool allow = true;
    // Handlers refuse by writing false through the pointer, which points to a local: they must do
    // so during the emit, not over a queued connection. The next page is looked up again
    // afterwards, as a handler may change the list.
    emit leaveCurrentEvent(&allow);
    if (allow && nextWidget())
        slideToWidget(nextWidget());
}

void CarouselWidget::slideBackward()
{
    if (!currentWidget() || !previousWidget())
        return;
    bool allow = true;
    emit leaveCurrentEvent(&allow);
    if (allow && previousWidget())
        slideToWidget(previousWidget());
}

void CarouselWidget::ensureConsistency()
{
    const int before = m_currentIndex;
    // An index out of range falls to the last page; an empty list gives 0 - 1 = -1, the value for
    // no current page.
    if (m_currentIndex < 0 || m_currentIndex >= m_widgets.size())
        m_currentIndex = m_widgets.size() - 1;
    if (m_titleBar)
        m_titleBar->setGeometry(0, 0, width(), m_titleBar->height());
    const QRect area = widgetGeometry();
    for (int i = 0; i < m_widgets.size(); ++i) {
        m_widgets.at(i)->setGeometry(area);
        m_widgets.at(i)->setVisible(i == m_currentIndex);
    }
    if (m_currentIndex != before)
        emit currentChanged(m_currentIndex);
}

void CarouselWidget::onWidgetDestroyed(QObject *object)
{
    // By the time destroyed is sent, the QWidget part is gone. The pointer serves only for
    // comparison and must not be used as a widget.
    const int index = m_widgets.indexOf(static_cast<QWidget *>(object));
    if (index >= 0)
        removeAt(index);
}

void CarouselWidget::keyPressEvent(QKeyEvent *event)
{
    // The base class ignores the event, so accepting it has to come after this call.
    QWidget::keyPressEvent(event);
    const int key = event->key();
    if (key == Qt::Key_Back || key == Qt::Key_Forward) {
        QInputMethod *inputMethod = QGuiApplication::inputMethod();
        // While the on-screen keyboard is up, the key only closes it; a further press changes the
        // page.
        if (inputMethod->isVisible() || inputMethod->isAnimating()) {
            event->accept();
            inputMethod->hide();
            return;
        }
        // The key counts as handled even if a listener refuses the step. With no page in that
        // direction it is ignored, so a parent can act on it.
        if (key == Qt::Key_Back && previousWidget()) {
            event->accept();
            slideBackward();
            return;
        }
        if (key == Qt::Key_Forward && nextWidget()) {
            event->accept();
            slideForward();
            return;
        }
    }
    event->ignore();
}

void CarouselWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (QWidget *current = currentWidget())
        current->setFocus(event->reason());
}

void CarouselWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ensureConsistency();
}

void CarouselWidget::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}
