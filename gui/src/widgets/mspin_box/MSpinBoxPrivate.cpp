/*
 * Holds the spin box's state and does its stepping. Wheel, key and button input ends in stepUp()
 * or stepDown(), and these, like range changes and typed values, go through setValue(), the place
 * where the value changes, the text is refreshed and valueChanged is emitted. Holding a button or
 * key runs two timers in turn: a single-shot delay, then a repeating interval. The autoStepped
 * flag tells the click that follows a long press that the stepping has already been done.
 */
#include "widgets/mspin_box/MSpinBoxPrivate.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/mspin_box/impl/MSpinBoxTextView.h"

#include <QBoxLayout>
#include <QTimer>

#include <algorithm>

namespace {

// Square step buttons: a 20 dip icon with 4 dip padding.
class SpinBoxStepButtonStyle : public MButtonStyleLight
{
public:
    static SpinBoxStepButtonStyle *global()
    {
        // Lives until the process ends, like the other shared button styles.
        static SpinBoxStepButtonStyle *style = new SpinBoxStepButtonStyle;
        return style;
    }

    QSize iconSizeInDip() const override { return QSize(20, 20); }
    QMargins paddingInDip() const override { return QMargins(4, 4, 4, 4); }
    double borderRadiusInDip() const override { return 0; }
};

MButton *createStepButton(QWidget *parent)
{
    auto *button = new MButton(parent);
    button->setStyle(SpinBoxStepButtonStyle::global());
    // Clicking a step button leaves the keyboard focus where it is.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

MSpinBoxPrivate::MSpinBoxPrivate(MSpinBox *spinBox)
    : QObject(spinBox)
    , spinBox(spinBox)
{
}

void MSpinBoxPrivate::init()
{
    // The children come first: updateIcons(), relayout() and the connections below all use these
    // pointers.
    textView = new mspinbox_impl::MSpinBoxTextView(spinBox);
    upButton = createStepButton(spinBox);
    downButton = createStepButton(spinBox);
    autoStepDelayTimer = new QTimer(this);
    autoStepDelayTimer->setSingleShot(true);
    autoStepDelayTimer->setInterval(autoStepDelayMs);
    autoStepTimer = new QTimer(this);
    autoStepTimer->setInterval(autoStepIntervalMs);

    spinBox->setSizePolicy(QSizePolicy());
    spinBox->setFocusPolicy(Qt::NoFocus);
    // Focus given to the spin box goes to the text view, whose ignored key presses then bubble
    // back up to the spin box.
    spinBox->setFocusProxy(textView);
    updateIcons();

    connect(autoStepDelayTimer, &QTimer::timeout, this, [this] { startAutoStepping(); });
    connect(autoStepTimer, &QTimer::timeout, this, [this] { doAutoStep(); });
    relayout();
    for (MButton *button : {upButton, downButton}) {
        // The click watcher reports the held state once per press and release.
        connect(button->clickWatcher(), &MouseClickWatcher::mouseLeftButtonPressedChanged, this,
                [this, button](const MouseClickWatcherEvent &event) {
                    if (event.isLeftMouseButtonPressed()) {
                        m_sender = button;
                        onBtnPressed();
                    } else {
                        onBtnReleased();
                    }
                });
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            m_sender = button;
            onBtnClicked();
        });
    }
}

void MSpinBoxPrivate::updateIcons()
{
    if (orientation == Qt::Horizontal) {
        upButton->setIcon(Glyphs::squarePlus());
        downButton->setIcon(Glyphs::squareMinus());
    } else {
        upButton->setIcon(Glyphs::arrowUp());
        downButton->setIcon(Glyphs::arrowDown());
    }
}

void MSpinBoxPrivate::relayout()
{
    // Qt refuses a second layout on a widget that still has one. Deleting the layout leaves the
    // buttons and text view alive, as they belong to the spin box.
    delete spinBox->layout();
    QBoxLayout *layout;
    if (orientation == Qt::Horizontal) {
        layout = new QHBoxLayout(spinBox);
        layout->addWidget(downButton, 0, Qt::AlignVCenter);
        layout->addWidget(textView, 0, Qt::AlignVCenter);
        layout->addWidget(upButton, 0, Qt::AlignVCenter);
    } else {
        layout = new QVBoxLayout(spinBox);
        layout->addWidget(upButton, 0, Qt::AlignHCenter);
        layout->addWidget(textView, 0, Qt::AlignHCenter);
        layout->addWidget(downButton, 0, Qt::AlignHCenter);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(spinBox).dipToLogicalX(2));
}

void MSpinBoxPrivate::setValue(int v)
{
    // Comes before the equality check, so that setting the current value also drops a half-typed
    // one.
    textView->cancelEditing();
    if (v < minimum || v > maximum) {
        qWarning() << "Setting MSpinbox out of range value -  value will be bounded to [min, max] range";
        v = std::clamp(v, minimum, maximum);
    }
    if (v == value)
        return;
    value = v;
    // Value and text are both up to date before the signal, so slots can read either.
    textView->refresh();
    emit spinBox->valueChanged(v);
}

void MSpinBoxPrivate::setRange(int min, int max)
{
    if (min == minimum && max == maximum)
        return;
    // Rejected without any change. From the default 0 to 99, setMinimum(100) does nothing; use
    // setRange() or raise the maximum first.
    if (max < min) {
        qWarning() << "MSpinBox range minimum must be less or equal to maximum";
        return;
    }
    minimum = min;
    maximum = max;
    // Pulls the value into the new range: 50 becomes 60 for 60 to 80, with one valueChanged.
    // Clamping first avoids the out-of-range warning.
    setValue(std::clamp(value, minimum, maximum));
}

void MSpinBoxPrivate::setMinimum(int min) { setRange(min, maximum); }
void MSpinBoxPrivate::setMaximum(int max) { setRange(minimum, max); }

void MSpinBoxPrivate::stepUp()
{
    // Summed in 64 bits so a step near the int limits cannot overflow.
    long long next = static_cast<long long>(value) + singleStep;
    // Wrapping lands on the minimum and drops the excess: in 0 to 99 with step 5, 98 goes to 0, or
    // to 99 without wrapping. The clamp below covers the other end, which a negative step can
    // cross.
    if (next > maximum)
        next = spinLoop ? minimum : maximum;
    setValue(static_cast<int>(std::clamp<long long>(next, minimum, maximum)));
}

void MSpinBoxPrivate::stepDown()
{
    long long next = static_cast<long long>(value) - singleStep;
    if (next < minimum)
        next = spinLoop ? maximum : minimum;
    setValue(static_cast<int>(std::clamp<long long>(next, minimum, maximum)));
}

void MSpinBoxPrivate::setOrientation(Qt::Orientation o)
{
    if (o == orientation)
        return;
    orientation = o;
    updateIcons();
    relayout();
}

void MSpinBoxPrivate::setReadOnly(bool ro)
{
    if (ro == readOnly)
        return;
    // Commits a typed value before the mode changes, instead of discarding it.
    textView->finishEditing();
    readOnly = ro;
    textView->refresh();
}

void MSpinBoxPrivate::setEditable(bool e)
{
    if (e == editable)
        return;
    textView->finishEditing();
    editable = e;
}

void MSpinBoxPrivate::onBtnPressed()
{
    autoStepUp = isUpBtnSender();
    resetAutoStepping();
    autoStepDelayTimer->start();
}

void MSpinBoxPrivate::onBtnReleased()
{
    // Leaves autoStepped alone, since onBtnClicked() still has to read it.
    stopAutoStepping();
}

void MSpinBoxPrivate::onBtnClicked()
{
    stopAutoStepping();
    // Held for about 700 ms, a button steps at 500, 580 and 660 ms; without this check the release
    // would add a fourth step.
    if (autoStepped) {
        autoStepped = false;
        return;
    }
    if (isUpBtnSender())
        stepUp();
    else
        stepDown();
}

bool MSpinBoxPrivate::isUpBtnSender() const
{
    return m_sender == upButton;
}

void MSpinBoxPrivate::startAutoStepping()
{
    // Clears autoStepped as well, but doAutoStep() sets it again at once, so the first repeated
    // step comes right when the delay ends.
    resetAutoStepping();
    doAutoStep();
    autoStepTimer->start();
}

void MSpinBoxPrivate::doAutoStep()
{
    autoStepped = true;
    if (autoStepUp)
        stepUp();
    else
        stepDown();
}

void MSpinBoxPrivate::stopAutoStepping()
{
    autoStepDelayTimer->stop();
    autoStepTimer->stop();
}

void MSpinBoxPrivate::resetAutoStepping()
{
    stopAutoStepping();
    autoStepped = false;
}
