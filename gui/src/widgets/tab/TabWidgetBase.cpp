/*
 * Swaps tab pages by removing and reinserting them, with either page allowed to be null for a
 * plain add or remove.
 */
#include "widgets/tab/TabWidgetBase.h"

TabWidgetBase::TabWidgetBase(QWidget *parent)
    : QTabWidget(parent)
{
}

void TabWidgetBase::replaceTab(QWidget *oldPage, QWidget *newPage, const QString &label)
{
    if (!oldPage && !newPage)
        return;
    if (!oldPage) {
        if (indexOf(newPage) < 0)
            addTab(newPage, label);
        return;
    }
    if (!newPage) {
        const int index = indexOf(oldPage);
        if (index >= 0)
            removeTab(index);
        return;
    }
    // Read before any removal, as removing a tab can change the current page.
    QWidget *current = currentWidget();
    if (const int existing = indexOf(newPage); existing >= 0)
        removeTab(existing);
    // Looked up after the new page's removal, which may have shifted it.
    const int index = indexOf(oldPage);
    if (index < 0) {
        addTab(newPage, label);
        return;
    }
    removeTab(index);
    insertTab(index, newPage, label);
    if (current == oldPage)
        setCurrentIndex(index);
}
