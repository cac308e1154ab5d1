// The user picker and the room picker side by side: what the two families share must
// look and behave the same in each of their forms.
#include "PickerList.h"
#include "PickerListRow.h"
#include "SearchEdit.h"
#include "SelectPublicRoomsMenu.h"
#include "SelectRoomsWidget.h"
#include "SelectUsersMenu.h"
#include "SelectUsersWidget.h"

#include "widgets/check/MCheckBox.h"
#include "widgets/label/AllOrNoneSelector.h"
#include "widgets/label/MLabel.h"
#include "widgets/mmenu/MMenu.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LocalRoomsFixture.h"
#include "testkit/WidgetClick.h"

#include <QLayout>
#include <QMainWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One form of a picker: how it is made and which signal carries its selection.
struct Form
{
    // Appended to the failure messages, because one test body runs through several forms.
    const char *name;
    std::function<QWidget *(ViewContext *, QWidget *)> create;
    // Kept as text because the forms emit differently named signals from unrelated classes. It has
    // to match the declared signature, argument type included, or the spy built from it is
    // invalid.
    const char *selectionSignal;
    // Decides how make() shows the picker and which widgets entries() collects. It may be true
    // only for a form whose create returns an MMenu, since make() casts on the strength of it.
    bool isMenu;
    // The embedded forms' own margins.
    int marginsInDip;
};

const QList<Form> &forms()
{
    // Built once and kept for the whole run, so the references the tests hold while looping stay
    // valid. A form added here is picked up by each test that loops over forms().
    static const QList<Form> all = {
        {"user widget", [](ViewContext *c, QWidget *p) -> QWidget * { return SelectUsersWidget::createImpl(c, p); },
         SIGNAL(selectedUsersIdsChanged(FlatSet<qint64>)), false, 10},
        {"room widget", [](ViewContext *c, QWidget *p) -> QWidget * { return SelectRoomsWidget::createImpl(c, p); },
         SIGNAL(selectedRoomIdsChanged(FlatSet<qint64>)), false, 0},
        {"user menu", [](ViewContext *c, QWidget *p) -> QWidget * { return SelectUsersMenu::createImpl(c, p); },
         SIGNAL(selectedUserIdsChanged(FlatSet<qint64>)), true, 0},
        {"public room menu",
         [](ViewContext *c, QWidget *p) -> QWidget * { return SelectPublicRoomsMenu::createImpl(c, p); },
         SIGNAL(selectedRoomIdsChanged(FlatSet<qint64>)), true, 0},
    };
    return all;
}

// Alice's local profile with the users "alice", "bob" and "carol" and three public rooms
// of the same names.
class PickerFamiliesTest : public testkit::LocalRoomsFixture
{
protected:
    // The rooms carry the same names as the users, so one search phrase must yield the same number
    // of entries in both families. The base set-up runs first, because the rooms are added to what
    // it prepares.
    void SetUp() override
    {
        LocalRoomsFixture::SetUp();
        addPublicRoom(10, QStringLiteral("alice"));
        addPublicRoom(11, QStringLiteral("bob"));
        addPublicRoom(12, QStringLiteral("carol"));
    }

    std::unique_ptr<QWidget> make(const Form &form)
    {
        // A menu gets the main widget as its parent and is still owned by the returned pointer.
        // That works because a deleted child leaves its parent, provided the pointer goes before
        // the main widget does. An embedded form has no parent and becomes a window of its own.
        std::unique_ptr<QWidget> picker(form.create(context(), form.isMenu ? alice->mainWidget() : nullptr));
        if (form.isMenu) {
            // Popped up over the shown main window, as the views do.
            alice->mainWindow()->resize(1000, 900);
            alice->mainWindow()->show();
            auto *menu = static_cast<MMenu *>(picker.get());
            menu->setCenterAligned(true);
            menu->popup();
        } else {
            picker->resize(800, 600);
            picker->show();
        }
        // Showing a widget posts events, and these have to be handled before sizes, positions or
        // visible entries are read.
        testkit::processEventsFor(5);
        return picker;
    }

    // The widgets that stand for one entry each and are in view: check boxes or list rows.
    static QList<QWidget *> entries(QWidget *picker, const Form &form)
    {
        QList<QWidget *> result;
        if (form.isMenu) {
            // No visibility check is needed here, because a list row's widget exists only while
            // the row is in view.
            for (PickerListRow *row : picker->findChildren<PickerListRow *>())
                result.append(row);
        } else {
            for (MCheckBox *box : picker->findChildren<MCheckBox *>()) {
                // The boxes of entries that the search hides still exist, so they must be filtered
                // out. isVisible() is also false while a parent is hidden, which is why make()
                // shows the picker first.
                if (box->isVisible())
                    result.append(box);
            }
        }
        return result;
    }

    static void search(QWidget *picker, const QString &phrase)
    {
        // Setting the text stands in for typing. The event loop then runs, so that the entries
        // have followed the phrase when the caller counts them.
        picker->findChild<SearchEdit *>()->setText(phrase);
        testkit::processEventsFor(5);
    }

};

// Runs the phrases in turn on one picker per form, so each search also has to undo the narrowing
// of the one before.
TEST_F(PickerFamiliesTest, SearchMatchesSubstringsLetterCaseIgnoredInEveryForm)
{
    struct Case
    {
        const char *phrase;
        qsizetype entries;
    };
    // Among alice, bob and carol, "A" and "l" each occur in alice and carol, while "BO" and "ob"
    // occur only in bob. The upper-case phrases cover letter case, and "ob" a match that is not at
    // the start.
    const QList<Case> cases = {{"", 3}, {"A", 2}, {"l", 2}, {"BO", 1}, {"ob", 1}};
    for (const Form &form : forms()) {
        auto picker = make(form);
        for (const Case &c : cases) {
            search(picker.get(), QString::fromLatin1(c.phrase));
            EXPECT_EQ(entries(picker.get(), form).size(), c.entries) << form.name << " / " << c.phrase;
        }
    }
}

// Selects bob, hides him with another search, brings him back and deselects him, counting the
// announcements on the way.
TEST_F(PickerFamiliesTest, AClickTogglesOneEntryAndTheWholeSelectionIsAnnouncedOnce)
{
    for (const Form &form : forms()) {
        auto picker = make(form);
        QSignalSpy changed(picker.get(), form.selectionSignal);
        // A mistyped signature in forms() shows up here instead of as a missing announcement
        // further down.
        ASSERT_TRUE(changed.isValid()) << form.name;
        search(picker.get(), QStringLiteral("bob"));
        QList<QWidget *> shown = entries(picker.get(), form);
        ASSERT_EQ(shown.size(), 1) << form.name;
        // The search has left one entry, so the click needs no knowledge of the order in which
        // findChildren returns them.
        testkit::leftClick(shown.first());
        ASSERT_EQ(changed.size(), 1) << form.name;
        EXPECT_EQ(changed.last().at(0).value<FlatSet<qint64>>().size(), 1) << form.name;

        // Hidden by the search, the entry stays selected.
        search(picker.get(), QStringLiteral("alice"));
        // Still one announcement: narrowing the view is not a change of the selection.
        EXPECT_EQ(changed.size(), 1) << form.name;
        search(picker.get(), QStringLiteral("bob"));
        shown = entries(picker.get(), form);
        ASSERT_EQ(shown.size(), 1) << form.name;
        testkit::leftClick(shown.first());
        ASSERT_EQ(changed.size(), 2) << form.name;
        // The signal carries the whole selection, not the toggled id, so deselecting the only
        // entry announces an empty set.
        EXPECT_TRUE(changed.last().at(0).value<FlatSet<qint64>>().isEmpty()) << form.name;
    }
}

// Checks margins, the order of search field and links, and the links' initial state for the forms
// that are not menus.
TEST_F(PickerFamiliesTest, EmbeddedFormsAreLaidOutAlikeButForTheirMargins)
{
    for (const Form &form : forms()) {
        if (form.isMenu)
            continue;
        auto picker = make(form);
        const int m = form.marginsInDip;
        // For the user widget this means 10 on each side, for the room widget 0.
        EXPECT_EQ(picker->layout()->contentsMargins(), QMargins(m, m, m, m)) << form.name;
        auto *search = picker->findChild<SearchEdit *>();
        auto *links = picker->findChild<AllOrNoneSelector *>();
        ASSERT_TRUE(search && links) << form.name;
        // The search field starts right at the top margin, so nothing may be placed above it.
        EXPECT_EQ(search->y(), m) << form.name;
        EXPECT_LT(search->x() + search->width(), links->x()) << form.name;
        // All is offered while something is left to select, None once something is.
        EXPECT_TRUE(links->allLabel()->isEnabled()) << form.name;
        EXPECT_FALSE(links->noneLabel()->isEnabled()) << form.name;
    }
}

// Measures each menu's list and its row for bob, then compares the tint across the menus once both
// have been grabbed.
TEST_F(PickerFamiliesTest, MenuRowsAreSizedAndTintedAlike)
{
    QList<QImage> selectedRows;
    for (const Form &form : forms()) {
        if (!form.isMenu)
            continue;
        auto picker = make(form);
        EXPECT_EQ(picker->maximumHeight(), 500) << form.name;
        auto *list = picker->findChild<PickerList *>();
        ASSERT_TRUE(list) << form.name;
        const QMargins v = list->viewportMargins();
        const QMargins own = list->contentsMargins();
        // Three entries of 40 make 120 in height, at a width of 240. The margins are added because
        // the size hint covers the whole list widget, not just its rows.
        EXPECT_EQ(list->sizeHint(), QSize(240 + v.left() + v.right() + own.left() + own.right(),
                                          3 * 40 + v.top() + v.bottom() + own.top() + own.bottom()))
            << form.name;

        search(picker.get(), QStringLiteral("bob"));
        // value(0) gives a null pointer for an empty list, so a missing row fails the next check
        // instead of crashing.
        QWidget *row = entries(picker.get(), form).value(0);
        ASSERT_TRUE(row) << form.name;
        EXPECT_EQ(row->height(), 40) << form.name;
        // Two pixels from the right edge lies within the row's 4 dip side margin, where neither
        // picture nor name covers the background. In a row 240 wide that is x = 238.
        const QPoint corner(row->width() - 2, row->height() / 2);
        // Taken before the click, while the row is unselected and paints no tint.
        const QColor plain = row->grab().toImage().pixelColor(corner);
        testkit::leftClick(row);
        const QImage selected = row->grab().toImage();
        EXPECT_NE(selected.pixelColor(corner), plain) << form.name;
        selectedRows.append(selected);
    }
    // One image per menu form. The comparison below indexes both, so this has to stop the test if
    // one is missing.
    ASSERT_EQ(selectedRows.size(), 2);
    const QPoint corner(selectedRows[0].width() - 2, selectedRows[0].height() / 2);
    EXPECT_EQ(selectedRows[0].pixelColor(corner), selectedRows[1].pixelColor(corner));
}

} // namespace
