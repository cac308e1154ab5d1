#pragma once

#include <QList>
#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

// Given layout builders from the widest to the most compact, applies on every resize of
// its widget the first one whose minimum width fits.
class LayoutFitter : public QObject
{
    Q_OBJECT

public:
    LayoutFitter(const QList<std::function<void()>> &variants, QWidget *widget);

    QSize sizeHint() const { return m_sizeHint; }
    void relayout();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<std::function<void()>> m_variants;
    QWidget *m_widget;
    QSize m_sizeHint{-1, -1};
};
