#include "widgets/mspin_box/MSpinBoxPrivate.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/mspin_box/impl/MSpinBoxTextView.h"

#include <QBoxLayout>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// The flat square step button: 20 dip icon, 4 dip padding, square corners.
QAbstractButton *createStepButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    const DpiInfo dpi(parent);
    button->setIconSize(QSize(dpi.dipToLogicalX(20), dpi.dipToLogicalY(20)));
    button->setContentsMargins(dpi.dipToLogicalX(4), dpi.dipToLogicalY(4), dpi.dipToLogicalX(4),
                               dpi.dipToLogicalY(4));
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
    spinBox->setFocusProxy(textView);
    updateIcons();

    connect(autoStepDelayTimer, &QTimer::timeout, this, [this] { startAutoStepping(); });
    connect(autoStepTimer, &QTimer::timeout, this, [this] { doAutoStep(); });
    relayout();
    for (QAbstractButton *button : {upButton, downButton}) {
        connect(button, &QAbstractButton::pressed, this, [this, button] {
            m_sender = button;
            onBtnPressed();
        });
        connect(button, &QAbstractButton::released, this, [this] { onBtnReleased(); });
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            m_sender = button;
            onBtnClicked();
        });
    }
    connect(MPalette::instance(spinBox), &MPalette::changed, this, [this] { updateIcons(); });
}

void MSpinBoxPrivate::updateIcons()
{
    MPalette *palette = MPalette::instance(spinBox);
    if (orientation == Qt::Horizontal) {
        upButton->setIcon(Glyphs::squarePlus().toIcon(palette));
        downButton->setIcon(Glyphs::squareMinus().toIcon(palette));
    } else {
        upButton->setIcon(Glyphs::arrowUp().toIcon(palette));
        downButton->setIcon(Glyphs::arrowDown().toIcon(palette));
    }
}

void MSpinBoxPrivate::relayout()
{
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
    textView->cancelEditing();
    if (v < minimum || v > maximum) {
        qWarning() << "Setting MSpinbox out of range value -  value will be bounded to [min, max] range";
        v = std::clamp(v, minimum, maximum);
    }
    if (v == value)
        return;
    value = v;
    textView->refresh();
    emit spinBox->valueChanged(v);
}

void MSpinBoxPrivate::setRange(int min, int max)
{
    if (min == minimum && max == maximum)
        return;
    if (max < min) {
        qWarning() << "MSpinBox range minimum must be less or equal to maximum";
        return;
    }
    minimum = min;
    maximum = max;
    setValue(std::clamp(value, minimum, maximum));
}

void MSpinBoxPrivate::setMinimum(int min) { setRange(min, maximum); }
void MSpinBoxPrivate::setMaximum(int max) { setRange(minimum, max); }

void MSpinBoxPrivate::stepUp()
{
    // Summed in 64 bits so a step near the int limits cannot overflow.
    long long next = static_cast<long long>(value) + singleStep;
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
    stopAutoStepping();
}

void MSpinBoxPrivate::onBtnClicked()
{
    stopAutoStepping();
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
