#pragma once

#include <QWidget>

class QLayout;
class QPainter;

// A developer's overlay: outlines the watched widget, its contents rectangle, its layout
// and the layout's items, and prints the widget's geometry figures in a corner.
class GeometryIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit GeometryIndicator(QWidget *widget);

    void drawLayoutGeometry(QLayout *layout, QPainter *painter);
    QString tagText() const;
    int paintCount() const { return m_paintCount; }

    static QString toString(const QSize &size);
    static QString toString(const QRect &rect);

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_widget;
    int m_paintCount = 0;
};
