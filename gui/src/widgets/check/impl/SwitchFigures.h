/*
 * Declares the pictures used inside two-state controls: a base widget that holds the state and
 * does sizing and painting, and one subclass per figure that supplies the image. A subclass must
 * implement createImage and may override the transition and the width factor.
 */
#pragma once

#include <QEasingCurve>
#include <QImage>
#include <QWidget>

class MCheckBoxIconDrawer;
class QVariantAnimation;

namespace mcheck_box_impl {

// The picture of a two-state control's state.
class AbstractSwitchFigure : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractSwitchFigure(QWidget *parent);

    bool isChecked() const { return m_checked; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Without the second argument the change is immediate. An unchanged state is ignored.
    void setChecked(bool isChecked, bool isAnimationEnabled = false);

protected:
    // Called after the new state is stored, so isChecked() already returns it; the base version
    // does nothing.
    virtual void doStateTransition(bool isAnimationEnabled);
    // The size is in logical pixels; the implementation accounts for the screen's pixel ratio.
    virtual QImage createImage(const QSize &size) const = 0;
    // Width as a multiple of height, used for the size hint.
    virtual int widthFactor() const { return 1; }
    void paintEvent(QPaintEvent *event) override;
    void fillDrawer(MCheckBoxIconDrawer *drawer, const QSize &size) const;

private:
    bool m_checked = false;
};

class CheckBoxFigure : public AbstractSwitchFigure
{
public:
    using AbstractSwitchFigure::AbstractSwitchFigure;

protected:
    QImage createImage(const QSize &size) const override;
};

class RadioButtonFigure : public AbstractSwitchFigure
{
public:
    using AbstractSwitchFigure::AbstractSwitchFigure;

protected:
    QImage createImage(const QSize &size) const override;
};

class RotarySwitchFigure : public AbstractSwitchFigure
{
public:
    using AbstractSwitchFigure::AbstractSwitchFigure;

protected:
    QImage createImage(const QSize &size) const override;
};

class UpDownSwitchFigure : public AbstractSwitchFigure
{
public:
    using AbstractSwitchFigure::AbstractSwitchFigure;

protected:
    QImage createImage(const QSize &size) const override;
};

class ToggleSwitchFigure : public AbstractSwitchFigure
{
    Q_OBJECT

public:
    explicit ToggleSwitchFigure(QWidget *parent);

    int switchAnimationDuration() const;
    QEasingCurve animationEasingCurve() const;
    // The animation's current value, 0 when off and 1 when on, which lags behind isChecked()
    // during a transition.
    double progress() const;

public slots:
    void setSwitchAnimationDuration(int msecs);
    void setAnimationEasingCurve(QEasingCurve easingCurve);

protected:
    void doStateTransition(bool isAnimationEnabled) override;
    QImage createImage(const QSize &size) const override;
    // Matches the 32 x 16 design of the toggle switch, so it is drawn without distortion.
    int widthFactor() const override { return 2; }

private:
    // Created with this widget as parent, which deletes it.
    QVariantAnimation *m_animation;
};

} // namespace mcheck_box_impl
