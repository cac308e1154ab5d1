/*
 * Steps keyboard focus through the widgets inside one container, wrapping at the ends. Candidates
 * are gathered anew on each call from Qt's circular focus chain.
 */
#include "widgets/overlay_widget/impl/FocusCycle.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace overlay_widget_impl {

namespace {

bool takesTabFocus(const QWidget *widget)
{
    // A widget with a focus proxy passes focus on, so it would not be found as the current one.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled()
           && widget->isVisible() && !widget->focusProxy();
}

} // namespace

QWidget *nextFocusWidget(QWidget *container, bool forward)
{
    if (!container)
        return nullptr;
    QList<QWidget *> candidates;
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && takesTabFocus(w) && !candidates.contains(w))
            candidates.append(w);
    }
    if (candidates.isEmpty())
        return nullptr;
    QWidget *current = QApplication::focusWidget();
    const qsizetype index = candidates.indexOf(current);
    if (index < 0)
        return forward ? candidates.first() : candidates.last();
    const qsizetype size = candidates.size();
    // Adding size - 1 steps back without a negative index: of 3 candidates, index 0 goes to (0 +
    // 2) % 3 = 2.
    return candidates.at((index + (forward ? 1 : size - 1)) % size);
}

bool focusNextInside(QWidget *container, bool forward)
{
    QWidget *next = nextFocusWidget(container, forward);
    if (!next)
        return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace overlay_widget_impl
