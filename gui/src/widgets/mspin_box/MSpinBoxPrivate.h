/*
 * Declares the object behind a spin box: its value, range and modes, its child widgets and the two
 * timers that repeat steps while a button or key is held. Pointers to children and timers stay
 * null until init() has run.
 */
#pragma once

#include <QObject>

class MSpinBox;
class MButton;
class QTimer;

namespace mspinbox_impl {
class MSpinBoxTextView;
}

// State and stepping logic of MSpinBox.
class MSpinBoxPrivate : public QObject
{
public:
    static constexpr int autoStepDelayMs = 500;
    static constexpr int autoStepIntervalMs = 80;

    explicit MSpinBoxPrivate(MSpinBox *spinBox);

    void init();
    void relayout();
    void setValue(int value);
    void setRange(int minimum, int maximum);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void stepUp();
    void stepDown();
    void setOrientation(Qt::Orientation orientation);
    void setReadOnly(bool readOnly);
    void setEditable(bool editable);

    void onBtnPressed();
    void onBtnReleased();
    void onBtnClicked();
    bool isUpBtnSender() const;
    void startAutoStepping();
    void doAutoStep();
    void stopAutoStepping();
    void resetAutoStepping();

    MSpinBox *spinBox;
    int value = 0;
    // Bounds are inclusive; setRange() keeps minimum <= maximum, which the clamping of the value
    // relies on.
    int minimum = 0;
    int maximum = 99;
    int singleStep = 1;
    Qt::Orientation orientation = Qt::Horizontal;
    bool readOnly = false;
    bool editable = false;
    bool spinLoop = false;
    mspinbox_impl::MSpinBoxTextView *textView = nullptr;
    MButton *upButton = nullptr;
    MButton *downButton = nullptr;
    QTimer *autoStepDelayTimer = nullptr;
    QTimer *autoStepTimer = nullptr;
    bool autoStepUp = false;
    // Set by each timed step, so that the click ending a long press adds none.
    bool autoStepped = false;

private:
    void updateIcons();
    // The button last pressed or clicked, stored just before the onBtn handlers run.
    QObject *m_sender = nullptr;
};
