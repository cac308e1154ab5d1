/*
 * Checks stepping, range limits, typing, focus and layout of the spin box. Buttons, text view and
 * timers are reached through the private object from d(), and auto-stepping is driven by calling
 * its methods directly instead of waiting for the timers. Typed digits live in the text view only:
 * Return or a loss of focus turns them into the value, while Escape or setValue drops them. Tests
 * that need real keyboard focus use Window, whose second field shows where the focus goes and can
 * take it away.
 */
#include "widgets/button/MButton.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/mspin_box/MSpinBoxPrivate.h"
#include "widgets/mspin_box/impl/MSpinBoxTextView.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <climits>

namespace {

// Looked up in the captured log, so the wording has to agree with the logged message, down to the
// double space.
const char outOfRange[] = "Setting MSpinbox out of range value -  value will be bounded to [min, max] range";
const char invertedRange[] = "MSpinBox range minimum must be less or equal to maximum";

QLineEdit *textView(MSpinBox &box)
{
    return box.d()->textView;
}

void wheel(MSpinBox &box, QPoint angleDelta)
{
    // The event is aimed at the middle of the box. Its pixel delta stays empty, so only the angle
    // delta can cause steps.
    const QPointF pos(box.width() / 2.0, box.height() / 2.0);
    QWheelEvent event(pos, box.mapToGlobal(pos), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &event);
}

// The step buttons take clicks through their click watcher, which must see the pointer over them.
void hover(QWidget *button)
{
    QTest::mouseMove(button, QPoint(button->width() / 2, button->height() / 2));
}

void clickButton(QWidget *button)
{
    hover(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(button->width() / 2, button->height() / 2));
}

// A shown window with a spin box and a second focusable widget after it.
struct Window
{
    // Declared first because the two widgets below take it as their parent during construction. It
    // also deletes them when it is destroyed.
    QWidget window;
    MSpinBox *box = new MSpinBox(&window);
    QLineEdit *next = new QLineEdit(&window);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        // Qt gives keyboard focus only within the active window, so activation comes before
        // setFocus.
        QApplication::setActiveWindow(&window);
        box->setFocus();
        // The box passes its focus on to its focus proxy, the text view, so that is where the
        // focus has to arrive before keys are sent.
        testkit::waitUntil([this] { return textView(*box)->hasFocus(); });
    }
};

} // namespace

TEST(SpinBox, DefaultsShowTheValueAsText)
{
    MSpinBox box;
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(box.range(), std::make_pair(0, 99));
    EXPECT_EQ(box.singleStep(), 1);
    EXPECT_EQ(box.orientation(), Qt::Horizontal);
    EXPECT_FALSE(box.isEditable());
    EXPECT_FALSE(box.useSpinLoop());
    EXPECT_EQ(textView(box)->text(), "0");
    EXPECT_EQ(box.focusProxy(), textView(box));
}

TEST(SpinBox, SteppingTable)
{
    struct Case
    {
        int min, max, step, start;
        bool loop, up;
        int expected;
    };
    // A step past a limit stops at that limit without the loop, as 10 + 5 gives 12 in the range 0
    // to 12. With the loop it lands on the opposite limit, here 0, and the excess is not carried
    // over. Going down from 2 by 5 likewise gives 0 or 12.
    const Case cases[] = {
        {1, 12, 1, 12, true, true, 1},   {1, 12, 1, 1, true, false, 12},
        {1, 12, 1, 12, false, true, 12}, {1, 12, 1, 1, false, false, 1},
        {0, 12, 5, 10, false, true, 12}, {0, 12, 5, 10, true, true, 0},
        {0, 12, 5, 2, false, false, 0},  {0, 12, 5, 2, true, false, 12},
        {0, 12, 5, 5, false, true, 10},
        // Sums beyond int are bounded, not wrapped.
        {INT_MIN, INT_MAX, 10, INT_MAX - 3, false, true, INT_MAX},
        {INT_MIN, INT_MAX, 10, INT_MIN + 3, false, false, INT_MIN},
        {INT_MIN, INT_MAX, INT_MAX, INT_MAX, true, true, INT_MIN},
    };
    for (const Case &c : cases) {
        MSpinBox box;
        // The range comes before the value, which would otherwise be bounded to the default 0 to
        // 99.
        box.setRange(c.min, c.max);
        box.setSingleStep(c.step);
        box.setValue(c.start);
        box.setUseSpinLoop(c.loop);
        // Created after the set-up, so that only the signal of the step is counted.
        QSignalSpy spy(&box, &MSpinBox::valueChanged);
        c.up ? box.stepUp() : box.stepDown();
        EXPECT_EQ(box.value(), c.expected) << c.start << (c.up ? " up" : " down");
        // A step that leaves the value at its limit emits nothing.
        EXPECT_EQ(spy.count(), c.expected == c.start ? 0 : 1);
        EXPECT_EQ(textView(box)->text(), QString::number(c.expected));
    }
}

TEST(SpinBox, RangeChangesBoundTheValueAndInvertedRangesAreRefused)
{
    testkit::LogCapture log;
    MSpinBox box;
    box.setValue(8);
    QSignalSpy spy(&box, &MSpinBox::valueChanged);
    box.setMaximum(5);
    EXPECT_EQ(box.value(), 5);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 5);
    // Narrowing the range adjusts the value silently; the warning belongs to setValue calls
    // outside the range, as the end of this test shows.
    EXPECT_FALSE(log.contains(outOfRange));

    box.setRange(0, 10);
    // A minimum of 20 above the maximum of 10 is refused as a whole: neither limit moves, and the
    // value stays as it was.
    box.setMinimum(20);
    EXPECT_TRUE(log.contains(invertedRange));
    EXPECT_EQ(box.range(), std::make_pair(0, 10));
    EXPECT_EQ(box.value(), 5);

    box.setValue(50);
    EXPECT_TRUE(log.contains(outOfRange));
    EXPECT_EQ(box.value(), 10);
}

TEST(SpinBox, ShortClickStepsOnceAtRelease)
{
    MSpinBox box;
    box.show();
    QAbstractButton *up = box.d()->upButton;
    QSignalSpy spy(&box, &MSpinBox::valueChanged);
    hover(up);
    QTest::mousePress(up, Qt::LeftButton);
    // Pressing only starts the delay. The single step of a short click is made at release,
    // provided auto-stepping has not begun.
    EXPECT_EQ(box.value(), 0);
    EXPECT_TRUE(box.d()->autoStepDelayTimer->isActive());
    EXPECT_EQ(box.d()->autoStepDelayTimer->interval(), 500);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(box.value(), 1);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(box.d()->autoStepDelayTimer->isActive());

    clickButton(box.d()->downButton);
    EXPECT_EQ(box.value(), 0);
}

TEST(SpinBox, HeldButtonAutoStepsAndReleaseAddsNoStep)
{
    MSpinBox box;
    box.show();
    QAbstractButton *up = box.d()->upButton;
    hover(up);
    QTest::mousePress(up, Qt::LeftButton);
    // A one-second hold: the delay fires at 500 ms, then ticks at 580 ... 980 ms.
    box.d()->startAutoStepping();
    EXPECT_TRUE(box.d()->autoStepTimer->isActive());
    EXPECT_EQ(box.d()->autoStepTimer->interval(), 80);
    // startAutoStepping has already made one step and the six ticks add one each, so the value is
    // 7. The release after that must not count as a click.
    for (int i = 0; i < 6; ++i)
        box.d()->doAutoStep();
    EXPECT_EQ(box.value(), 7);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(box.value(), 7);
    EXPECT_FALSE(box.d()->autoStepTimer->isActive());

    // The next short click steps again.
    clickButton(up);
    EXPECT_EQ(box.value(), 8);
}

TEST(SpinBox, WheelTable)
{
    // The results match the vertical delta divided by 120 and rounded: 60 gives 0.5 and so one
    // step, 56 gives about 0.47 and none, 240 gives two. A purely horizontal delta makes no step.
    const struct
    {
        QPoint delta;
        int expected;
    } cases[] = {
        {{0, 120}, 11}, {{0, 60}, 11}, {{0, 56}, 10}, {{0, 240}, 12},
        {{0, -120}, 9}, {{0, -240}, 8}, {{120, 0}, 10},
    };
    for (const auto &c : cases) {
        MSpinBox box;
        box.setValue(10);
        wheel(box, c.delta);
        EXPECT_EQ(box.value(), c.expected) << c.delta.x() << "," << c.delta.y();
    }
}

TEST(SpinBox, ArrowKeysStepAndStartAutoStepping)
{
    Window w;
    QSignalSpy spy(w.box, &MSpinBox::valueChanged);
    QTest::keyPress(textView(*w.box), Qt::Key_Up);
    EXPECT_EQ(w.box->value(), 1);
    EXPECT_TRUE(w.box->d()->autoStepDelayTimer->isActive());
    // The key's own auto-repeat makes no step.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(textView(*w.box), &repeat);
    EXPECT_EQ(w.box->value(), 1);
    w.box->d()->startAutoStepping();
    EXPECT_EQ(w.box->value(), 2);
    QTest::keyRelease(textView(*w.box), Qt::Key_Up);
    EXPECT_FALSE(w.box->d()->autoStepTimer->isActive());
    EXPECT_FALSE(w.box->d()->autoStepDelayTimer->isActive());
    QTest::keyClick(textView(*w.box), Qt::Key_Down);
    EXPECT_EQ(w.box->value(), 1);
    // One signal each for the key press, the start of auto-stepping and the Down key: 1, 2 and
    // back to 1.
    EXPECT_EQ(spy.count(), 3);
}

TEST(SpinBox, AutoSteppingStopsOnDisable)
{
    MSpinBox box;
    box.d()->startAutoStepping();
    ASSERT_TRUE(box.d()->autoStepTimer->isActive());
    // A disabled widget gets no mouse or key input, so a release could no longer end the stepping;
    // disabling has to stop the timer itself.
    box.setEnabled(false);
    EXPECT_FALSE(box.d()->autoStepTimer->isActive());
}

TEST(SpinBox, TypingDigitsAndReturn)
{
    Window w;
    w.box->setEditable(true);
    QLineEdit *view = textView(*w.box);
    // The first digit replaces the displayed 0 instead of being appended to it.
    QTest::keyClick(view, Qt::Key_7);
    EXPECT_EQ(view->text(), "7");
    QTest::keyClick(view, Qt::Key_5);
    EXPECT_EQ(view->text(), "75");
    // The maximum of 99 has two digits, so a third is refused while typing.
    QTest::keyClick(view, Qt::Key_3);
    EXPECT_EQ(view->text(), "75");
    // The value does not follow the text until Return is pressed, which also moves the focus to
    // the next widget.
    EXPECT_EQ(w.box->value(), 0);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(w.box->value(), 75);
    EXPECT_TRUE(w.next->hasFocus());

    w.box->setFocus();
    QTest::keyClick(view, Qt::Key_0);
    QTest::keyClick(view, Qt::Key_0);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(w.box->value(), 0);
}

TEST(SpinBox, TypedValueIsBoundedAndEmptyTextKeepsTheValue)
{
    Window w;
    w.box->setEditable(true);
    w.box->setRange(10, 50);
    w.box->setValue(20);
    QLineEdit *view = textView(*w.box);
    // While typing, only the number of digits is limited. 99 is as long as the maximum of 50, so
    // it is accepted here and bounded to 50 on Return.
    QTest::keyClick(view, Qt::Key_9);
    QTest::keyClick(view, Qt::Key_9);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(w.box->value(), 50);

    w.box->setFocus();
    // A single Backspace at the start of editing clears the whole text, not just the last digit.
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(view->text(), "");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(w.box->value(), 50);
    EXPECT_EQ(view->text(), "50");
}

TEST(SpinBox, EscapeRestoresTheTextAndKeepsTheValue)
{
    Window w;
    w.box->setEditable(true);
    w.box->setValue(42);
    QLineEdit *view = textView(*w.box);
    QTest::keyClick(view, Qt::Key_1);
    EXPECT_EQ(view->text(), "1");
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(view->text(), "42");
    EXPECT_EQ(w.box->value(), 42);
}

TEST(SpinBox, FocusLossTakesTheTypedValue)
{
    Window w;
    w.box->setEditable(true);
    QTest::keyClick(textView(*w.box), Qt::Key_3);
    w.next->setFocus();
    // The typed 3 is taken as the value when the text view loses its focus, without Return.
    testkit::waitUntil([&] { return w.next->hasFocus(); });
    EXPECT_EQ(w.box->value(), 3);
}

TEST(SpinBox, DoubleClickStartsEditingOnlyWhenEditable)
{
    Window w;
    w.box->setValue(5);
    QLineEdit *view = textView(*w.box);
    QTest::mouseDClick(view, Qt::LeftButton);
    EXPECT_EQ(view->text(), "5");
    EXPECT_TRUE(view->isReadOnly());
    w.box->setEditable(true);
    // Editing by double click starts with an empty text, while without the editable flag the 5
    // stays shown.
    QTest::mouseDClick(view, Qt::LeftButton);
    EXPECT_EQ(view->text(), "");
    EXPECT_FALSE(view->isReadOnly());
}

TEST(SpinBox, ReadOnlyIgnoresDigitsButSteps)
{
    Window w;
    w.box->setEditable(true);
    // Read-only wins over editable for typed digits but leaves stepping by key, wheel and button
    // in place.
    w.box->setReadOnly(true);
    QLineEdit *view = textView(*w.box);
    QTest::keyClick(view, Qt::Key_7);
    EXPECT_EQ(view->text(), "0");
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(w.box->value(), 1);
    wheel(*w.box, {0, 120});
    EXPECT_EQ(w.box->value(), 2);
    clickButton(w.box->d()->upButton);
    EXPECT_EQ(w.box->value(), 3);
}

TEST(SpinBox, EscapeAndReturnStayInsideUnlessReadOnly)
{
    for (bool readOnly : {false, true}) {
        MSpinBox box;
        box.setReadOnly(readOnly);
        for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
            // An accepted key ends at the text view, whereas an ignored one goes on to the parent
            // widgets, where for instance a dialog could react to it. Only the read-only box lets
            // both keys pass.
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(box.d()->textView, &event);
            EXPECT_EQ(event.isAccepted(), !readOnly) << key << " readOnly " << readOnly;
        }
    }
}

TEST(SpinBox, SetValueCancelsEditing)
{
    Window w;
    w.box->setEditable(true);
    QTest::keyClick(textView(*w.box), Qt::Key_4);
    // The new value wins over the digit typed before it, and the text shows the value again.
    w.box->setValue(9);
    EXPECT_FALSE(w.box->d()->textView->isEditing());
    EXPECT_EQ(textView(*w.box)->text(), "9");
}

TEST(SpinBox, TextViewGrowsButNeverShrinks)
{
    MSpinBox box;
    // Without the wider range the large value would be bounded to 99 and the text would hardly
    // need more room.
    box.setRange(0, 1000000);
    const int narrow = textView(box)->width();
    box.setValue(1000000);
    const int wide = textView(box)->width();
    EXPECT_GT(wide, narrow);
    box.setValue(1);
    EXPECT_EQ(textView(box)->width(), wide);
}

TEST(SpinBox, OrientationArrangesTheButtons)
{
    MSpinBox box;
    box.setOrientation(Qt::Vertical);
    box.show();
    box.adjustSize();
    // Positions are valid only after the layout has run, so pending events are handled before the
    // geometry is read.
    QApplication::processEvents();
    const QRect up = box.d()->upButton->geometry();
    const QRect text = textView(box)->geometry();
    const QRect down = box.d()->downButton->geometry();
    EXPECT_LE(up.bottom(), text.top());
    EXPECT_LE(text.bottom(), down.top());

    // Switching a box that is already shown has to rearrange its existing children: down button
    // left, text in the middle, up button right.
    box.setOrientation(Qt::Horizontal);
    box.adjustSize();
    QApplication::processEvents();
    EXPECT_LE(box.d()->downButton->geometry().right(), textView(box)->geometry().left());
    EXPECT_LE(textView(box)->geometry().right(), box.d()->upButton->geometry().left());
}
