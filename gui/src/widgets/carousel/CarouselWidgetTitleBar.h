/*
 * Keeps a carousel's arrow buttons in step with its pages, while the page index and the stepping
 * itself stay with the carousel.
 */
#pragma once

#include <QWidget>

class CarouselWidget;
class MButton;
class MLabel;

// Back, title, forward and close controls for a carousel.
class CarouselWidgetTitleBar : public QWidget
{
public:
    explicit CarouselWidgetTitleBar(CarouselWidget *carousel);

    void setSlideForwardButtonVisible(bool visible);
    void adjustControls();

    MButton *backButton() const { return m_back; }
    MLabel *titleLabel() const { return m_title; }
    MButton *forwardButton() const { return m_forward; }
    MButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CarouselWidget *m_carousel;
    MButton *m_back;
    MLabel *m_title;
    MButton *m_forward;
    MButton *m_close;
    // The owner's permission, kept apart from whether a next page exists; the forward button shows
    // only when both hold.
    bool m_forwardAllowed = true;
};
