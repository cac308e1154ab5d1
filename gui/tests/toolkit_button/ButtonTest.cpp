/*
 * Exercises the button, its styles, its bound action and the button bar through real Qt events and
 * rendered images. Input goes through the click watcher into the button's signals, and from there
 * to the bound action, which can veto the click or mirror its state back. Expected colours are
 * computed from the current palette, so the checks hold in light and dark mode. Several tests step
 * one button through a chain of states, so the order of their statements matters.
 */
#include "color/ColorUtil.h"
#include "glyphs/Glyphs.h"
#include "image/ImageUtil.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonBar.h"
#include "widgets/button/MButtonStyle.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ButtonTest : public ::testing::Test
{
protected:
    // Parks the pointer far from the widgets, so no button starts out hovered by accident.
    void SetUp() override { QCursor::setPos(5000, 5000); }

    // Brings the real pointer over the widget so that Qt sends it hover events.
    static void hoverOver(QWidget *w)
    {
        // The widget has to be visible before the pointer moves, or Qt has no window to deliver
        // the hover to.
        w->show();
        QTest::mouseMove(w, QPoint(w->width() / 2, w->height() / 2));
    }
};

TEST_F(ButtonTest, MouseClickSignalOrder)
{
    MButton button("Press");
    // Gives the button its natural size, so that the click point (3, 3) lies inside it.
    button.resize(button.sizeHint());
    hoverOver(&button);
    // The click below depends on the watcher already knowing that the pointer is over the button,
    // so stop here if it does not.
    ASSERT_TRUE(button.clickWatcher()->isMouseOverTarget());
    QList<QString> order;
    QObject::connect(&button, &QAbstractButton::pressed, [&] { order << "pressed"; });
    QObject::connect(&button, &QAbstractButton::released, [&] { order << "released"; });
    QObject::connect(&button, &QAbstractButton::clicked, [&] { order << "clicked"; });
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The physical press and release, then click() runs its own pressed/released pair.
    const QList<QString> expected{"pressed", "released", "pressed", "released", "clicked"};
    EXPECT_EQ(order, expected);

    // A double click as the window system delivers it: press, release, double-click, release.
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseEvent(QTest::MouseDClick, &button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The first press and release make the one click. The double-click event and its release add
    // none.
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonTest, VetoRestoresCheckedStateAndSkipsTrigger)
{
    MAction action("Mode", nullptr);
    action.setCheckable(true);
    MButton button(&action, nullptr);
    QSignalSpy triggered(&action, &QAction::triggered);
    bool veto = true;
    // The handler captures veto by reference, so changing the variable later switches the same
    // connection from refusing to allowing.
    QObject::connect(&action, &MAction::clicked, [&](bool *cancel) { *cancel = veto; });
    button.click();
    // A refused click must leave no trace: no triggered signal, and both the button and the action
    // back at unchecked.
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(action.isChecked());

    veto = false;
    button.click();
    // The spy has been counting since before the vetoed click, so 1 means that this second click
    // alone got through.
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_TRUE(action.isChecked());
    EXPECT_TRUE(button.isChecked());
}

TEST_F(ButtonTest, ActionMirroringAndRebinding)
{
    QWidget owner;
    auto *first = new MAction("First", &owner);
    auto *second = new MAction("Second", &owner);
    // Declared after owner, so it is destroyed first and detaches itself. In the opposite order
    // owner would try to delete a child that lives on the stack.
    MButton button(first, &owner);
    // Binds the same action again, this time with the flag that makes the button text follow the
    // action text.
    button.setAction(first, true);
    EXPECT_EQ(button.action(), first);
    EXPECT_EQ(button.text(), "First");
    first->setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    first->setToolTip("tip");
    EXPECT_EQ(button.toolTip(), "tip");

    // The first action is still disabled at this point. The button becomes enabled because it
    // takes over the state of the second action.
    button.setAction(second);
    EXPECT_TRUE(button.isEnabled());
    first->setEnabled(false);
    EXPECT_TRUE(button.isEnabled()); // no longer follows the first action
    QSignalSpy firstTriggered(first, &QAction::triggered);
    QSignalSpy secondTriggered(second, &QAction::triggered);
    button.click();
    EXPECT_EQ(firstTriggered.count(), 0);
    EXPECT_EQ(secondTriggered.count(), 1);

    // An owned action bound again stays alive and bound.
    auto *owned = new MAction("Owned", &button);
    button.setAction(owned);
    QPointer<MAction> guard(owned);
    button.setAction(owned);
    // Checked with ASSERT because owned would be a dangling pointer if the action had been
    // deleted.
    ASSERT_FALSE(guard.isNull());
    EXPECT_EQ(button.action(), owned);

    // Deleting the bound action leaves the button as it was.
    button.setAction(second, true);
    delete second;
    EXPECT_EQ(button.action(), nullptr);
    EXPECT_FALSE(button.matchButtonTextToActionText());
    EXPECT_EQ(button.text(), "Second");
}

TEST_F(ButtonTest, KeyboardClicks)
{
    MButton button("Key");
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    // The keypad Enter key carries KeypadModifier, and that combination counts as a plain key
    // press.
    QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 2);
    // Neither of these clicks: Enter without the keypad modifier, and Return with Shift held. The
    // count therefore stays at 2.
    QTest::keyClick(&button, Qt::Key_Enter);
    QTest::keyClick(&button, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ButtonTest, CursorFollowsBorderWidth)
{
    MButton light("Light");
    // The light style has a border width of 0, which is what earns the hand cursor. The framed
    // button keeps its default style and the arrow.
    light.setStyle(MButtonStyleLight::global());
    MButton framed("Framed");
    EXPECT_EQ(light.clickWatcher()->mouseOverTargetCursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(framed.clickWatcher()->mouseOverTargetCursor().shape(), Qt::ArrowCursor);
}

TEST_F(ButtonTest, StyleColours)
{
    MButton button("Style");
    const MPalette *p = MPalette::instance(&button);
    auto *base = MButtonStyleBase::global();
    // One translucent layer, white on dark palettes and black on light ones. The base style stacks
    // it once for each active state.
    const QColor overlay = p->isDark() ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16);
    const QColor start = p->isDark() ? p->bg(3) : p->bg(2);
    button.setCheckable(true);
    button.setChecked(true);
    // Sets the hover flag directly, so the colours can be checked without showing the button or
    // moving the pointer.
    button.setAttribute(Qt::WA_UnderMouse, true);
    button.setDown(true);
    // Checked, hovered and pressed together give three layers over the start colour.
    EXPECT_EQ(base->bgColor(&button), ColorUtil::combineColors(QList<QColor>{start, overlay, overlay, overlay}));
    button.setChecked(false);
    button.setDown(false);
    // Hover is still set, so one layer remains.
    EXPECT_EQ(base->bgColor(&button), ColorUtil::combineColors(QList<QColor>{start, overlay}));
    button.setEnabled(false);
    // Disabled uses a flat colour without any layer, although the hover flag is still on.
    EXPECT_EQ(base->bgColor(&button), p->isDark() ? p->bg(2) : p->bg(1));
    EXPECT_EQ(base->borderColor(&button), p->text(5));
    button.setEnabled(true);
    QColor half = p->text(0);
    // Integer halving: an alpha of 255 becomes 127.
    half.setAlpha(half.alpha() / 2);
    EXPECT_EQ(base->borderColor(&button), half);

    auto *light = MButtonStyleLight::global();
    button.setDown(true);
    EXPECT_EQ(light->bgColor(&button), p->text(5));
    button.setDown(false);
    button.setChecked(true);
    // Checked and hovered gives the highlight colour made 10 percent brighter. Once the hover flag
    // is cleared below, the plain highlight is left.
    EXPECT_EQ(light->bgColor(&button), p->qpalette().color(QPalette::Highlight).lighter(110));
    button.setAttribute(Qt::WA_UnderMouse, false);
    EXPECT_EQ(light->bgColor(&button), p->qpalette().color(QPalette::Highlight));
    button.setChecked(false);
    // With no state active the light style paints no background at all.
    EXPECT_EQ(light->bgColor(&button).alpha(), 0);

    auto *link = MButtonStyleLink::global();
    button.setChecked(true);
    EXPECT_EQ(link->textColor(&button), QColor(255, 255, 255));
    EXPECT_EQ(link->bgColor(&button).alpha(), 0);

    // The element type is spelled out because the styles have different classes, and a plain
    // braced list could not deduce a common one.
    for (const MButtonStyleBase *style :
         std::initializer_list<const MButtonStyleBase *>{light, link, MButtonStyleBuddy::global(),
                                                         MButtonStyleButtonBar::global(),
                                                         MButtonStyleLightLarge::global(),
                                                         MButtonStyleLightSmall::global(), MButtonStyleRound::global(),
                                                         MButtonStyleTitleBar::global()})
        EXPECT_EQ(style->borderWidthInDip(), 0);
    EXPECT_EQ(MButtonStyleBuddy::global()->borderRadiusInDip(), 18);
}

TEST_F(ButtonTest, SizeFromTextPaddingAndBorder)
{
    MButton button("Size");
    // Measures the text the way the button does, uncropped and at scale 1, so the expected size
    // follows whatever font is installed.
    const QImage text = ImageUtil::textLineToImageNoCrop("Size", button.font(), Qt::black, 1.0);
    // Padding 12 + 12 by 6 + 6, border 2/3 on each side, rounded up.
    EXPECT_EQ(button.sizeHint(), QSize(static_cast<int>(std::ceil(text.width() + 24 + 4.0 / 3)),
                                       static_cast<int>(std::ceil(text.height() + 12 + 4.0 / 3))));
    button.setTextVisible(false);
    // Without text only padding and border remain: 24 + 4/3 = 25.33 rounds up to 26, and 12 + 4/3
    // = 13.33 rounds up to 14.
    EXPECT_EQ(button.sizeHint(), QSize(26, 14));
    button.setStyle(MButtonStyleLight::global());
    // This style has no border, so the 8 by 8 is padding alone. The icon then adds 16 each way,
    // giving 24.
    EXPECT_EQ(button.sizeHint(), QSize(8, 8));
    button.setIcon(Glyphs::windowClose());
    EXPECT_EQ(button.sizeHint(), QSize(24, 24));
}

TEST_F(ButtonTest, FocusFrameUsesHighlight)
{
    QWidget window;
    auto *button = new MButton("Focus", &window);
    button->resize(button->sizeHint());
    window.show();
    window.activateWindow();
    // Keyboard focus takes effect only in an active window, so hasFocus would fail without this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const QImage image = button->image();
    const QColor highlight = button->palette().color(QPalette::Highlight);
    // The middle of the top row lies on the frame and away from the corners.
    const QColor edge = image.pixelColor(image.width() / 2, 0);
    EXPECT_GT(edge.alpha(), 0);
    EXPECT_NEAR(edge.red(), highlight.red(), 40);
    EXPECT_NEAR(edge.blue(), highlight.blue(), 40);
}

TEST_F(ButtonTest, ScaledWhenResizedAwayFromHint)
{
    MButton button("Wide");
    button.setStyle(MButtonStyleLight::global());
    button.setCheckable(true);
    // Checked gives the light style an opaque highlight body, which makes the painted extent
    // measurable through alpha.
    button.setChecked(true);
    const QSize hint = button.sizeHint();
    button.resize(hint.width() * 3, hint.height());
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    // Starts from alpha 0, so any opacity found later was painted by the button.
    image.fill(Qt::transparent);
    button.render(&image);
    // The highlight body reaches the far right instead of ending at the hint width.
    EXPECT_GT(qAlpha(image.pixel(button.width() - 6, button.height() / 2)), 200);
}

TEST_F(ButtonTest, ActionIconsAndFlags)
{
    MAction action(Glyphs::undo(), "Undo", nullptr);
    QSignalSpy changed(&action, &QAction::changed);
    action.setDestructive(false);
    // Setting the value it already has must not announce a change.
    EXPECT_EQ(changed.count(), 0);
    action.setDestructive(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(MAction::isDestructive(&action));

    QAction plain("Plain");
    // The static helpers also accept a plain QAction and answer with defaults: not destructive,
    // and no icon. The SVG lookup takes null as well.
    EXPECT_FALSE(MAction::isDestructive(&plain));
    EXPECT_TRUE(MAction::svgIcon(&plain).isNull());
    EXPECT_TRUE(MAction::svgIcon(nullptr).isNull());
    EXPECT_TRUE(MAction::createIconImage(&plain, QSize(16, 16), 1.0).isNull());

    const QImage image = MAction::createIconImage(&action, QSize(16, 16), 1.5);
    // The size passed in is logical: 16 * 1.5 = 24 device pixels.
    EXPECT_EQ(image.size(), QSize(24, 24));
    EXPECT_EQ(image.devicePixelRatio(), 1.5);

    // A palette switch re-renders the icon from its SVG data.
    MPalette palette;
    palette.setLightColors(QColor(0x808080));
    QObject holder;
    // The palette is installed on the holder before the action is created with that holder as
    // parent, so the action picks up this palette.
    palette.setInstanceOn(&holder);
    MAction themed(Glyphs::undo(), "Themed", &holder);
    const qint64 before = themed.icon().cacheKey();
    palette.setDarkColors(QColor(0x808080));
    // QIcon gives new contents a new cache key, so a changed key shows that the icon was rebuilt.
    EXPECT_NE(themed.icon().cacheKey(), before);
}

TEST_F(ButtonTest, ButtonBarReportsIndexAndPaintsBackground)
{
    MButtonBar bar;
    bar.addButton("One");
    MButton *second = bar.addButton("Two");
    bar.addButton("Three");
    // Joins the bar as a child without addButton. It appears in buttons() at index 3, but its
    // clicks are not reported.
    new MButton("Loose", &bar);
    EXPECT_EQ(bar.buttons().size(), 4);
    QSignalSpy clicked(&bar, &MButtonBar::buttonClicked);
    second->click();
    ASSERT_EQ(clicked.count(), 1);
    // Indexes start at 0, so the second button reports 1.
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    bar.buttons().at(3)->click();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(second->buttonStyle(), MButtonStyleButtonBar::global());

    bar.show();
    // Applies the layout at once, so the children have their final places before the bar is
    // rendered.
    bar.layout()->activate();
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar.render(&image);
    const MPalette *p = MPalette::instance(&bar);
    // The right margin: the loose button sits at the left.
    EXPECT_EQ(image.pixel(bar.width() - 2, bar.height() / 2), (p->isDark() ? p->bg(5) : p->bg(3)).rgba());
}

} // namespace
