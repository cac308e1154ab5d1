/*
 * Runs the layout builders in turn and keeps the first that fits. Builders run repeatedly, during
 * measuring as well, so each must be able to replace the layout left by another.
 */
#include "widgets/layout/LayoutFitter.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

LayoutFitter::LayoutFitter(const QList<std::function<void()>> &variants, QWidget *widget)
    : QObject(widget)
    , m_variants(variants)
    , m_widget(widget)
{
    widget->installEventFilter(this);
    relayout();
}

void LayoutFitter::relayout()
{
    if (m_variants.isEmpty())
        return;
    auto minimumWidth = [this] { return m_widget->layout() ? m_widget->layout()->minimumSize().width() : 0; };
    // The most compact variant sets the minimum width, so the widget can shrink far enough to need
    // it.
    m_variants.last()();
    m_widget->setMinimumWidth(minimumWidth());
    for (int i = 0; i < m_variants.size(); ++i) {
        m_variants.at(i)();
        const QSize min = m_widget->layout() ? m_widget->layout()->minimumSize() : QSize(0, 0);
        if (i == 0)
            m_sizeHint = min;
        // With minimum widths 300, 200 and 100, a width of 250 stops at the second. If none fits,
        // the last one stays applied.
        if (m_widget->width() >= min.width())
            return;
    }
}

bool LayoutFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Resize)
        relayout();
    return false;
}
