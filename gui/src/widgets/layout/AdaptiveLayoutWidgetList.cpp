/*
 * Keeps an ordered widget list and rebuilds the layout from it whenever the list or the widget's
 * size changes. The mutators end in relayout(), which measures how many widgets fit side by side
 * and then fills a grid row by row in list order.
 */
#include "widgets/layout/AdaptiveLayoutWidgetList.h"

#include "dpi/DpiInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

AdaptiveLayoutWidgetList::AdaptiveLayoutWidgetList(int maxColumns, QWidget *parent)
    : QWidget(parent)
    , m_maxColumns(std::max(1, maxColumns))
{
}

void AdaptiveLayoutWidgetList::addWidgets(const QList<QWidget *> &widgets)
{
    for (QWidget *w : widgets) {
        if (!m_widgets.contains(w)) {
            w->setParent(this);
            m_widgets.append(w);
        }
    }
    relayout();
    updateGeometry();
}

void AdaptiveLayoutWidgetList::updateWidgets(const QList<QWidget *> &widgets)
{
    for (QWidget *w : std::as_const(m_widgets)) {
        if (!widgets.contains(w))
            w->deleteLater();
    }
    m_widgets = widgets;
    for (QWidget *w : std::as_const(m_widgets))
        w->setParent(this);
    relayout();
    updateGeometry();
}

void AdaptiveLayoutWidgetList::clear()
{
    // The member list is emptied before the widgets are deleted, so it never holds dangling
    // pointers.
    qDeleteAll(std::exchange(m_widgets, {}));
    relayout();
    updateGeometry();
}

int AdaptiveLayoutWidgetList::columnCount() const
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    return grid ? grid->columnCount() : 0;
}

QSize AdaptiveLayoutWidgetList::sizeHint() const
{
    if (m_widgets.isEmpty())
        return QWidget::sizeHint();
    int widest = 0;
    for (const QWidget *w : m_widgets)
        widest = std::max(widest, w->sizeHint().width());
    const int spacing = DpiInfo(this).dipToLogicalX(8);
    // With 3 columns, a widest hint of 100 and a spacing of 8 this asks for 3 * 100 + 2 * 8 = 316,
    // enough for the full column count.
    return QSize(m_maxColumns * widest + (m_maxColumns - 1) * spacing, QWidget::sizeHint().height());
}

void AdaptiveLayoutWidgetList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void AdaptiveLayoutWidgetList::relayout()
{
    // A QWidget accepts only one layout, so the old one has to go first. Deleting a layout leaves
    // its widgets alive.
    delete layout();
    if (m_widgets.isEmpty())
        return;
    int fitting = m_widgets.size();
    {
        auto *probe = new QHBoxLayout(this);
        probe->setContentsMargins(0, 0, 0, 0);
        probe->setSpacing(DpiInfo(this).dipToLogicalX(8));
        for (int i = 0; i < m_widgets.size(); ++i) {
            probe->addWidget(m_widgets.at(i));
            // Hidden widgets add nothing to a layout's size hint, so each is shown before
            // measuring.
            m_widgets.at(i)->show();
            if (probe->sizeHint().width() > width()) {
                // If the widget at index 3 overflows, 3 fit. The lower bound of 1 also keeps the
                // divisor below from being zero.
                fitting = std::max(1, i);
                break;
            }
        }
        delete probe;
    }
    const int columns = std::min(fitting, m_maxColumns);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    for (int i = 0; i < m_widgets.size(); ++i)
        grid->addWidget(m_widgets.at(i), i / columns, i % columns);
}
