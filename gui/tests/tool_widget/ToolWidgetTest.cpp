/*
 * Checks panels that are opened by key, either in an overlay inside a host window or in a
 * top-level tool window. A popup asks a factory for the panel unless the key is already open,
 * wraps it in a tool widget and, in an overlay, a frame with a title bar. Undocking moves the same
 * tool widget from the overlay to a window. The tests cover keys, the two ways of closing, focus,
 * dragging and placement. Closing works through chained deferred deletions, so they flush or wait
 * before they check what is gone.
 */
#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/label/MLabel.h"
#include "widgets/common/WindowShowHideRepeater.h"
#include "widgets/overlay_widget/OverlayWidget.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetFrame.h"
#include "widgets/tool_widget/ToolWindow.h"

#include "testkit/EventLoopWait.h"
#include "testkit/WidgetClick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(ToolWidgetKeyTest, ConstructorsFillTheFields)
{
    struct Case
    {
        ToolWidgetKey key;
        QString name, profile, subKey;
    };
    // Numbers become text in brackets, and two numbers are joined by a dot. With a name alone the
    // number fills the profile field; with a profile given it fills the sub-key.
    const Case cases[] = {
        {ToolWidgetKey("Options"), "Options", QString(), QString()},
        {ToolWidgetKey("Options", "work"), "Options", "work", QString()},
        {ToolWidgetKey("Options", "work", "[x]"), "Options", "work", "[x]"},
        {ToolWidgetKey("Room", qint64(42)), "Room", "[42]", QString()},
        {ToolWidgetKey("Room", "work", qint64(-7)), "Room", "work", "[-7]"},
        {ToolWidgetKey("Msg", "work", qint64(3), qint64(9)), "Msg", "work", "[3.9]"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.key.toolWidgetName(), c.name);
        EXPECT_EQ(c.key.profileName(), c.profile);
        EXPECT_EQ(c.key.subKey(), c.subKey);
        EXPECT_FALSE(c.key.isNull());
    }
    EXPECT_TRUE(ToolWidgetKey().isNull());
    EXPECT_FALSE(ToolWidgetKey(QString(""), QString(), QString()).isNull()); // empty is not null
    // The same number in different fields makes different keys: "[5]" as the profile here, "[5]"
    // as the sub-key there.
    EXPECT_NE(ToolWidgetKey("Room", qint64(5)), ToolWidgetKey("Room", "", qint64(5)));
    EXPECT_NE(ToolWidgetKey("Room", "p", "[1]"), ToolWidgetKey("Room", "p", "[2]"));
    // Once stored, a number and its bracketed text cannot be told apart.
    EXPECT_EQ(ToolWidgetKey("Room", "p", qint64(1)), ToolWidgetKey("Room", "p", "[1]"));
}

TEST(ToolWidgetKeyTest, HashIsTheWrappedSumOfTheFieldHashes)
{
    const ToolWidgetKey key("Room", "work", qint64(12));
    // The largest seed is included because the sum may pass the range of size_t, where unsigned
    // arithmetic wraps around without error.
    for (size_t seed : {size_t(0), size_t(12345), ~size_t(0)}) {
        const size_t expected =
            qHash(QString("Room"), seed) + qHash(QString("work"), seed) + qHash(QString("[12]"), seed);
        EXPECT_EQ(qHash(key, seed), expected);
        EXPECT_EQ(qHash(ToolWidgetKey("Room", "work", "[12]"), seed), expected);
    }
    // The two keys are equal and hash alike, so the set keeps one of them.
    QSet<ToolWidgetKey> set{key, ToolWidgetKey("Room", "work", "[12]")};
    EXPECT_EQ(set.size(), 1);
}

TEST(ToolWidgetKeyTest, TextNamesTheClassAndFields)
{
    const QString text = ToolWidgetKey("Room", "work", "[1]").toString();
    EXPECT_TRUE(text.startsWith("QString ToolWidgetKey")) << text.toStdString();
    const auto name = text.indexOf("m_toolWidgetName");
    const auto profile = text.indexOf("m_profileName");
    const auto sub = text.indexOf("m_subKey");
    // indexOf gives -1 for a missing name, which breaks this chain, so it proves presence as well
    // as order.
    EXPECT_TRUE(name > 0 && name < profile && profile < sub) << text.toStdString();
    EXPECT_TRUE(text.contains("Room") && text.contains("work") && text.contains("[1]"));
}

TEST(ToolWindowKeyTest, SubKeyIsBracketed)
{
    // The sub-key is already "[7]" and gets a second pair of brackets. The profile takes no part
    // in the window key.
    EXPECT_EQ(ToolWindow::windowKey(ToolWidgetKey("Room", "p", qint64(7))), "Room[[7]]");
    EXPECT_EQ(ToolWindow::windowKey(ToolWidgetKey("Options", "p")), "Options");
}

// A panel whose close can be refused.
class Panel : public QWidget
{
public:
    // The edits are created in the order in which Tab is meant to visit them.
    explicit Panel(const QString &title = "Panel")
    {
        setWindowTitle(title);
        auto *layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
    }
    // Makes closeEvent ignore the event, as a panel with unsaved input might.
    bool refuseClose = false;
    QLineEdit *first;
    QLineEdit *second;
    // The preferred size without window or frame; the test of the frame width counts on the 300.
    QSize hint{300, 200};
    QSize sizeHint() const override { return hint; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

// Gives each test a shown host window of 800 x 600 and removes the tool windows that a test left
// open.
class ToolWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(800, 600);
        host.move(50, 50);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void TearDown() override
    {
        // Tool windows are top-level: end them with the test.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The loop runs over a list returned by value, so deleting a window does not disturb
            // it.
            if (qobject_cast<ToolWindow *>(w))
                delete w;
        }
        flushDeletes();
    }
    // Runs several rounds because one deletion can schedule the next, for instance from a panel to
    // its tool widget and on to the overlay.
    static void flushDeletes()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Null when nothing is docked in the host. With several overlays it returns the first one
    // found, so tests remove the old one before they look for the new.
    OverlayWidget *overlay() const { return host.findChild<OverlayWidget *>(); }

    QWidget host;
};

TEST_F(ToolWidgetTest, OnePanelPerKeyAndTheFactoryRunsOnce)
{
    int calls = 0;
    Panel *made = nullptr;
    auto factory = [&] {
        ++calls;
        made = new Panel;
        return made;
    };
    const ToolWidgetKey key("Options", "work");
    ToolWidget *first = ToolWidget::popup(factory, &host, key);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ToolWidget::find(key), first);
    EXPECT_EQ(first->dialogWidget(), made);
    EXPECT_NE(qobject_cast<MScrollArea *>(first->content()), nullptr);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_NE(qobject_cast<ToolWidgetFrame *>(overlay()->hostedWidget()), nullptr);

    // The key is already open, so the window option has no effect: the panel stays in its overlay
    // and the factory is not called.
    ToolWidget *second = ToolWidget::popup(factory, &host, key, ToolWidgetOptions().setInToolWindowIfOnDesktop(true));
    EXPECT_EQ(second, first);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host.findChildren<OverlayWidget *>().size(), 1);

    ToolWidget *other = ToolWidget::popup(factory, &host, ToolWidgetKey("Options", "work", "[2]"));
    EXPECT_NE(other, first);
    EXPECT_EQ(calls, 2);
    // A null key identifies no panel, so a lookup with it finds nothing even while others are
    // open.
    EXPECT_EQ(ToolWidget::find(ToolWidgetKey()), nullptr);
}

TEST_F(ToolWidgetTest, APanelWhoseDialogIsGoneIsNotOpenWhileItWaitsForItsDeletion)
{
    // A click right after a dialog closed opens it again instead of raising the leftover.
    for (const bool inScrollArea : {true, false}) {
        SCOPED_TRACE(inScrollArea);
        const ToolWidgetKey key("Reopened");
        const ToolWidgetOptions options = ToolWidgetOptions().setInScrollArea(inScrollArea);
        Panel *panel = nullptr;
        QPointer<ToolWidget> closing = ToolWidget::popup([&] { return panel = new Panel; }, &host, key, options);
        // Deletes the panel alone. Its tool widget still exists until the deferred deletion runs,
        // but it must no longer answer to the key.
        delete panel;
        ASSERT_FALSE(closing.isNull());
        EXPECT_EQ(ToolWidget::find(key), nullptr);

        int calls = 0;
        QPointer<ToolWidget> reopened = ToolWidget::popup(
            [&] {
                ++calls;
                return panel = new Panel;
            },
            &host, key, options);
        // The calls are asserted before the rest, because raising the leftover would never run the
        // factory and would leave panel dangling.
        ASSERT_EQ(calls, 1);
        EXPECT_NE(reopened, closing);
        EXPECT_EQ(reopened->dialogWidget(), panel);
        // The old tool widget goes now. Its end must not take away the entry of the new one under
        // the same key.
        flushDeletes();
        EXPECT_TRUE(closing.isNull());
        ASSERT_FALSE(reopened.isNull());
        EXPECT_EQ(ToolWidget::find(key), reopened);
        // Frees the key for the second round, which opens it without a scroll area.
        delete panel;
        flushDeletes();
    }
}

TEST_F(ToolWidgetTest, NullHostOrWindowOptionOpensAToolWindow)
{
    // Without a host there is nothing to dock into, so a window is used although no option asks
    // for one.
    ToolWidget *alone = ToolWidget::popup([] { return new Panel("Alone"); }, nullptr, ToolWidgetKey("A"),
                                          ToolWidgetOptions().setInScrollArea(false));
    auto *window = qobject_cast<ToolWindow *>(alone->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Alone");
    EXPECT_EQ(alone->dialogWidget(), alone->content()); // no scroll area

    // Here a host exists and the option alone decides for a window; the host then becomes the main
    // window to follow.
    ToolWidget *asked = ToolWidget::popup([] { return new Panel; }, &host, ToolWidgetKey("B"),
                                          ToolWidgetOptions().setInToolWindowIfOnDesktop(true));
    auto *second = qobject_cast<ToolWindow *>(asked->window());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(overlay(), nullptr);
    // The window follows the host's main window.
    EXPECT_TRUE(WindowShowHideRepeater::instance(&host)->windows().contains(second));
    // Hiding the main window must hide the tool window with it, although both are top-level.
    host.hide();
    EXPECT_FALSE(second->isVisible());
    host.show();
}

TEST_F(ToolWidgetTest, TitleBarCloseAsksTheContentButEscapeDoesNot)
{
    Panel *panel = nullptr;
    QPointer<ToolWidget> tool = ToolWidget::popup([&] { return panel = new Panel; }, &host, ToolWidgetKey("C"));
    auto *frame = qobject_cast<ToolWidgetFrame *>(overlay()->hostedWidget());
    ASSERT_NE(frame, nullptr);
    // isVisibleTo asks whether the button would show if the frame did, whatever the state of the
    // windows above.
    EXPECT_TRUE(frame->titleBar()->closeButton()->isVisibleTo(frame));
    panel->refuseClose = true;
    // The button sends a close request to the panel, which refuses, so the tool widget has to
    // survive the flush.
    frame->titleBar()->closeButton()->click();
    flushDeletes();
    ASSERT_FALSE(tool.isNull());

    QPointer<OverlayWidget> layer = overlay();
    // The panel still refuses, but Escape removes the overlay without asking it.
    QTest::keyClick(layer, Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(layer.isNull());
    EXPECT_TRUE(tool.isNull());
}

TEST_F(ToolWidgetTest, AcceptedCloseRemovesEverythingAndFocusReturns)
{
    auto *field = new QLineEdit(&host);
    field->show();
    host.activateWindow();
    field->setFocus();
    // The field must really hold the focus before the popup takes it, or there would be nothing to
    // give back.
    ASSERT_TRUE(testkit::waitUntil([&] { return field->hasFocus(); }));
    QPointer<ToolWidget> tool = ToolWidget::popup([] { return new Panel; }, &host, ToolWidgetKey("D"));
    QPointer<OverlayWidget> layer = overlay();
    auto *frame = qobject_cast<ToolWidgetFrame *>(layer->hostedWidget());
    frame->titleBar()->closeButton()->click();
    EXPECT_TRUE(testkit::waitUntil([&] { return tool.isNull() && layer.isNull(); }));
    // Checked after the overlay has gone, when the focus returns to the widget that had it before
    // the popup.
    EXPECT_TRUE(testkit::waitUntil([&] { return field->hasFocus(); }));
}

TEST_F(ToolWidgetTest, UndockButtonHiddenForNullKey)
{
    // A panel without a key cannot be found again, and it offers no undocking.
    ToolWidget::popup([] { return new Panel; }, &host, ToolWidgetKey());
    auto *frame = qobject_cast<ToolWidgetFrame *>(overlay()->hostedWidget());
    EXPECT_FALSE(frame->titleBar()->undockButton()->isVisibleTo(frame));
    // Clears the first overlay, so that the next lookup finds the new one.
    overlay()->deleteLater();
    flushDeletes();
    ToolWidget::popup([] { return new Panel; }, &host, ToolWidgetKey("E"),
                      ToolWidgetOptions().setClosableIfInOverlay(false));
    frame = qobject_cast<ToolWidgetFrame *>(overlay()->hostedWidget());
    EXPECT_TRUE(frame->titleBar()->undockButton()->isVisibleTo(frame));
    // Forbidding the close takes away the close button and leaves undocking as it was.
    EXPECT_FALSE(frame->titleBar()->closeButton()->isVisibleTo(frame));
}

TEST_F(ToolWidgetTest, UndockByButtonMovesTheSamePanelIntoAWindow)
{
    Panel *panel = nullptr;
    // Guarded pointers tell the two fates apart: the tool widget lives on in the window while its
    // overlay is deleted.
    QPointer<ToolWidget> tool = ToolWidget::popup([&] { return panel = new Panel; }, &host, ToolWidgetKey("F"));
    QPointer<OverlayWidget> layer = overlay();
    auto *frame = qobject_cast<ToolWidgetFrame *>(layer->hostedWidget());
    frame->titleBar()->undockButton()->click();
    flushDeletes();
    ASSERT_FALSE(tool.isNull());
    EXPECT_TRUE(layer.isNull());
    auto *window = qobject_cast<ToolWindow *>(tool->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tool->dialogWidget(), panel);
    EXPECT_EQ(window->geometry().size(), tool->size()); // the panel's size, where the window opened
    EXPECT_EQ(ToolWidget::find(ToolWidgetKey("F")), tool);
}

// Delivers a mouse event straight to the widget, without the platform's pointer. The buttons
// argument is the state after the event: the left button during press and move, none on release.
// The global position is computed from the widget's place at the time of the call.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

TEST_F(ToolWidgetTest, DragBeyondEightDipUndocksAndAShortOneDoesNot)
{
    QPointer<ToolWidget> tool = ToolWidget::popup([] { return new Panel; }, &host, ToolWidgetKey("G"));
    QPointer<OverlayWidget> layer = overlay();
    auto *frame = qobject_cast<ToolWidgetFrame *>(layer->hostedWidget());
    QWidget *bar = frame->titleBar();
    ToolWidgetUndocker *undocker = nullptr;
    // The undocker is a direct child of the overlay and is recognised by its C++ type.
    for (QObject *child : layer->children()) {
        if (auto *u = dynamic_cast<ToolWidgetUndocker *>(child))
            undocker = u;
    }
    ASSERT_NE(undocker, nullptr);
    const int threshold = DpiInfo(bar).dipToLogicalX(8);

    // Exactly at the threshold: no undock.
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(20, 5), Qt::LeftButton);
    // The press makes the drag rectangle equal to the frame; later moves shift it by the distance
    // from the press point.
    EXPECT_EQ(undocker->dragRect(), frame->geometry());
    sendMouse(bar, QEvent::MouseMove, QPoint(20 + threshold, 5), Qt::LeftButton);
    // The distance has to exceed the threshold, not just meet it.
    EXPECT_FALSE(undocker->isDragThresholdReached());
    sendMouse(bar, QEvent::MouseButtonRelease, QPoint(20 + threshold, 5), Qt::NoButton);
    flushDeletes();
    ASSERT_FALSE(layer.isNull());
    // A release without an undock resets the rectangle, so the next press starts afresh.
    EXPECT_TRUE(undocker->dragRect().isNull());

    // Copied before the drag, because the frame is deleted along with the overlay.
    const QRect frameRect = frame->geometry();
    const QSize frameSize = frame->size();
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(20, 5), Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, QPoint(60, 35), Qt::LeftButton);
    EXPECT_TRUE(undocker->isDragThresholdReached());
    // From (20, 5) to (60, 35) the pointer moved by (40, 30), and the rectangle moved by the same
    // amount.
    EXPECT_EQ(undocker->dragRect(), frameRect.translated(40, 30));
    sendMouse(bar, QEvent::MouseButtonRelease, QPoint(60, 35), Qt::NoButton);
    flushDeletes();
    EXPECT_TRUE(layer.isNull());
    ASSERT_FALSE(tool.isNull());
    auto *window = qobject_cast<ToolWindow *>(tool->window());
    ASSERT_NE(window, nullptr);
    // The window opens where the dragged rectangle was, plus a fixed offset converted from dip.
    // The frame's position is relative to the overlay; mapping it through the host works because
    // the overlay starts at the host's top left corner.
    const QPoint expected = host.mapToGlobal(frameRect.topLeft() + QPoint(40, 30))
                            + DpiInfo(&host).dipToLogical(QPoint(1, 33));
    // geometry leaves out the platform's window frame, so the content area keeps the size of the
    // docked frame.
    EXPECT_EQ(window->geometry(), QRect(expected, frameSize));
}

TEST_F(ToolWidgetTest, ToolWindowEscapeClosesWithTheContentsConsent)
{
    Panel *panel = nullptr;
    QPointer<ToolWidget> tool = ToolWidget::popup([&] { return panel = new Panel; }, nullptr, ToolWidgetKey("H"));
    QPointer<ToolWindow> window = qobject_cast<ToolWindow *>(tool->window());
    panel->refuseClose = true;
    // The key goes to an edit inside the panel and has to travel up to the window. Unlike in an
    // overlay, Escape asks the panel here, and so does the direct close that follows.
    QTest::keyClick(panel->first, Qt::Key_Escape);
    window->close();
    flushDeletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    panel->refuseClose = false;
    QTest::keyClick(panel->first, Qt::Key_Escape);
    EXPECT_TRUE(testkit::waitUntil([&] { return window.isNull() && tool.isNull(); }));
}

TEST_F(ToolWidgetTest, ToolWindowOpensCentredOverTheActiveWindowAndInsideTheScreen)
{
    host.activateWindow();
    // With no host given, the active window decides the position, so the host must be active
    // before the popup.
    ASSERT_TRUE(testkit::waitUntil([&] { return QApplication::activeWindow() == &host; }));
    ToolWidget *tool = ToolWidget::popup([] { return new Panel; }, nullptr, ToolWidgetKey("I"));
    QWidget *window = tool->window();
    const QRect a = host.frameGeometry();
    const QSize w = window->size(); // the frame is added by the platform once shown
    // A window of 300 x 240 over a host whose frame is 800 x 600 at (50, 50) would go to (300,
    // 230).
    EXPECT_EQ(window->frameGeometry().topLeft(),
              QPoint(a.left() + (a.width() - w.width()) / 2, a.top() + (a.height() - w.height()) / 2));

    // Larger than the available area: its top-left corner.
    auto *big = qobject_cast<ToolWindow *>(window);
    const QRect available = QGuiApplication::screenAt(a.center())->availableGeometry();
    big->resize(available.size() + QSize(400, 400));
    // Places the shown window a second time, now with a size for which centring would put its
    // corner off the screen.
    big->moveToInitialPosition();
    EXPECT_EQ(big->frameGeometry().topLeft(), available.topLeft());
}

TEST_F(ToolWidgetTest, TabCyclesInsideThePanel)
{
    Panel *panel = nullptr;
    ToolWidget *tool = ToolWidget::popup([&] { return panel = new Panel; }, nullptr, ToolWidgetKey("K"),
                                         ToolWidgetOptions().setInScrollArea(false));
    tool->window()->activateWindow();
    panel->second->setFocus();
    ASSERT_TRUE(testkit::waitUntil([&] { return panel->second->hasFocus(); }));
    // Tab on the last edit must wrap to the first one instead of leaving the panel.
    QTest::keyClick(panel->second, Qt::Key_Tab);
    EXPECT_TRUE(panel->first->hasFocus());
}

} // namespace

namespace {

TEST_F(ToolWidgetTest, LongTitleIsElidedAndNeverWidensThePanel)
{
    // 400 wide letters need far more room than the panel's 300 pixels, so the title would stretch
    // the frame if its width counted.
    ToolWidget *tool = ToolWidget::popup([] { return new Panel(QString(400, QChar('W'))); }, &host,
                                         ToolWidgetKey("Long"));
    auto *frame = qobject_cast<ToolWidgetFrame *>(overlay()->hostedWidget());
    MLabel *caption = frame->titleBar()->caption();
    EXPECT_TRUE(caption->isTextElidingEnabled());
    // With the Ignored policy the layout takes no notice of the caption's preferred width; the
    // text is cut to the room there is.
    EXPECT_EQ(caption->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    EXPECT_LE(frame->width(), 300 + 2); // the panel's width and the frame's two border pixels
    // The caption follows a later title change at once, without a turn of the event loop.
    tool->dialogWidget()->setWindowTitle("Renamed");
    EXPECT_EQ(caption->text(), "Renamed");
    EXPECT_EQ(frame->titleBar()->closeButton()->toolTip(), "Close");
    EXPECT_EQ(frame->titleBar()->undockButton()->toolTip(), "Undock");
}

} // namespace

namespace {

TEST_F(ToolWidgetTest, OverlayOptionsReachTheOverlay)
{
    QPointer<ToolWidget> fixed = ToolWidget::popup([] { return new Panel; }, &host, ToolWidgetKey("Fixed"),
                                                   ToolWidgetOptions().setClosableIfInOverlay(false));
    QPointer<OverlayWidget> layer = overlay();
    QTest::keyClick(layer, Qt::Key_Escape);
    // The point near the corner lies on the overlay and outside the centred panel.
    testkit::leftClick(layer, QPoint(3, 3));
    flushDeletes();
    ASSERT_FALSE(layer.isNull()); // neither Escape nor a click outside closes it
    // Deleted from code, the overlay still takes its tool widget along, whatever the closing
    // options say.
    delete layer;
    flushDeletes();
    EXPECT_TRUE(fixed.isNull());

    // Without a title bar there is no close button, so the click outside is what closes this
    // panel.
    const auto options = ToolWidgetOptions().setCloseOnClickOutside(true).setTitleBarVisible(false);
    QPointer<ToolWidget> loose = ToolWidget::popup([] { return new Panel; }, &host, ToolWidgetKey("Loose"), options);
    layer = overlay();
    auto *frame = qobject_cast<ToolWidgetFrame *>(layer->hostedWidget());
    EXPECT_FALSE(frame->titleBar()->isVisibleTo(frame));
    testkit::leftClick(layer, QPoint(3, 3));
    flushDeletes();
    EXPECT_TRUE(layer.isNull());
    EXPECT_TRUE(loose.isNull());
}

TEST_F(ToolWidgetTest, MaximizedFrameCoversTheOverlay)
{
    ToolWidget::popup([] { return new Panel; }, &host, ToolWidgetKey("Max"),
                      ToolWidgetOptions().setMaximizePolicy(OverlayWidget::AlwaysMaximize));
    // Both rectangles are in the overlay's coordinates, so equality means the frame fills it
    // without a margin.
    EXPECT_EQ(overlay()->hostedWidget()->geometry(), overlay()->rect());
}

} // namespace
