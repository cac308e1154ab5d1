/*
 * Sets up DPI-scaled margins and spacing once in the constructor, then appends button rows and
 * overrides the reported widths.
 */
#include "widgets/layout/FormLayout.h"

#include "dpi/DpiInfo.h"

#include <QWidget>

FormLayout::FormLayout(QWidget *parent)
    : QVBoxLayout(parent)
{
    const DpiInfo dpi(parent);
    m_minimumWidth = dpi.dipToLogicalX(240);
    setContentsMargins(dpi.dipToLogicalX(18), dpi.dipToLogicalY(18), dpi.dipToLogicalX(18), dpi.dipToLogicalY(18));
    setSpacing(dpi.dipToLogicalY(14));
}

void FormLayout::addButtonBar(const QList<QWidget *> &widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *w : widgets)
        row->addWidget(w);
    // The new row has no parent widget until addLayout(), so the form's own parent supplies the
    // DPI.
    if (parentWidget())
        row->setContentsMargins(0, DpiInfo(parentWidget()).dipToLogicalY(12), 0, 0);
    addLayout(row);
}

void FormLayout::addButtonBar(QWidget *w1, QWidget *w2, QWidget *w3, QWidget *w4, QWidget *w5)
{
    QList<QWidget *> widgets;
    // Null arguments are dropped, and if nothing remains no empty row with its top margin is
    // added.
    for (QWidget *w : {w1, w2, w3, w4, w5}) {
        if (w)
            widgets << w;
    }
    if (!widgets.isEmpty())
        addButtonBar(widgets);
}

QSize FormLayout::minimumSize() const
{
    QSize size = QVBoxLayout::minimumSize();
    if (parentWidget())
        size.setWidth(m_minimumWidth);
    return size;
}

QSize FormLayout::sizeHint() const
{
    QSize size = QVBoxLayout::sizeHint();
    // -1 means no hint. Other values are used as given, without DPI conversion.
    if (m_widthHint != -1)
        size.setWidth(m_widthHint);
    return size;
}
