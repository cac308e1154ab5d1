/*
 * Drives a confirmation box inside a real, exposed window and checks what each way of answering
 * does. Tests open the box, let one event turn pass so that its set-up completes, then click rows
 * or send keys and read signal spies. Guarded pointers show whether the box deleted itself. The
 * later tests follow the enabled state of Yes, first under the built-in checkbox and then under a
 * subclass's own condition.
 */
#include "ConfirmTestSupport.h"

#include "widgets/button/MAction.h"
#include "widgets/mmenu/ActionWidget.h"
#include "widgets/mmenu/MConfirmationBox.h"
#include "widgets/mmenu/impl/MMenuParts.h"
#include "widgets/overlay_widget/OverlayWidget.h"

#include "widgets/check/MCheckBox.h"
#include "widgets/check/MCheckBoxesGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ConfirmationBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(640, 480);
        window.show();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Finds the row that displays an action; null if the box has none.
    static ActionWidget *rowFor(QWidget *box, QAction *action)
    {
        for (ActionWidget *row : box->findChildren<ActionWidget *>()) {
            if (row->action() == action)
                return row;
        }
        return nullptr;
    }

    QWidget window;
};

TEST_F(ConfirmationBoxTest, YesOnTheLeftConfirmsOnceAndClosesTheBox)
{
    // QPointer turns null when the box is destroyed, which the last check relies on.
    QPointer<MConfirmationBox> box = new MConfirmationBox("Delete", "Delete <b>3</b> files?", &window);
    box->setDestructive(true);
    QSignalSpy first(box.data(), &MConfirmationBox::confirmed);
    QSignalSpy second(box.data(), &MConfirmationBox::confirmed);
    box->popup();
    nextTurn();
    EXPECT_EQ(box->body()->textLabel()->textFormat(), Qt::PlainText);
    auto *bar = box->findChild<mmenu_impl::MMenuActionBar *>();
    ASSERT_NE(bar, nullptr);
    const auto buttons = bar->actionWidgets();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->action(), box->yesAction()); // destructive, still on the left
    EXPECT_EQ(buttons[1]->action(), box->cancelAction());
    EXPECT_TRUE(box->yesAction()->isDestructive());
    // A centred box over the window.
    const QRect area = box->scrollArea()->geometry();
    // Half of the 640-pixel window; the tolerance covers integer rounding, as a 200-pixel area at
    // 220 has its centre at 319.
    EXPECT_NEAR(area.center().x(), 320, 1);

    clickRow(buttons[0]);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 1);
    box->yesAction()->trigger(); // single-shot: never twice
    EXPECT_EQ(first.count(), 1);
    nextTurn();
    EXPECT_TRUE(box.isNull());
}

TEST_F(ConfirmationBoxTest, CancelClickOutsideAndEscapeEmitNothing)
{
    // Way 0 clicks Cancel, way 1 clicks near the window's corner, away from the centred box, and
    // way 2 presses Escape. The number is printed on failure to tell them apart.
    for (int way = 0; way < 3; ++way) {
        QPointer<MConfirmationBox> box = new MConfirmationBox("T", "Q", &window);
        QSignalSpy confirmed(box.data(), &MConfirmationBox::confirmed);
        box->popup();
        nextTurn();
        QPointer<OverlayWidget> layer = window.findChild<OverlayWidget *>();
        if (way == 0)
            clickRow(rowFor(box, box->cancelAction()));
        else if (way == 1)
            testkit::leftClick(layer, QPoint(5, 5));
        else
            QTest::keyClick(layer, Qt::Key_Escape);
        nextTurn();
        // A second turn handles events and deletions that the first one may have queued.
        nextTurn();
        EXPECT_TRUE(box.isNull()) << way;
        EXPECT_TRUE(layer.isNull()) << way;
        EXPECT_EQ(confirmed.count(), 0) << way;
    }
}

TEST_F(ConfirmationBoxTest, PreConfirmationGatesYes)
{
    auto *box = new MConfirmationBox("T", "Q", &window);
    box->setPreConfirmationEnabled(true);
    box->popup();
    nextTurn();
    MCheckBox *check = box->body()->preConfirmationCheckBox();
    EXPECT_EQ(check->text(), "I know what I'm doing");
    EXPECT_TRUE(check->isVisible());
    EXPECT_FALSE(box->yesAction()->isEnabled());
    QSignalSpy confirmed(box, &MConfirmationBox::confirmed);
    clickRow(rowFor(box, box->yesAction()));
    EXPECT_EQ(confirmed.count(), 0); // a disabled Yes ignores clicks
    check->setChecked(true);
    EXPECT_TRUE(box->yesAction()->isEnabled());
    check->setChecked(false);
    EXPECT_FALSE(box->yesAction()->isEnabled());
    box->setPreConfirmationEnabled(false); // hidden counts as preconfirmed
    EXPECT_TRUE(box->yesAction()->isEnabled());
    box->setPreConfirmationEnabled(true); // shown while open: disabled at once
    EXPECT_FALSE(box->yesAction()->isEnabled());
    // The click on the disabled Yes closed nothing, so the box is still alive and is deleted here.
    delete box;
}

// Adds a condition of its own.
class GatedBox : public MConfirmationBox
{
public:
    using MConfirmationBox::MConfirmationBox;
    bool allowed = false;
    int refreshes = 0;
    void refresh() override
    {
        ++refreshes;
        // Both conditions must hold; replacing the base version means the pre-confirmation has to
        // be checked here too.
        yesAction()->setEnabled(allowed && isPreconfirmed());
    }
};

TEST_F(ConfirmationBoxTest, SubclassRefreshIsConsulted)
{
    auto *box = new GatedBox("T", "Q", &window);
    // Still enabled although allowed is false, because the override has not yet taken effect.
    EXPECT_TRUE(box->yesAction()->isEnabled());
    box->popup();
    nextTurn(); // the first refresh runs after set-up
    // A lower bound, since the exact number of refreshes is not part of the contract.
    EXPECT_GE(box->refreshes, 1);
    EXPECT_FALSE(box->yesAction()->isEnabled());
    box->allowed = true;
    box->setPreConfirmationEnabled(true);
    // With allowed now true, the unticked checkbox is the one condition still holding Yes back.
    EXPECT_FALSE(box->yesAction()->isEnabled());
    box->body()->preConfirmationCheckBox()->setChecked(true);
    EXPECT_TRUE(box->yesAction()->isEnabled());
    delete box;
}

} // namespace
