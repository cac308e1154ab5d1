#pragma once

#include <QWidget>

class CarouselWidget;
class QLabel;
class QToolButton;

// Back, title, forward and close controls for a carousel.
class CarouselWidgetTitleBar : public QWidget
{
public:
    explicit CarouselWidgetTitleBar(CarouselWidget *carousel);

    void setSlideForwardButtonVisible(bool visible);
    void adjustControls();

    QToolButton *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *forwardButton() const { return m_forward; }
    QToolButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CarouselWidget *m_carousel;
    QToolButton *m_back;
    QLabel *m_title;
    QToolButton *m_forward;
    QToolButton *m_close;
    bool m_forwardAllowed = true;
};
