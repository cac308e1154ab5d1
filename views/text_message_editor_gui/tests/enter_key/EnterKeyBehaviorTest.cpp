/*
 * Checks the Enter key setting at three levels: the numbered behaviour value, the executor that
 * turns a key event into send, new line or nothing, and the settings widget that edits the value.
 * The numbers 0 to 6 tie them together: they index the decision table, the list of names and the
 * table of check box states. Changing the numbering therefore means changing all three tables. The
 * executor tests need just a config object and key events, while the widget tests read the boxes
 * of a shown widget.
 */
#include "../fixtures/EditorFixture.h"

#include "EnterKeyBehaviorExecutor.h"
#include "EnterKeyBehaviorWidget.h"

#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"
#include "widgets/check/MCheckBox.h"

#include <QKeyEvent>
#include <QSignalSpy>

using editor_test::TestViewConfig;

namespace {

using Action = EnterKeyBehaviorExecutor::RequestedAction;
// One-letter names let the table below read as a grid. NoAction means that the key is claimed
// neither for sending nor for a new line.
constexpr Action S = EnterKeyBehaviorExecutor::SendMessage;
constexpr Action N = EnterKeyBehaviorExecutor::InsertNewLine;
constexpr Action X = EnterKeyBehaviorExecutor::NoAction;

// Behaviour, then the answer for Enter alone, Ctrl+Enter, Shift+Enter, Ctrl+Shift+Enter.
struct DecisionRow
{
    int behavior;
    // Indexed like kModifierColumns; the two orders must stay the same.
    Action answers[4];
};

// Modifiers have to match exactly. In row 1 Ctrl+Enter gives a new line, but Ctrl+Shift+Enter
// gives nothing, because Shift is not part of that behaviour. Rows 0 and 3 accept either modifier
// and so accept both together.
const DecisionRow kDecisionRows[] = {
    {0, {S, N, N, N}}, {1, {S, N, X, X}}, {2, {S, X, N, X}}, {3, {N, S, S, S}},
    {4, {N, S, X, X}}, {5, {N, X, S, X}}, {6, {N, X, X, X}},
};

const Qt::KeyboardModifiers kModifierColumns[4] = {
    Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier, Qt::ControlModifier | Qt::ShiftModifier};

TEST(EnterKeyBehaviorExecutorTest, EveryBehaviourAgainstEnterWithEachModifier)
{
    TestViewConfig config;
    for (const DecisionRow &row : kDecisionRows) {
        config.behavior = EnterKeyBehavior::fromInt(row.behavior);
        for (int column = 0; column < 4; ++column) {
            // Return is the main key and Enter the keypad one; both must get the same answer.
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                // Alt, Meta and the keypad flag do not count.
                for (const Qt::KeyboardModifiers extra :
                     {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier),
                      Qt::KeyboardModifiers(Qt::MetaModifier | Qt::KeypadModifier)}) {
                    // The extra flags are added to the column's modifiers: Ctrl+Alt+Enter, for
                    // example, must be answered like Ctrl+Enter.
                    const QKeyEvent event(QEvent::KeyPress, key, kModifierColumns[column] | extra);
                    const Action expected = row.answers[column];
                    SCOPED_TRACE(testing::Message() << "behaviour " << row.behavior << " column " << column << " key "
                                                    << key << " extra " << extra.toInt());
                    EXPECT_EQ(EnterKeyBehaviorExecutor::requestedAction(&event, &config), expected);
                    // The two yes-or-no questions must agree with requestedAction(). For NoAction
                    // both are false.
                    EXPECT_EQ(EnterKeyBehaviorExecutor::isSendRequested(&event, &config), expected == S);
                    EXPECT_EQ(EnterKeyBehaviorExecutor::isNewLineRequested(&event, &config), expected == N);
                }
            }
            // Any other key is neither send nor new line, whatever the modifiers.
            const QKeyEvent other(QEvent::KeyPress, Qt::Key_A, kModifierColumns[column]);
            EXPECT_FALSE(EnterKeyBehaviorExecutor::isSendRequested(&other, &config));
            EXPECT_FALSE(EnterKeyBehaviorExecutor::isNewLineRequested(&other, &config));
        }
    }
}

TEST(EnterKeyBehaviorTest, OutOfRangeNumbersFallBackWithOneCriticalLine)
{
    // One past the last value, one below the first, and one far outside.
    for (const int stored : {7, -1, 1000}) {
        // A new capture in each round, so the exact comparison below sees the messages of one
        // conversion alone.
        testkit::LogCapture log;
        const EnterKeyBehavior value = EnterKeyBehavior::fromInt(stored);
        EXPECT_EQ(value.value(), EnterKeyBehavior::SendByEnterNewLineByCtrlEnterOrShiftEnter);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unexpected value: %1").arg(stored)});
    }
    testkit::LogCapture log;
    // Unlike fromInt(), the constructor keeps a number outside the range: 9 is not replaced by the
    // default, and name() falls back to the digits.
    const EnterKeyBehavior odd(EnterKeyBehavior::Value(9));
    EXPECT_EQ(odd.name(), QStringLiteral("9"));
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected m_value: 9")));

    // A behaviour outside the table claims no key.
    TestViewConfig config;
    config.behavior = odd;
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(EnterKeyBehaviorExecutor::requestedAction(&enter, &config), X);
}

TEST(EnterKeyBehaviorTest, NamesAndNumbersRoundTrip)
{
    // The position of a name in this list is the number of its behaviour.
    const QStringList names = {"SendByEnterNewLineByCtrlEnterOrShiftEnter", "SendByEnterNewLineByCtrlEnter",
                               "SendByEnterNewLineByShiftEnter",            "NewLineByEnterSendByCtrlEnterOrShiftEnter",
                               "NewLineByEnterSendByCtrlEnter",             "NewLineByEnterSendByShiftEnter",
                               "NewLineByEnterSendBySendButton"};
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(EnterKeyBehavior::fromInt(i).toInt(), i);
        EXPECT_EQ(EnterKeyBehavior::fromInt(i).name(), names.at(i));
    }
}

class EnterKeyBehaviorWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_widget = std::make_unique<EnterKeyBehaviorWidget>();
        // Needed for the visibility checks: a child's isVisible() is false as long as its parent
        // is not shown.
        m_widget->show();
    }

    // send-by-Enter, new line by Ctrl, new line by Shift, new-line-by-Enter, send by Ctrl,
    // send by Shift.
    std::array<bool, 6> states() const
    {
        return {m_widget->sendByEnterBox()->isChecked(),   m_widget->newLineByCtrlEnterBox()->isChecked(),
                m_widget->newLineByShiftEnterBox()->isChecked(), m_widget->newLineByEnterBox()->isChecked(),
                m_widget->sendByCtrlEnterBox()->isChecked(), m_widget->sendByShiftEnterBox()->isChecked()};
    }

    std::unique_ptr<EnterKeyBehaviorWidget> m_widget;
};

// Indexed by behaviour number, with the columns in the order of states(). Row 1, for example, has
// send-by-Enter and new line by Ctrl on. The options under the Enter meaning that is not chosen
// read as off.
const std::array<bool, 6> kRows[7] = {
    {true, true, true, false, false, false},  {true, true, false, false, false, false},
    {true, false, true, false, false, false}, {false, false, false, true, true, true},
    {false, false, false, true, true, false}, {false, false, false, true, false, true},
    {false, false, false, true, false, false},
};

TEST_F(EnterKeyBehaviorWidgetTest, StartsAtTheDefaultWithoutAChangeSignal)
{
    QSignalSpy changed(m_widget.get(), &EnterKeyBehaviorWidget::changed);
    EnterKeyBehaviorWidget fresh;
    EXPECT_EQ(fresh.value().toInt(), 0);
    EXPECT_EQ(states(), kRows[0]);
    EXPECT_EQ(changed.count(), 0);
    // The two meanings of Enter exclude each other and are radio buttons; a sub-option is an
    // ordinary check box because it can be combined with its neighbour.
    EXPECT_EQ(fresh.sendByEnterBox()->mode(), MCheckBox::RadioButton);
    EXPECT_EQ(fresh.newLineByEnterBox()->mode(), MCheckBox::RadioButton);
    EXPECT_EQ(fresh.sendByCtrlEnterBox()->mode(), MCheckBox::CheckBox);
}

TEST_F(EnterKeyBehaviorWidgetTest, SetValueThenValueForEveryPairOfValues)
{
    for (int from = 0; from < 7; ++from) {
        for (int to = 0; to < 7; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            m_widget->setValue(EnterKeyBehavior::fromInt(from));
            // Created after the starting value is set, so it counts just the second setValue().
            // With equal values it must stay at zero.
            QSignalSpy changed(m_widget.get(), &EnterKeyBehaviorWidget::changed);
            m_widget->setValue(EnterKeyBehavior::fromInt(to));
            EXPECT_EQ(m_widget->value().toInt(), to);
            EXPECT_EQ(states(), kRows[to]);
            // Asks whether there was a signal, not how many: one step may switch several boxes.
            EXPECT_EQ(changed.count() > 0, from != to);
            // Only the sub-options of the chosen Enter meaning are shown.
            const bool sendByEnter = to < 3;
            // Values 0 to 2 send by Enter and show the new-line options; 3 to 6 break the line by
            // Enter and show the send options.
            EXPECT_EQ(m_widget->newLineByCtrlEnterBox()->isVisible(), sendByEnter);
            EXPECT_EQ(m_widget->sendByCtrlEnterBox()->isVisible(), !sendByEnter);
        }
    }
}

TEST_F(EnterKeyBehaviorWidgetTest, TheLastWayToBreakALineCannotBeSwitchedOff)
{
    m_widget->setValue(EnterKeyBehavior::SendByEnterNewLineByCtrlEnter);
    MCheckBox *ctrl = m_widget->newLineByCtrlEnterBox();
    MCheckBox *shift = m_widget->newLineByShiftEnterBox();
    // Ctrl is the one new-line key left on, so its box is locked. Otherwise sending by Enter could
    // leave no key for a new line.
    EXPECT_FALSE(ctrl->isEnabled());
    EXPECT_TRUE(shift->isEnabled());

    testkit::leftClick(ctrl);
    EXPECT_TRUE(ctrl->isChecked()) << "a disabled box ignores the click";
    EXPECT_EQ(m_widget->value().toInt(), 1);

    QSignalSpy changed(m_widget.get(), &EnterKeyBehaviorWidget::changed);
    testkit::leftClick(shift);
    EXPECT_EQ(changed.count(), 1);
    // With both boxes on, either can be switched off again, so the lock is lifted.
    EXPECT_TRUE(ctrl->isEnabled());
    EXPECT_TRUE(shift->isEnabled());
    EXPECT_EQ(m_widget->value().toInt(), 0);
}

TEST_F(EnterKeyBehaviorWidgetTest, ClickingTheRadioButtonsAndSendSubOptions)
{
    testkit::leftClick(m_widget->newLineByEnterBox());
    EXPECT_FALSE(m_widget->sendByEnterBox()->isChecked());
    // Both send sub-options start off, which is value 6. Adding Shift gives 5, and Ctrl on top of
    // it gives 3.
    EXPECT_EQ(m_widget->value().toInt(), 6);

    testkit::leftClick(m_widget->sendByShiftEnterBox());
    EXPECT_EQ(m_widget->value().toInt(), 5);
    testkit::leftClick(m_widget->sendByCtrlEnterBox());
    EXPECT_EQ(m_widget->value().toInt(), 3);
    // Both send sub-options off is allowed: only the send button sends.
    testkit::leftClick(m_widget->sendByCtrlEnterBox());
    testkit::leftClick(m_widget->sendByShiftEnterBox());
    EXPECT_EQ(m_widget->value().toInt(), 6);

    // A radio button that is on cannot be switched off by clicking it.
    testkit::leftClick(m_widget->newLineByEnterBox());
    EXPECT_TRUE(m_widget->newLineByEnterBox()->isChecked());

    testkit::leftClick(m_widget->sendByEnterBox());
    EXPECT_EQ(m_widget->value().toInt(), 0) << "both new-line sub-options come back on";
}

TEST_F(EnterKeyBehaviorWidgetTest, AnImpossibleStateReadsAsOneWithACriticalLine)
{
    testkit::LogCapture log;
    // With signals blocked the widget does not learn of the changes and cannot keep one box on.
    // This gives a state that clicking cannot reach: send by Enter with no new-line key.
    m_widget->newLineByCtrlEnterBox()->blockSignals(true);
    m_widget->newLineByShiftEnterBox()->blockSignals(true);
    m_widget->newLineByCtrlEnterBox()->setChecked(false);
    m_widget->newLineByShiftEnterBox()->setChecked(false);
    // value() still has to return a valid behaviour here, and it reads as new line by Ctrl+Enter.
    EXPECT_EQ(m_widget->value().toInt(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected condition")));
}

} // namespace
