/*
 * Tests the popup menu from building it to its disappearance. Actions become rows inside sections
 * or buttons in a horizontal bar, and popup() shows the menu in an overlay on the window. An
 * accepted click triggers the action and hides the menu at once; the menu and then its overlay are
 * freed in later event turns, which the tests step through with deferredDeletes(). Actions can
 * outlive or predecease their rows, so QPointer is used wherever something may be destroyed.
 */
#include "dpi/DpiInfo.h"
#include "widgets/button/MAction.h"
#include "widgets/mmenu/ActionWidget.h"
#include "widgets/mmenu/MMenu.h"
#include "widgets/mmenu/impl/ActionWidgetParts.h"
#include "widgets/mmenu/impl/MMenuParts.h"
#include "widgets/overlay_widget/OverlayWidget.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using mmenu_impl::MMenuActionBar;
using mmenu_impl::MMenuSection;
using mmenu_impl::MMenuTextWidget;

void clickRow(QWidget *row)
{
    testkit::leftClick(row);
}

// Gives each test a shown window of its own. A menu that a test leaves behind as a child of this
// window is freed along with it.
class MMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(700, 500);
        window.move(40, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // One call stands for one event turn. After a click, the first call frees the menu and a
    // second one is needed for its overlay.
    static void deferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Gives the first overlay found, or null; a test with two overlays open must count them
    // itself.
    OverlayWidget *overlay() const { return window.findChild<OverlayWidget *>(); }
    static QList<ActionWidget *> rows(QWidget *menu) { return menu->findChildren<ActionWidget *>(); }

    QWidget window;
};

TEST_F(MMenuTest, OpensAtTheCursorAndAClickedRowFiresThenTheMenuAndOverlayGo)
{
    // The menu opens where the cursor is, so this must come before popup(). The point is mapped to
    // global coordinates here and comes back as (120, 80) in the scroll area's position.
    QCursor::setPos(window.mapToGlobal(QPoint(120, 80)));
    QPointer<MMenu> menu = new MMenu(&window);
    MAction *open = menu->addAction("Open");
    menu->addAction("Rename");
    QSignalSpy fired(open, &QAction::triggered);
    menu->popup();
    QPointer<OverlayWidget> layer = overlay();
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(menu->scrollArea()->pos(), QPoint(120, 80));
    EXPECT_TRUE(menu->isVisible());

    clickRow(rows(menu).first());
    EXPECT_EQ(fired.count(), 1);
    EXPECT_FALSE(menu->isVisible()); // hidden at once
    ASSERT_FALSE(menu.isNull());
    deferredDeletes(); // next turn: the menu
    EXPECT_TRUE(menu.isNull());
    EXPECT_FALSE(layer.isNull());
    deferredDeletes(); // one turn later: its overlay
    EXPECT_TRUE(layer.isNull());
}

TEST_F(MMenuTest, AVetoedOrDisabledRowLeavesTheMenuOpen)
{
    QPointer<MMenu> menu = new MMenu(&window);
    MAction *guarded = menu->addAction("Delete");
    MAction *off = menu->addAction("Off");
    off->setEnabled(false);
    // The receiver vetoes the click by writing true through the pointer; the action must then not
    // trigger.
    QObject::connect(guarded, &MAction::clicked, [](bool *cancel) { *cancel = true; });
    QSignalSpy fired(guarded, &QAction::triggered);
    QSignalSpy offFired(off, &QAction::triggered);
    menu->popup();
    for (ActionWidget *row : rows(menu)) {
        // Neither a vetoed nor a disabled row may announce a trigger, since nothing is going to
        // follow.
        QSignalSpy before(row, &ActionWidget::beforeActionTrigger);
        clickRow(row);
        EXPECT_EQ(before.count(), 0);
    }
    // Had a click scheduled the menu for deletion, this would carry it out and the check below
    // would catch it.
    deferredDeletes();
    EXPECT_FALSE(menu.isNull());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(fired.count(), 0);
    EXPECT_EQ(offFired.count(), 0);
}

TEST_F(MMenuTest, PlainQActionAndCheckableRows)
{
    auto *menu = new MMenu(&window);
    QAction plain("Plain");
    QAction check("Check");
    check.setCheckable(true);
    menu->addActions({&plain, &check}, Qt::Vertical);
    EXPECT_EQ(menu->actions(), (QList<QAction *>{&plain, &check}));
    menu->popup();
    auto list = rows(menu);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->action(), &plain);
    EXPECT_EQ(list[1]->action(), &check);
    EXPECT_FALSE(list[1]->iconWidget()->isBlank()); // a radio figure
    QSignalSpy toggled(&check, &QAction::toggled);
    clickRow(list[1]);
    // Exactly one toggle: if both the row and the action flipped the state, the second flip would
    // undo the first.
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_TRUE(check.isChecked());
    // Frees the menu and its overlay while the two actions on the stack still exist.
    deferredDeletes();
    deferredDeletes();
}

TEST_F(MMenuTest, ARowFollowsItsActionsVisibilityFromTheStart)
{
    struct Case
    {
        const char *name;
        bool isHiddenBeforeAdding;
        bool isShownAfterOpening;
        bool isVisibleAtTheEnd;
    };
    const Case cases[] = {
        {"hidden before it was added", true, false, false},
        {"hidden before, shown once open", true, true, true},
        {"visible", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *menu = new MMenu(&window);
        menu->addAction("Before");
        auto *action = new MAction("Maybe", menu);
        // Set before adding, so no change signal will reach the row; it has to read the action's
        // state when it is created.
        action->setVisible(!c.isHiddenBeforeAdding);
        menu->addAction(action);
        menu->addAction("After");
        menu->popup();
        if (c.isShownAfterOpening)
            action->setVisible(true);
        ActionWidget *row = nullptr;
        // Searched by action because a hidden action still has its row; the row is merely
        // invisible, ready to appear when the action does.
        for (ActionWidget *candidate : rows(menu)) {
            if (candidate->action() == action)
                row = candidate;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->isVisible(), c.isVisibleAtTheEnd);
        delete menu;
        // Clears pending deletions such as the overlay's, so the next case starts afresh.
        deferredDeletes();
    }
}

TEST_F(MMenuTest, ActionBarPutsDestructiveActionsLast)
{
    auto *menu = new MMenu(&window);
    auto *remove = new MAction("Delete", menu);
    remove->setDestructive(true);
    auto *rename = new MAction("Rename", menu);
    auto *close = new MAction("Close", menu);
    menu->addActions({remove, rename, close}, Qt::Horizontal);
    menu->popup();
    auto *bar = menu->findChild<MMenuActionBar *>();
    ASSERT_NE(bar, nullptr);
    auto buttons = bar->actionWidgets();
    ASSERT_EQ(buttons.size(), 3);
    // Added as Delete, Rename, Close; the destructive one moves to the end and the other two keep
    // their order.
    EXPECT_EQ(buttons[0]->action(), rename);
    EXPECT_EQ(buttons[1]->action(), close);
    EXPECT_EQ(buttons[2]->action(), remove);
    EXPECT_LT(buttons[0]->x(), buttons[1]->x());
    EXPECT_LT(buttons[1]->x(), buttons[2]->x());
    EXPECT_TRUE(menu->actions().isEmpty()); // bar actions stay off the menu's list

    // Marked destructive later: keeps its place, its text turns red.
    rename->setDestructive(true);
    EXPECT_EQ(bar->actionWidgets()[0]->action(), rename);
    const QColor red = buttons[0]->labelWidget()->textColor();
    EXPECT_TRUE(red == QColor(0xD00000) || red == QColor(0xFF0000));
    // A centred button without an icon shows only its text.
    EXPECT_FALSE(buttons[1]->iconWidget()->isVisibleTo(buttons[1]));
}

TEST_F(MMenuTest, SectionsAreMadeOnDemandAndAfterClear)
{
    auto *menu = new MMenu(&window);
    menu->beginSection();
    menu->addTitle("Title");
    menu->addText("Text");
    // Title and text join the section already begun instead of opening their own.
    EXPECT_EQ(menu->findChildren<MMenuSection *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    menu->beginSection();
    menu->beginSection();
    // Sections count even while empty: two more calls in a row make two more sections.
    EXPECT_EQ(menu->findChildren<MMenuSection *>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
    menu->clear();
    // No events are processed after clear(), so the sections must be deleted directly and not
    // later.
    EXPECT_TRUE(menu->findChildren<MMenuSection *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    menu->addAction("After");
    const auto sections = menu->findChildren<MMenuSection *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(sections.size(), 1);
    // With no section left, addAction() has to make one to put its row in.
    EXPECT_EQ(rows(sections.first()).size(), 1);
    delete menu;
}

TEST_F(MMenuTest, TextRowsArePlainTextAndWrap)
{
    auto *menu = new MMenu(&window);
    menu->addText("<b>not bold</b>");
    auto *text = menu->findChild<MMenuTextWidget *>();
    ASSERT_NE(text, nullptr);
    // Markup in the text must show up literally, so the format is fixed to plain text instead of
    // being detected from the content.
    EXPECT_EQ(text->label()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(text->label()->wordWrap());
    EXPECT_TRUE(text->label()->styleSheet().startsWith("QLabel {color: #"));
    delete menu;
}

TEST_F(MMenuTest, SeparatorRowIsAThinDisabledBand)
{
    auto *menu = new MMenu(&window);
    QAction separator;
    separator.setSeparator(true);
    menu->addAction(&separator);
    ActionWidget *row = rows(menu).first();
    EXPECT_EQ(row->height(), DpiInfo(row).dipToLogicalY(4));
    EXPECT_FALSE(row->isEnabled());
    // The menu has not been opened, so isVisible() would be false for everything. Asking relative
    // to the row tells whether the icon itself was hidden.
    EXPECT_FALSE(row->iconWidget()->isVisibleTo(row));
    EXPECT_FALSE(row->labelWidget()->isVisibleTo(row));
    delete menu;
}

TEST_F(MMenuTest, SubmenuOpensInPlaceOfItsParentMenu)
{
    QCursor::setPos(window.mapToGlobal(QPoint(100, 100)));
    QPointer<MMenu> menu = new MMenu(&window);
    // The submenu is a child of the menu it replaces. As the menu is destroyed after the click,
    // the submenu must be detached first or it would be destroyed as well.
    QPointer<MMenu> sub = new MMenu("More", menu);
    sub->addAction("Inner");
    menu->addMenu(sub);
    menu->popup();
    ActionWidget *subRow = nullptr;
    for (ActionWidget *row : rows(menu)) {
        // A submenu appears in its parent as an ordinary row whose action is its menuAction().
        if (row->action() == sub->menuAction())
            subRow = row;
    }
    ASSERT_NE(subRow, nullptr);
    clickRow(subRow);
    deferredDeletes();
    deferredDeletes();
    EXPECT_TRUE(menu.isNull());
    ASSERT_FALSE(sub.isNull());
    EXPECT_TRUE(sub->isVisible());
    // It ends up inside the same window, not as a top-level window of its own.
    EXPECT_EQ(sub->window(), &window);
    delete sub;
}

TEST_F(MMenuTest, DestroyedActionTakesItsRowAlong)
{
    auto *menu = new MMenu(&window);
    // Has no parent, so the test alone decides when it dies.
    auto *action = new QAction("Gone");
    menu->addAction(action);
    QPointer<ActionWidget> row = rows(menu).first();
    delete action;
    // The row is removed through a deferred deletion, so it may still exist right after the action
    // is gone.
    deferredDeletes();
    EXPECT_TRUE(row.isNull());
    delete menu;
}

TEST_F(MMenuTest, ToolTipOnlyWhenItDiffersFromTheText)
{
    QAction same("Same");
    QAction differs("Differs");
    differs.setToolTip("More about it");
    // QAction falls back to its text when no tooltip was set. Shown as it is, that tooltip would
    // just repeat the row's label.
    ActionWidget a(&same, &window);
    ActionWidget b(&differs, &window);
    EXPECT_TRUE(a.toolTip().isEmpty());
    EXPECT_EQ(b.toolTip(), "More about it");
}

} // namespace

namespace {

TEST_F(MMenuTest, SubmenuOfAnotherParentOpensOverItsOwnWindowAndTheMenuStays)
{
    QPointer<MMenu> menu = new MMenu(&window);
    // Here the submenu belongs to the window, not to the menu, so opening it does not replace the
    // menu.
    QPointer<MMenu> sub = new MMenu("Other", &window);
    sub->addAction("Inner");
    menu->addMenu(sub);
    menu->popup();
    ActionWidget *subRow = nullptr;
    for (ActionWidget *row : rows(menu)) {
        if (row->action() == sub->menuAction())
            subRow = row;
    }
    ASSERT_NE(subRow, nullptr);
    clickRow(subRow);
    deferredDeletes();
    deferredDeletes();
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu->isVisible());
    ASSERT_FALSE(sub.isNull());
    EXPECT_TRUE(sub->isVisible());
    // One overlay per open menu. As neither menu closed, both are deleted by hand below.
    EXPECT_EQ(window.findChildren<OverlayWidget *>().size(), 2);
    delete sub;
    delete menu;
}

TEST_F(MMenuTest, InsertWidgetPlacesARowAtTheIndex)
{
    auto *menu = new MMenu(&window);
    menu->addAction("First");
    menu->addAction("Last");
    auto *middle = new QLabel("Middle");
    // The index counts rows within the section, so 1 falls between "First" and "Last".
    menu->insertWidget(1, middle);
    auto *section = menu->findChild<MMenuSection *>();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->layout()->indexOf(middle), 1);
    // The label was created without a parent; the section adopts it, so deleting the menu frees it
    // too.
    EXPECT_EQ(middle->parentWidget(), section);
    delete menu;
}

} // namespace
