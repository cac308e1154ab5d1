/*
 * Tests the two halves of unsaved-changes handling: a watcher that turns edits in many kinds of
 * control into one changed signal, and a guard that stops a form from closing while edits are
 * pending. The watcher tests count signals after each edit. The guard tests edit a small form, try
 * to close it, answer the box that appears and then check whether the form is open, closed or
 * destroyed. Answers take effect over event turns, so the results are read only after these have
 * run.
 */
#include "ConfirmTestSupport.h"

#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/date_time/MDateEdit.h"
#include "widgets/mmenu/ActionWidget.h"
#include "widgets/mmenu/impl/MMenuParts.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/overlay_widget/OverlayWidget.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include "testkit/LogCapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(UiControlChangeWatcherTest, EachControlTypeReportsItsChange)
{
    QWidget form;
    UiControlChangeWatcher watcher;
    QSignalSpy changed(&watcher, &UiControlChangeWatcher::changed);
    auto *check = new QCheckBox(&form);
    auto *group = new QGroupBox(&form);
    // A group box made checkable starts out checked, so its change below is to uncheck it.
    group->setCheckable(true);
    auto *line = new QLineEdit(&form);
    auto *text = new QTextEdit(&form);
    auto *radio = new QRadioButton(&form);
    auto *spin = new QSpinBox(&form);
    auto *combo = new QComboBox(&form);
    combo->addItems({"a", "b"});
    auto *list = new QListWidget(&form);
    list->addItems({"a", "b"});
    auto *slider = new QSlider(&form);
    auto *toggle = new QPushButton(&form);
    toggle->setCheckable(true);
    auto *plain = new MButton("Plain", &form); // not checkable: reports nothing
    auto *mcheck = new MCheckBox("Own", &form);
    auto *mspin = new MSpinBox(&form);
    mspin->setRange(0, 10);
    auto *date = new MDateEdit(&form);
    date->setDate(QDate(2020, 1, 1));
    auto *field = new MTextField(&form);
    auto *area = new MTextField(MTextField::MultiLineEditor, &form);
    // Watching begins after the controls have their starting values, so the range and date set
    // above are not counted.
    watcher.watch({check, group, line, text, radio, spin, combo, list, slider, toggle, plain, mcheck, mspin, date,
                   field, area});

    // Each step moves its control away from its current value, because setting an equal value
    // would emit nothing. The combo box, for example, already stands at index 0 after its items
    // are added, so the step selects index 1.
    const std::function<void()> changes[] = {
        [&] { check->setChecked(true); },       [&] { group->setChecked(false); },
        [&] { line->setText("x"); },            [&] { text->setPlainText("x"); },
        [&] { radio->setChecked(true); },       [&] { spin->setValue(5); },
        [&] { combo->setCurrentIndex(1); },     [&] { list->setCurrentRow(1); },
        [&] { slider->setValue(7); },           [&] { toggle->setChecked(true); },
        [&] { mcheck->setChecked(true); },      [&] { mspin->setValue(3); },
        [&] { date->setDate(QDate(2021, 2, 3)); }, [&] { field->setText("x"); },
        [&] { area->setText("x"); },
    };
    int expected = 0;
    for (const auto &change : changes) {
        change();
        // The exact running total catches a control that reports twice as well as one that stays
        // silent: after the tenth step it must be 10.
        EXPECT_EQ(changed.count(), ++expected);
    }
    plain->click();
    EXPECT_EQ(changed.count(), expected);
}

TEST(UiControlChangeWatcherTest, TriStateCheckBoxReportsThroughItsState)
{
    UiControlChangeWatcher watcher;
    QCheckBox check;
    check.setTristate(true);
    watcher.watch(&check);
    QSignalSpy changed(&watcher, &UiControlChangeWatcher::changed);
    check.setCheckState(Qt::PartiallyChecked);
    // Going from unchecked to partially checked must count as one change, neither missed nor
    // doubled.
    EXPECT_EQ(changed.count(), 1);
}

TEST(UiControlChangeWatcherTest, NullAndUnknownWidgetsAreLogged)
{
    // Created first so that it captures the messages of the calls below.
    testkit::LogCapture log;
    UiControlChangeWatcher watcher;
    watcher.watch(static_cast<QWidget *>(nullptr));
    QWidget form;
    new QLabel("label", &form);
    auto *inner = new QWidget(&form);
    new QLineEdit(inner);
    // Looks at the label and the inner widget, both of unhandled types, and does not descend to
    // the line edit.
    watcher.watchDirectChildrenOnly(&form);
    EXPECT_TRUE(log.contains("nullptr encountered"));
    EXPECT_TRUE(log.contains("Unhandled type: QLabel"));
    EXPECT_TRUE(log.contains("Unhandled type: QWidget"));
    QSignalSpy changed(&watcher, &UiControlChangeWatcher::changed);
    inner->findChild<QLineEdit *>()->setText("x"); // a grandchild: not watched
    EXPECT_EQ(changed.count(), 0);
    watcher.watchChildrenRecursively(&form);
    // The text differs from the earlier "x", as setting the same text again would emit no change.
    inner->findChild<QLineEdit *>()->setText("y");
    EXPECT_EQ(changed.count(), 1);
}

// A real form whose owner saves through a callback that can fail.
class Form : public QWidget
{
public:
    Form()
    {
        resize(500, 400);
        auto *column = new QVBoxLayout(this);
        name = new QLineEdit(this);
        column->addWidget(name);
        guard = new UnsavedChangesGuard(this);
        guard->watch(name);
        // The guard is a child of the form, so this connection, which captures the form, ends
        // together with it.
        QObject::connect(guard, &UnsavedChangesGuard::saveRequested, [this] {
            ++saves;
            if (saveSucceeds) {
                // Must come before close(); with the flag still set, the guard would stop this
                // close as well and ask again. A failed save skips both steps, leaving the form
                // open and guarded.
                guard->setUnsavedChangesBoxRequired(false);
                close();
            }
        });
    }
    QLineEdit *name;
    UnsavedChangesGuard *guard;
    bool saveSucceeds = true;
    int saves = 0;
};

class UnsavedChangesGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Allocated on the heap because one of the answers makes the guard delete the form.
        form = new Form;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // If the test already destroyed the form, the guarded pointer is null and the delete does
    // nothing.
    void TearDown() override { delete form; }
    // Null when no box is open or the form itself is gone.
    UnsavedChangesBox *box() const { return form ? form->findChild<UnsavedChangesBox *>() : nullptr; }
    // Clicks the row for Save or Don't Save and lets the consequences run. A missing box ends just
    // this helper, not the calling test, which goes on to its own checks.
    void answer(bool save)
    {
        UnsavedChangesBox *b = box();
        ASSERT_NE(b, nullptr);
        for (ActionWidget *row : b->findChildren<ActionWidget *>()) {
            if (row->action() == (save ? b->saveAction() : b->dontSaveAction()))
                clickRow(row);
        }
        nextTurn();
        nextTurn();
    }

    QPointer<Form> form;
};

TEST_F(UnsavedChangesGuardTest, WithoutChangesTheFormClosesAtOnce)
{
    // close() returns true when the close is accepted and false when the guard refuses it.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(box(), nullptr);
}

TEST_F(UnsavedChangesGuardTest, ChangeKeepsTheFormOpenAndShowsTheBox)
{
    form->name->setText("edited");
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    UnsavedChangesBox *b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isCenterAligned());
    auto *text = b->findChild<mmenu_impl::MMenuTextWidget *>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->label()->text(), "\r\nYou have unsaved changes.\r\n\r\nDo you want to save them?\r\n");
    auto *bar = b->findChild<mmenu_impl::MMenuActionBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actionWidgets()[0]->action()->text(), "Save");
    EXPECT_EQ(bar->actionWidgets()[1]->action()->text(), "Don't Save");
}

// The owner is asked to save once but does not clear the flag, so the form, its text and the guard
// all stay as they were.
TEST_F(UnsavedChangesGuardTest, FailedSaveKeepsTheEditsGuarded)
{
    form->saveSucceeds = false;
    form->name->setText("edited");
    form->close();
    answer(true);
    EXPECT_EQ(form->saves, 1);
    // Fatal, since the checks below dereference the form.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->guard->isUnsavedChangesBoxRequired());
    // Closing again still asks instead of dropping the edits.
    EXPECT_FALSE(form->close());
    EXPECT_NE(box(), nullptr);
    EXPECT_EQ(form->name->text(), "edited");
}

// The guard only asks for the save; closing is done by the form's own handler. The form is hidden
// afterwards but not destroyed, so it can still be queried.
TEST_F(UnsavedChangesGuardTest, SuccessfulSaveClosesThroughTheOwner)
{
    form->name->setText("edited");
    form->close();
    answer(true);
    EXPECT_EQ(form->saves, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->guard->isUnsavedChangesBoxRequired());
}

TEST_F(UnsavedChangesGuardTest, DontSaveDiscardsTheFormOnTheNextTurn)
{
    form->name->setText("edited");
    form->close();
    // The spy is created while the guard exists but outlives it, so its count can be read after
    // the form is gone.
    QSignalSpy saveRequested(form->guard, &UnsavedChangesGuard::saveRequested);
    answer(false);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(saveRequested.count(), 0);
}

// Escape answers neither way: the box goes, the edits stay pending, and the next close brings up a
// new box.
TEST_F(UnsavedChangesGuardTest, EscapeLeavesTheFormAndAsksAgain)
{
    form->name->setText("edited");
    form->close();
    QPointer<OverlayWidget> layer = form->findChild<OverlayWidget *>();
    // Sent straight to the overlay, so the test does not depend on which widget has the keyboard
    // focus.
    QTest::keyClick(layer, Qt::Key_Escape);
    nextTurn();
    nextTurn();
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(form->guard->isUnsavedChangesBoxRequired());
    EXPECT_FALSE(form->close());
    EXPECT_NE(box(), nullptr);
}

} // namespace
