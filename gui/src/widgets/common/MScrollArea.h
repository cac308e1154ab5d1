#pragma once

#include <QScrollArea>
#include <QScrollerProperties>

// The frameless scroll area of the toolkit: two MScrollBars over the content's edge, the
// content resized to the viewport, its size hints and window title reported as the area's.
class MScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    // An area around a new empty content widget.
    explicit MScrollArea(QWidget *parent = nullptr);
    MScrollArea(QWidget *content, QWidget *parent);

    // Replaces the content (the previous one is destroyed) and follows its window title.
    void setWidget(QWidget *content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // The kinetic scroller's overshoot, vertical and horizontal.
    void setOvershootPolicy(bool vertical, bool horizontal);

    static void setScrollMetric(QScrollArea *area, QScrollerProperties::ScrollMetric metric, const QVariant &value);
    // Touch tuning; nothing on the desktop.
    static void tuneForMobile(QScrollArea *area);

protected:
    bool viewportEvent(QEvent *event) override;
};
