#pragma once

#include <QWidget>

class MButton;
class MLabel;
class QStackedWidget;

namespace options_widget_impl {

// The narrow layout's two slides (page list, page view) under a title bar with a back
// and a close button. Going back asks leaveCurrentEvent first; a close request arrives
// as a close event of the carousel.
class PageCarousel : public QWidget
{
    Q_OBJECT

public:
    explicit PageCarousel(QWidget *parent);

    void addSlide(QWidget *slide);
    int currentIndex() const;
    QWidget *currentSlide() const;
    bool hasPrevious() const { return currentIndex() > 0; }
    MButton *backButton() const { return m_backButton; }
    MButton *closeButton() const { return m_closeButton; }
    MLabel *titleLabel() const { return m_titleLabel; }

public slots:
    void slideForward();
    void slideBackward();
    // The back button: leaves the current slide when nobody objects.
    void goBack();

signals:
    void leaveCurrentEvent(bool *allow);
    void currentChanged(int index);

private:
    void adjustTitleBar();

    MButton *m_backButton;
    MLabel *m_titleLabel;
    MButton *m_closeButton;
    QStackedWidget *m_slides;
};

} // namespace options_widget_impl
