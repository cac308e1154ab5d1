/*
 * Forwards the spin box's public interface to MSpinBoxPrivate, which holds value, range and
 * timers, and turns wheel and key input into steps. Keyboard focus sits in the text view, so arrow
 * presses bubble up to here once it has ignored them, while releases are caught by the event
 * filter. Wheel and arrow input do no stepping while a value is being typed.
 */
#include "widgets/mspin_box/MSpinBox.h"

#include "widgets/mspin_box/MSpinBoxPrivate.h"
#include "widgets/mspin_box/impl/MSpinBoxTextView.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

MSpinBox::MSpinBox(QWidget *parent)
    : QWidget(parent)
    , m_d(new MSpinBoxPrivate(this))
{
    // Separate from the private object's constructor because the text view built in init() already
    // calls value(), which needs m_d to be assigned.
    m_d->init();
}

MSpinBox::~MSpinBox()
{
    // The private object is also a QObject child; deleting it here takes it off the child list, so
    // QWidget's destructor does not delete it again.
    delete m_d;
    m_d = nullptr;
}

int MSpinBox::value() const { return m_d->value; }
void MSpinBox::setValue(int value) { m_d->setValue(value); }
int MSpinBox::minimum() const { return m_d->minimum; }
int MSpinBox::maximum() const { return m_d->maximum; }
std::pair<int, int> MSpinBox::range() const { return {m_d->minimum, m_d->maximum}; }
void MSpinBox::setMinimum(int minimum) { m_d->setMinimum(minimum); }
void MSpinBox::setMaximum(int maximum) { m_d->setMaximum(maximum); }
void MSpinBox::setRange(int minimum, int maximum) { m_d->setRange(minimum, maximum); }
void MSpinBox::setRange(const std::pair<int, int> &range) { m_d->setRange(range.first, range.second); }
int MSpinBox::singleStep() const { return m_d->singleStep; }
void MSpinBox::setSingleStep(int step) { m_d->singleStep = step; }
Qt::Orientation MSpinBox::orientation() const { return m_d->orientation; }
void MSpinBox::setOrientation(Qt::Orientation orientation) { m_d->setOrientation(orientation); }
bool MSpinBox::isReadOnly() const { return m_d->readOnly; }
void MSpinBox::setReadOnly(bool readOnly) { m_d->setReadOnly(readOnly); }
bool MSpinBox::isEditable() const { return m_d->editable; }
void MSpinBox::setEditable(bool editable) { m_d->setEditable(editable); }
bool MSpinBox::useSpinLoop() const { return m_d->spinLoop; }
void MSpinBox::setUseSpinLoop(bool use) { m_d->spinLoop = use; }

QString MSpinBox::textFromValue(int value) const
{
    return QString::number(value);
}

void MSpinBox::stepUp() { m_d->stepUp(); }
void MSpinBox::stepDown() { m_d->stepDown(); }

bool MSpinBox::eventFilter(QObject *watched, QEvent *event)
{
    if (m_d && watched == m_d->textView) {
        if (event->type() == QEvent::FocusOut)
            m_d->resetAutoStepping();
        // The line edit takes key releases itself; arrow releases end the stepping here.
        if (event->type() == QEvent::KeyRelease) {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            if (keyEvent->key() == Qt::Key_Up || keyEvent->key() == Qt::Key_Down) {
                keyReleaseEvent(keyEvent);
                // True consumes the release. During editing keyReleaseEvent() leaves it ignored,
                // so it goes on to the line edit.
                return keyEvent->isAccepted();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MSpinBox::wheelEvent(QWheelEvent *event)
{
    if (m_d->textView->isEditing())
        return;
    m_d->resetAutoStepping();
    const QPoint delta = event->angleDelta();
    const long dx = std::lround(delta.x() / 8.0);
    const long dy = std::lround(delta.y() / 8.0);
    event->accept();
    if (dx == 0 && dy == 0)
        return;
    // One ordinary wheel notch reports 120: 120 / 8 = 15 degrees, and 15 / 15 = 1 step. A negative
    // result runs the second loop instead.
    const long steps = std::lround(dy / 15.0);
    for (long i = 0; i < steps; ++i)
        stepUp();
    for (long i = 0; i < -steps; ++i)
        stepDown();
}

void MSpinBox::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!arrow || m_d->textView->isEditing())
        return;
    event->accept();
    // The system's key repeat is swallowed, as the timers do the repeating: one step now, the next
    // after the delay, then one per interval.
    if (event->isAutoRepeat())
        return;
    m_d->resetAutoStepping();
    m_d->autoStepUp = event->key() == Qt::Key_Up;
    m_d->autoStepDelayTimer->start();
    if (m_d->autoStepUp)
        stepUp();
    else
        stepDown();
}

void MSpinBox::keyReleaseEvent(QKeyEvent *event)
{
    event->ignore();
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!arrow || m_d->textView->isEditing())
        return;
    event->accept();
    if (event->isAutoRepeat())
        return;
    m_d->resetAutoStepping();
}

void MSpinBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_d->resetAutoStepping();
}

void MSpinBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A disabled widget may not get the release that would end the repeat, so it ends here.
    if (event->type() == QEvent::EnabledChange && m_d)
        m_d->resetAutoStepping();
}
