#pragma once

#include <QTabWidget>

// A tab widget that can swap a tab's page for another at the same place.
class TabWidgetBase : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabWidgetBase(QWidget *parent = nullptr);

    // Removed pages are not deleted; their owner decides.
    void replaceTab(QWidget *oldPage, QWidget *newPage, const QString &label);
};
