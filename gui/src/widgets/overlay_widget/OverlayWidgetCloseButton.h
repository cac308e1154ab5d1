#pragma once

#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

// The round floating close button in the top-right corner of an overlay made by
// OverlayWidget::showNeatly; a click deletes the overlay.
class OverlayWidgetCloseButton : public MButton
{
    Q_OBJECT

public:
    explicit OverlayWidgetCloseButton(QWidget *overlay);

    void adjustGeometry();
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Translucent grey disc with a white glyph, brighter under the mouse and when pressed.
class OverlayWidgetFloatingButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    static OverlayWidgetFloatingButtonStyle *global();

    QColor textColor(const MButton *button) const override;
    QColor iconColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QSize iconSizeInDip() const override { return {32, 32}; }
    double borderRadiusInDip() const override { return 100; }
};
