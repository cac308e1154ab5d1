/*
 * Exercises check boxes, their exclusive groups, the painted figures behind them, an accordion and
 * group boxes through their public interface, with real widgets and synthesized mouse and key
 * events. Drawing is checked by comparing images: what a box paints, or what the figure cache
 * returns, must equal what the icon drawer produces directly from the same inputs. The figure
 * cache is static and therefore shared by the tests in this process, so each cache test clears it
 * before counting entries or bytes. Tests that click move the pointer far away first, then let one
 * helper show the widget and click near its top-left corner.
 */
#include "color/HslFilter.h"
#include "palette/MPalette.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MCheckBoxIconDrawer.h"
#include "widgets/check/MCheckBoxesGroup.h"
#include "widgets/check/impl/FigureImageCache.h"
#include "widgets/check/impl/SwitchFigures.h"
#include "widgets/label/MLabel.h"

#include "testkit/EventLoopWait.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Shows the widget before sending input, so a caller may pass one that was never shown. The click
// lands at (3, 3) in the widget's own coordinates, which means the widget must be larger than
// that.
void clickOn(QWidget *w)
{
    w->show();
    QTest::mouseMove(w, QPoint(3, 3));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
}

TEST(CheckBoxTest, RadioButtonsExcludeSiblings)
{
    // Parks the pointer away from the widgets, so that the move inside clickOn() enters the button
    // from outside.
    QCursor::setPos(5000, 5000);
    QWidget parent;
    auto *a = new MCheckBox(MCheckBox::RadioButton, "A", &parent);
    auto *b = new MCheckBox(MCheckBox::RadioButton, "B", &parent);
    auto *grouped = new MCheckBox(MCheckBox::RadioButton, "C", &parent);
    MCheckBoxesGroup group;
    // Joining a group takes this button out of the exclusion among plain siblings, although all
    // three share one parent.
    group.addCheckBox(grouped);
    grouped->setChecked(true);
    QSignalSpy aToggled(a, &MCheckBox::toggled);
    a->setChecked(true);
    b->setChecked(true);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    // The first signal is a being checked, the second is a being unchecked when b takes over. The
    // argument of the second one must therefore be false.
    ASSERT_EQ(aToggled.count(), 2);
    EXPECT_FALSE(aToggled.at(1).at(0).toBool());
    EXPECT_TRUE(grouped->isChecked()); // the grouped sibling is left alone
    // The checked radio button refuses to be unchecked directly, since that would leave the
    // siblings without a choice. The click below is refused in the same way.
    b->setChecked(false);
    EXPECT_TRUE(b->isChecked());
    parent.show();
    clickOn(b);
    EXPECT_TRUE(b->isChecked());
}

TEST(CheckBoxTest, ExclusiveGroup)
{
    MCheckBox one("one");
    MCheckBox two("two");
    MCheckBox three("three");
    MCheckBoxesGroup group({&one, &two});
    one.setChecked(true);
    two.setChecked(true);
    EXPECT_FALSE(one.isChecked());
    // An exclusive group keeps its checked box: unchecking it by call has no effect, so two stays
    // the answer of checkedCheckBox().
    two.setChecked(false);
    EXPECT_TRUE(two.isChecked());
    EXPECT_EQ(group.checkedCheckBox(), &two);

    // The box is checked while still outside the group. On joining, the newcomer wins and the box
    // checked so far is unchecked.
    three.setChecked(true);
    group.addCheckBox(&three);
    EXPECT_FALSE(two.isChecked());
    // Adding a member again changes nothing, so the size stays at 3 and not 4.
    group.addCheckBox(&three);
    EXPECT_EQ(group.checkBoxes().size(), 3);

    QSignalSpy clicked(&group, &MCheckBoxesGroup::checkBoxClicked);
    QCursor::setPos(5000, 5000);
    clickOn(&three);
    // The group reports the click even though the clicked box was already checked and its state
    // does not change.
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(three.isChecked());

    MCheckBoxesGroup other;
    // A box belongs to one group at a time. Adding it elsewhere removes it from the first group,
    // whose size drops from 3 to 2.
    other.addCheckBox(&three);
    EXPECT_EQ(group.checkBoxes().size(), 2);
    EXPECT_EQ(three.group(), &other);

    auto *temporary = new MCheckBox("t");
    group.addCheckBox(temporary);
    // A destroyed box must leave its group by itself, otherwise the list would keep a dangling
    // pointer. The size goes from 2 to 3 and back to 2.
    delete temporary;
    EXPECT_EQ(group.checkBoxes().size(), 2);

    MCheckBoxesGroup loose;
    loose.setExclusive(false);
    MCheckBox x("x");
    MCheckBox y("y");
    loose.addCheckBox(&x);
    loose.addCheckBox(&y);
    y.setChecked(true);
    x.setChecked(true);
    EXPECT_EQ(loose.checkedCheckBox(), &x);
    // Without exclusivity a checked box can be unchecked by call, which the exclusive group above
    // refuses.
    x.setChecked(false);
    EXPECT_FALSE(x.isChecked());
}

TEST(CheckBoxTest, SpaceModesAndBuddies)
{
    MCheckBox box;
    EXPECT_EQ(box.text(), "");
    QSignalSpy toggled(&box, &MCheckBox::toggled);
    // The last argument marks the event as an auto-repeat. Holding the space bar must not flip the
    // box again and again, yet the event still has to be accepted so that it does not travel on to
    // the parent.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
    QApplication::sendEvent(&box, &repeat);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_TRUE(repeat.isAccepted());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.isChecked());

    // The old figure's address may be reused by the new one: follow it with a guard and
    // tell the figures apart by their class.
    QPointer<mcheck_box_impl::AbstractSwitchFigure> figure = box.figure();
    ASSERT_NE(dynamic_cast<mcheck_box_impl::CheckBoxFigure *>(box.figure()), nullptr);
    // Setting the mode it already has must keep the existing figure object.
    box.setMode(MCheckBox::CheckBox);
    EXPECT_EQ(box.figure(), figure.data());
    box.setMode(MCheckBox::ToggleSwitch);
    EXPECT_TRUE(figure.isNull());
    EXPECT_NE(dynamic_cast<mcheck_box_impl::ToggleSwitchFigure *>(box.figure()), nullptr);
    // Changing the mode keeps the checked state and emits nothing: the single toggled signal is
    // still the one from the key press.
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(toggled.count(), 1);

    box.setText("label");
    // The first non-empty text creates the label on demand, with word wrap on. Later calls to
    // setText() reuse that label, which is why the pointer can still be read after the next call.
    auto *label = qobject_cast<MLabel *>(box.buddy());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isWordWrapEnabled());
    EXPECT_EQ(box.text(), "label");
    box.setText("again");
    EXPECT_EQ(label->text(), "again");
    box.setBuddy(label); // the current buddy again: kept
    EXPECT_EQ(box.buddy(), label);
    auto *qlabel = new QLabel("q");
    // A plain QLabel is accepted as buddy as well, and text() then reads from it.
    box.setBuddy(qlabel);
    EXPECT_EQ(box.text(), "q");
}

TEST(CheckBoxTest, ToggleSwitchAnimation)
{
    MCheckBox box(MCheckBox::ToggleSwitch, "switch");
    // The static cast relies on the mode given to the constructor, which decides the class of the
    // figure.
    auto *figure = static_cast<mcheck_box_impl::ToggleSwitchFigure *>(box.figure());
    // While the box has not been shown, a state change puts the progress straight at its end
    // value, with no animation to wait for.
    box.setChecked(true);
    EXPECT_DOUBLE_EQ(figure->progress(), 1.0);
    box.setChecked(false);
    EXPECT_DOUBLE_EQ(figure->progress(), 0.0);
    EXPECT_EQ(figure->sizeHint().width(), 2 * figure->sizeHint().height());
    QCursor::setPos(5000, 5000);
    clickOn(&box);
    EXPECT_TRUE(box.isChecked());
    // Right after the click the state is already final while the figure is still on its way. The
    // wait below compares with exactly 1.0, so the animation has to finish on that value and not
    // merely near it.
    EXPECT_LT(figure->progress(), 1.0);
    EXPECT_TRUE(testkit::waitUntil([&] { return figure->progress() == 1.0; }));
}

// Checks single pixels of the drawer's output. pixel() takes device pixels, so at ratio 2 a 16 x
// 16 figure is 32 x 32 and the point (4, 28) lies 2 from the left and 14 from the top in logical
// units.
TEST(CheckBoxTest, DrawerColours)
{
    MPalette palette;
    palette.setLightColors(QColor(0x808080));
    MCheckBoxIconDrawer drawer;
    drawer.palette = &palette;
    drawer.size = QSize(16, 16);
    drawer.devicePixelRatio = 2;
    drawer.checked = true;
    QImage image = drawer.drawCheckBox();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.devicePixelRatio(), 2);
    // The fill is the accent colour; the tick is white.
    EXPECT_EQ(QColor(image.pixel(4, 28)).rgb(), palette.accent().rgb());
    drawer.enabled = false;
    image = drawer.drawCheckBox();
    // The expected border of the disabled figure is computed by running the base grey through the
    // same kind of HSL filter, so the test does not hard-code the filtered colour. The sample is
    // taken at the left edge, halfway down.
    QColor border(117, 117, 117);
    HslFilter(0, -20, 50, QColor()).apply(&border);
    EXPECT_EQ(QColor(image.pixel(1, 16)).rgb(), border.rgb());
    // Blending works on each channel, alpha included, and drops the fraction: halfway from 0 to
    // 255 is 127.5 and gives 127, while 100 gives 50 and 10 gives 5.
    EXPECT_EQ(MCheckBoxIconDrawer::colorForTransition(QColor(0, 0, 0, 0), QColor(255, 100, 10, 255), 0.5),
              QColor(127, 50, 5, 127));
}

using mcheck_box_impl::FigureImageCache;
using Figure = FigureImageCache::Figure;

// Compares the device pixel ratio explicitly because QImage's own comparison ignores it. A cached
// image with the right pixels but the wrong ratio would be painted at the wrong size.
bool sameImage(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.devicePixelRatio() == b.devicePixelRatio() && a.format() == b.format() && a == b;
}

// One palette object whose colours change between lookups, as when the user switches the
// scheme: a cached figure must follow the colours, not the palette's identity.
TEST(FigureCacheTest, CachedFigureMatchesFreshDrawing)
{
    FigureImageCache::clear();
    const std::vector<std::function<void(MPalette *)>> schemes{
        [](MPalette *p) { p->setLightColors(QColor(0x808080)); },
        [](MPalette *p) { p->setDarkColors(QColor(0x808080)); },
        [](MPalette *p) { p->setLightColors(QColor(0x3366cc)); },
    };
    const std::vector<Figure> figures{Figure::CheckBox, Figure::RadioButton, Figure::RotarySwitch,
                                      Figure::UpDownSwitch, Figure::ToggleSwitch};
    MPalette palette;
    int differingSchemes = 0;
    for (Figure figure : figures) {
        // The toggle switch is twice as wide as it is high, the same proportion as its size hint.
        const int widthFactor = figure == Figure::ToggleSwitch ? 2 : 1;
        // The odd side gives a fractional device size at ratio 1.5 (23 x 1.5 = 34.5), so cached
        // and fresh drawings must also agree on rounding. Together the loops cover 5 x 2 x 3 x 2 x
        // 2 = 120 combinations, each in three schemes.
        for (int side : {16, 23}) {
            for (double ratio : {1.0, 1.5, 2.0}) {
                for (bool enabled : {true, false}) {
                    for (bool checked : {false, true}) {
                        // Starts empty for each combination, so that only drawings differing in
                        // nothing but the scheme are compared with each other.
                        QImage previous;
                        for (size_t scheme = 0; scheme < schemes.size(); ++scheme) {
                            schemes[scheme](&palette);
                            MCheckBoxIconDrawer drawer;
                            drawer.palette = &palette;
                            drawer.size = QSize(side * widthFactor, side);
                            drawer.devicePixelRatio = ratio;
                            drawer.enabled = enabled;
                            drawer.checked = checked;
                            // Keeps the toggle switch at one of its resting positions, where its
                            // image may be cached. Positions in between are covered by the next
                            // test.
                            drawer.progress = checked ? 1.0 : 0.0;
                            const QImage fresh = FigureImageCache::draw(drawer, figure);
                            SCOPED_TRACE(testing::Message() << "figure " << int(figure) << " side " << side
                                                            << " ratio " << ratio << " enabled " << enabled
                                                            << " checked " << checked << " scheme " << scheme);
                            EXPECT_TRUE(sameImage(FigureImageCache::image(drawer, figure), fresh));
                            // Asked twice on purpose: the first call may have to draw, while the
                            // second can be answered from the entry just stored. Both must match
                            // the fresh image.
                            EXPECT_TRUE(sameImage(FigureImageCache::image(drawer, figure), fresh));
                            if (!previous.isNull() && previous != fresh)
                                ++differingSchemes;
                            previous = fresh;
                        }
                    }
                }
            }
        }
    }
    // The schemes really change the drawings, so a stale entry would have shown.
    EXPECT_GT(differingSchemes, 0);
}

// Images in the middle of the animation are correct but never stored, since each frame would add
// an entry that is hardly asked for again. Only the resting position at the end adds one.
TEST(FigureCacheTest, ToggleSwitchMidAnimationIsDrawnAfresh)
{
    FigureImageCache::clear();
    MCheckBoxIconDrawer drawer;
    drawer.size = QSize(32, 16);
    for (double progress : {0.25, 0.5, 0.75}) {
        drawer.progress = progress;
        EXPECT_TRUE(sameImage(FigureImageCache::image(drawer, Figure::ToggleSwitch),
                              FigureImageCache::draw(drawer, Figure::ToggleSwitch)));
    }
    EXPECT_EQ(FigureImageCache::entryCount(), 0);
    drawer.progress = 1.0;
    drawer.checked = true;
    FigureImageCache::image(drawer, Figure::ToggleSwitch);
    EXPECT_EQ(FigureImageCache::entryCount(), 1);
}

TEST(FigureCacheTest, StaysWithinItsBound)
{
    FigureImageCache::clear();
    MCheckBoxIconDrawer drawer;
    drawer.devicePixelRatio = 2;
    // Each side is a new size, so no pass can be answered by an earlier entry. The bound is
    // checked after each step, not just at the end, so that a temporary overshoot is noticed too.
    for (int side = 8; side < 200; ++side) {
        drawer.size = QSize(side, side);
        FigureImageCache::image(drawer, Figure::CheckBox);
        ASSERT_LE(FigureImageCache::totalBytes(), FigureImageCache::MaxBytes);
    }
    // Guards against keeping the bound by simply storing nothing.
    EXPECT_GT(FigureImageCache::entryCount(), 0);
    // A figure larger than the whole bound is drawn but not kept.
    drawer.size = QSize(400, 400);
    const int before = FigureImageCache::entryCount();
    const QImage huge = FigureImageCache::image(drawer, Figure::RadioButton);
    EXPECT_TRUE(sameImage(huge, FigureImageCache::draw(drawer, Figure::RadioButton)));
    // The count may fall but not rise: the oversized figure itself must not be stored, while
    // dropping older entries is tolerated.
    EXPECT_LE(FigureImageCache::entryCount(), before);
    EXPECT_LE(FigureImageCache::totalBytes(), FigureImageCache::MaxBytes);
}

// Calls image() from a worker thread. The picture must be right, but the cache has to stay
// untouched by that thread.
TEST(FigureCacheTest, OtherThreadsDrawAfresh)
{
    FigureImageCache::clear();
    MPalette palette;
    MCheckBoxIconDrawer drawer;
    drawer.palette = &palette;
    drawer.checked = true;
    QImage fromWorker;
    QThread *worker = QThread::create([&] { fromWorker = FigureImageCache::image(drawer, Figure::CheckBox); });
    worker->start();
    // The lambda works on local variables by reference, so the result may be read only once the
    // thread has finished. The limit is in milliseconds, that is one minute.
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    EXPECT_TRUE(sameImage(fromWorker, FigureImageCache::draw(drawer, Figure::CheckBox)));
    // The comparison above uses draw(), which stores nothing, so the zero says that the worker's
    // image() call left no entry.
    EXPECT_EQ(FigureImageCache::entryCount(), 0);
}

// Boxes painted from the cache look like the figure their state asks for, also after a state
// change and for a disabled box.
TEST(FigureCacheTest, BoxesPaintTheirOwnState)
{
    FigureImageCache::clear();
    QWidget window;
    auto *on = new MCheckBox("on", &window);
    auto *off = new MCheckBox("off", &window);
    auto *disabled = new MCheckBox("disabled", &window);
    on->setGeometry(0, 0, 200, 40);
    off->setGeometry(0, 40, 200, 40);
    disabled->setGeometry(0, 80, 200, 40);
    on->setChecked(true);
    disabled->setEnabled(false);
    window.resize(200, 120);
    window.show();
    // Renders only the figure of a box, at the device resolution. DrawChildren without the window
    // background flag leaves the unpainted pixels transparent, as they are in the drawer's image.
    auto figureImage = [](MCheckBox *box) {
        auto *figure = box->figure();
        QImage image(figure->sizeHint() * figure->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(figure->devicePixelRatioF());
        image.fill(Qt::transparent);
        figure->render(&image, QPoint(), QRegion(QRect(QPoint(), figure->sizeHint())), QWidget::DrawChildren);
        return image;
    };
    // Builds the reference image from the public state of the box, bypassing the cache. The
    // conversion at the end is needed because images of different formats do not compare equal.
    auto expected = [](MCheckBox *box) {
        MCheckBoxIconDrawer drawer;
        drawer.palette = MPalette::instance(box);
        drawer.size = box->figure()->sizeHint();
        drawer.devicePixelRatio = box->figure()->devicePixelRatioF();
        drawer.enabled = box->isEnabled();
        drawer.checked = box->isChecked();
        return drawer.drawCheckBox().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // The first round sees on checked and off unchecked, the second sees them swapped. The
    // disabled box stays the same, so its picture must not be affected by the changes of the
    // others.
    for (int round = 0; round < 2; ++round) {
        for (MCheckBox *box : {on, off, disabled}) {
            SCOPED_TRACE(box->text().toStdString());
            EXPECT_EQ(figureImage(box), expected(box));
        }
        on->setChecked(false);
        off->setChecked(true);
    }
}

TEST(AccordionTest, ShowsTargetWhileChecked)
{
    QWidget parent;
    MAccordion accordion("More", &parent);
    auto *target = new QWidget(&parent);
    parent.show();
    // Handing over the target applies the current state at once: the accordion is unchecked, so
    // the widget that became visible with its parent is hidden.
    accordion.setTargetWidget(target);
    EXPECT_FALSE(target->isVisible());
    accordion.setChecked(true);
    EXPECT_TRUE(target->isVisible());
    // The accordion must notice that its target is gone, since the next state change would
    // otherwise reach a deleted widget.
    delete target;
    accordion.setChecked(false);
    EXPECT_EQ(accordion.mode(), MCheckBox::RotarySwitch);
}

} // namespace

#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/info_button/InfoButton.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// Checks how the title, the content and the checked state of a group box depend on each other.
TEST(GroupBoxTest, CheckableContentAndTitle)
{
    MGroupBox box("Section title");
    auto *layout = new QVBoxLayout(&box);
    auto *content = new QWidget;
    content->setFixedSize(10, 10);
    layout->addWidget(content);
    EXPECT_GE(box.sizeHint().width(), box.titleWidget()->sizeHint().width());
    // The title lies inside the top margin, so a layout placed on the box starts below it. The
    // margin is the title's height plus 2.
    EXPECT_EQ(box.contentsMargins().top(), 2 + box.titleWidget()->sizeHint().height());
    EXPECT_FALSE(box.isCheckable()); // before the box is shown
    box.show();
    QSignalSpy toggled(&box, &MGroupBox::toggled);
    box.setCheckable(true);
    EXPECT_TRUE(box.isCheckable());
    box.setChecked(false);
    // The spy was attached before setCheckable(), so one signal in all means that becoming
    // checkable emits nothing of its own.
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_FALSE(toggled.at(0).at(0).toBool());
    EXPECT_FALSE(content->isEnabled());
    // The title has to stay enabled while the content is disabled, otherwise the user could not
    // check the box again.
    EXPECT_TRUE(box.titleWidget()->isEnabled());
    box.setChecked(true);
    EXPECT_TRUE(content->isEnabled());

    box.setInfoText("Help");
    EXPECT_TRUE(box.titleWidget()->infoButton()->isVisible());
    box.setInfoText(QString());
    EXPECT_FALSE(box.titleWidget()->infoButton()->isVisible());

    // The title follows the width of the box.
    box.resize(40, 100);
    EXPECT_EQ(box.titleWidget()->geometry().width(), 40);
    box.setIcon(Glyphs::information());
    // An icon reserves a square at the left, as wide as the title is high, so that the text does
    // not run into it.
    EXPECT_EQ(box.titleWidget()->layout()->contentsMargins().left(), box.titleWidget()->height());
}

TEST(GroupBoxTest, TitleFollowsPalette)
{
    // Declared before the widgets so that it is destroyed after them, as they refer to it through
    // the holder.
    MPalette palette;
    palette.setLightColors(QColor(0x808080));
    QWidget holder;
    palette.setInstanceOn(&holder);
    MGroupBox box("Title", &holder);
    EXPECT_EQ(box.titleWidget()->titleLabel()->textColor(), palette.accentText());
    // The same palette object is recoloured. The existing label has to take up the new accent
    // without being created again.
    palette.setDarkColors(QColor(0x808080));
    EXPECT_EQ(box.titleWidget()->titleLabel()->textColor(), palette.accentText());
}

TEST(GroupBoxTest, InfoTextOpensInTheInfoBubble)
{
    QWidget window;
    window.resize(400, 300);
    auto *box = new MGroupBox("Title", &window);
    box->setGeometry(0, 0, 400, 200);
    box->setInfoText("Help for this section");
    window.show();
    InfoButton *button = box->titleWidget()->infoButton();
    EXPECT_EQ(button->text(), "Help for this section");
    // The help text is shown in the bubble and so must not appear as a tool tip as well.
    EXPECT_TRUE(button->toolTip().isEmpty());
    button->click();
    QPointer<InfoButtonOverlay> bubble;
    // The bubble need not exist right after the click, so the search is repeated while events are
    // processed. The guarded pointer becomes null if the bubble is destroyed in the meantime.
    EXPECT_TRUE(testkit::waitUntil([&] { return (bubble = window.findChild<InfoButtonOverlay *>()) != nullptr; }));
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->isVisible());
}

} // namespace
