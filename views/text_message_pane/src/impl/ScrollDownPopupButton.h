/*
 * Declares the sliding button: its owner sets the two end positions, asks for show or hide, and
 * listens for clicked.
 */
#pragma once

#include <QPoint>
#include <QWidget>

class QPropertyAnimation;

namespace text_message_pane_impl {

// A round down-arrow button that slides up from below the pane's bottom edge and back.
class ScrollDownPopupButton : public QWidget
{
    Q_OBJECT

public:
    // Hidden and Shown are at rest; Hiding and Showing last while the slide runs.
    enum State { Hidden = 0, Hiding = 1, Showing = 2, Shown = 3 };
    static constexpr int AnimationDurationMillis = 250;

    explicit ScrollDownPopupButton(QWidget *parent);
    ~ScrollDownPopupButton() override;

    void animateShow();
    void animateHide();
    // Hidden at once, without the slide.
    void hideNow();
    // Both points are in the parent's coordinates; a range set while Shown moves the button at
    // once.
    void setAnimationRange(const QPoint &hiddenPos, const QPoint &shownPos);
    // 0.0 at the hidden height and 1.0 at the shown one, measured from the widget's actual y.
    double animationProgress() const;
    int state() const { return m_state; }
    QPropertyAnimation *animation() const { return m_animation; }
    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

private slots:
    void onAnimationFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPropertyAnimation *m_animation;
    int m_state = Hidden;
    // Meaningful only while m_pressed is set.
    QPoint m_pressPos;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace text_message_pane_impl
