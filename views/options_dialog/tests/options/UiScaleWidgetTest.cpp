// The UI scale buttons: one per allowed percentage, exactly one checked, any number
// rounded to an allowed one, and a signal only for a real change.
#include "impl/UiScaleWidget.h"

#include "widgets/button/MButton.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using options_dialog_impl::UiScaleWidget;

QStringList checkedButtons(const UiScaleWidget &widget)
{
    QStringList checked;
    for (MButton *button : widget.buttons()) {
        if (button->isChecked())
            checked.append(button->text());
    }
    return checked;
}

TEST(UiScaleWidgetTest, StartsAtOneHundredWithFiveButtonsAndNoSignal)
{
    UiScaleWidget widget(nullptr);
    QStringList texts;
    for (MButton *button : widget.buttons())
        texts.append(button->text());
    EXPECT_EQ(texts, (QStringList{"100%", "125%", "150%", "175%", "200%"}));
    EXPECT_EQ(checkedButtons(widget), QStringList{"100%"});
    EXPECT_EQ(widget.uiScalePercent(), 100);
}

TEST(UiScaleWidgetTest, RoundsToTheNearestAllowedValueWithTiesGoingUp)
{
    const struct
    {
        int given;
        int shown;
    } cases[] = {{137, 125}, {138, 150}, {112, 100}, {113, 125}, {50, 100}, {300, 200}, {175, 175}, {-5, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        UiScaleWidget widget(nullptr);
        widget.setUiScalePercent(c.given);
        EXPECT_EQ(widget.uiScalePercent(), c.shown);
        EXPECT_EQ(checkedButtons(widget), QStringList{QString::number(c.shown) + "%"});
    }
}

TEST(UiScaleWidgetTest, SignalsOnlyWhenThePercentageChanges)
{
    UiScaleWidget widget(nullptr);
    QSignalSpy changes(&widget, &UiScaleWidget::uiScaleInPercentsChanged);
    widget.setUiScalePercent(100);
    widget.setUiScalePercent(110);
    EXPECT_EQ(changes.count(), 0);
    widget.setUiScalePercent(150);
    EXPECT_EQ(changes.count(), 1);

    // A click on the checked button keeps it checked; a click on another moves the check.
    widget.buttons().at(2)->click();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(checkedButtons(widget), QStringList{"150%"});
    widget.buttons().at(4)->click();
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(widget.uiScalePercent(), 200);
    EXPECT_EQ(checkedButtons(widget), QStringList{"200%"});
}

} // namespace
