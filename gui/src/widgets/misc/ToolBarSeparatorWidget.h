#pragma once

#include <QFrame>

// A thin line between groups of controls, in the palette's frame colour.
class ToolBarSeparatorWidget : public QFrame
{
public:
    ToolBarSeparatorWidget(Qt::Orientation orientation, QFrame::Shadow shadow, QWidget *parent = nullptr);
    ToolBarSeparatorWidget(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
};
