/*
 * Declares the pieces a menu column is put together from: a section that takes widgets by
 * position, a bar made from a list of actions, and rows made from a string.
 */
#pragma once

#include "widgets/popup_box/PopupBoxSection.h"

#include <QList>
#include <QWidget>

class ActionWidget;
class QAction;
class QLabel;

namespace mmenu_impl {

// Hairlines between rows and buttons: one device pixel.
QColor hairlineColor(const QWidget *widget);

class MMenuSection : public PopupBoxSection
{
    Q_OBJECT

public:
    explicit MMenuSection(QWidget *parent);

    // Passes -1 as the index, which stands for the end of the section.
    void addWidget(QWidget *widget) { insertWidget(-1, widget); }
    void insertWidget(int index, QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class MMenuActionBar : public QWidget
{
    Q_OBJECT

public:
    MMenuActionBar(const QList<QAction *> &actions, QWidget *parent);

    QList<ActionWidget *> actionWidgets() const;
    // Non-destructive actions first, each group in the given order.
    static QList<QAction *> sortedByDestructiveness(const QList<QAction *> &actions);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class MMenuTextWidget : public QWidget
{
    Q_OBJECT

public:
    MMenuTextWidget(const QString &text, QWidget *parent);

    void adjust();
    QLabel *label() const { return m_label; }
    // Preferred and minimum size are the same, so a layout has no reason to squeeze the text below
    // what minimumSizeHint() reports.
    QSize sizeHint() const override { return minimumSizeHint(); }

private:
    QLabel *m_label;
};

class MMenuTitleWidget : public QWidget
{
public:
    MMenuTitleWidget(const QString &text, QWidget *parent);
};

} // namespace mmenu_impl
