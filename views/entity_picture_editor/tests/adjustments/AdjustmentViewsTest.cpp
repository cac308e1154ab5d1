/*
 * Checks the full rows and the compact strip of adjustment controls against one shared model. The
 * fixture shows both presentations at once, so input made in one can be read back from the model
 * and from the other. The tests change sliders, text fields, the picture or the presentation and
 * compare values, texts, enabled states and visibility directly, without waiting for the event
 * loop.
 */
#include "impl/adjustments/AdjustmentButtonStyle.h"
#include "impl/adjustments/AdjustmentDefaultView.h"
#include "impl/adjustments/AdjustmentMinifiedView.h"
#include "impl/adjustments/AdjustmentsDefaultView.h"
#include "impl/adjustments/AdjustmentsMinifiedView.h"
#include "impl/adjustments/AdjustmentsMinifiedViewWidget.h"
#include "impl/adjustments/AdjustmentsView.h"
#include "impl/adjustments/ValueSlider.h"
#include "impl/adjustments/ValueView.h"
#include "impl/model/AdjustmentModel.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/Model.h"
#include "impl/model/PictureModel.h"

#include "testkit/EventLoopWait.h"
#include "widgets/button/MButton.h"

#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

#include <memory>

using namespace entity_picture_editor_impl;

namespace {

// The descendants of one class; most adjustment widgets carry no meta-object of their own.
template<typename T>
QList<T *> descendants(const QObject *root)
{
    // findChildren matches through meta-objects, so it can't tell these classes apart; all objects
    // are collected and each is tested with dynamic_cast.
    QList<T *> found;
    for (QObject *object : root->findChildren<QObject *>()) {
        if (auto *t = dynamic_cast<T *>(object))
            found.append(t);
    }
    return found;
}

QImage picture()
{
    // The tests need only a non-null picture; a new QImage holds undefined pixels until it is
    // filled.
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    return image;
}

// Both presentations side by side on one model that holds a picture.
class AdjustmentViewsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A picture comes first, since the controls stay disabled without one.
        model.pictureModel()->resetOriginalPicture(picture());
        full = std::make_unique<AdjustmentsView>(&model, nullptr);
        minified = std::make_unique<AdjustmentsView>(&model, nullptr);
        minified->setMinifiedView(true);
        full->show();
        minified->resize(700, 80);
        minified->show();
    }

    AdjustmentModel *adjustment(AdjustmentType type) const
    {
        return model.adjustmentsModel()->getAdjustmentModel(type);
    }
    AdjustmentDefaultView *row(AdjustmentType type) const
    {
        // Searched again on each call, because switching the presentation replaces the rows. Null
        // when the type has no row.
        for (auto *view : descendants<AdjustmentDefaultView>(full.get())) {
            if (view->adjustmentType() == type)
                return view;
        }
        return nullptr;
    }
    AdjustmentMinifiedView *strip(AdjustmentType type) const
    {
        for (auto *view : descendants<AdjustmentMinifiedView>(minified.get())) {
            if (view->adjustmentType() == type)
                return view;
        }
        return nullptr;
    }

    // Declared before the views, so it is destroyed after them and outlives their use of it.
    Model model{nullptr};
    std::unique_ptr<AdjustmentsView> full;
    std::unique_ptr<AdjustmentsView> minified;
};

} // namespace

TEST_F(AdjustmentViewsTest, SwitchingThePresentationRebuildsIt)
{
    QWidget *first = full->view();
    ASSERT_NE(qobject_cast<QWidget *>(first), nullptr);
    EXPECT_NE(dynamic_cast<AdjustmentsDefaultView *>(first), nullptr);
    full->setMinifiedView(false);
    EXPECT_EQ(full->view(), first) << "the same presentation is kept";

    full->setMinifiedView(true);
    EXPECT_NE(dynamic_cast<AdjustmentsMinifiedView *>(full->view()), nullptr);
    full->setMinifiedView(false);
    EXPECT_NE(dynamic_cast<AdjustmentsDefaultView *>(full->view()), nullptr);
    // Counted right after the switch, so an old view merely scheduled for deletion would still be
    // found.
    EXPECT_EQ(descendants<AdjustmentsMinifiedView>(full.get()).size(), 0) << "the old presentation is gone";

    // One row and one strip button per adjustment, in the table's order.
    QList<int> rows;
    for (auto *view : descendants<AdjustmentDefaultView>(full.get()))
        rows.append(view->adjustmentType().value());
    // Compares the whole list, so a missing, doubled or reordered row fails.
    EXPECT_EQ(rows, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    auto *widget = descendants<AdjustmentsMinifiedViewWidget>(minified.get()).value(0);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->adjustmentViews().size(), 7);
    EXPECT_EQ(widget->adjustmentViews().last()->adjustmentType(), AdjustmentType::Rotation);
}

TEST_F(AdjustmentViewsTest, ControlsWaitForAPicture)
{
    // Takes the picture away after the views exist, so they must react to the model's event.
    model.pictureModel()->resetOriginalPicture(QImage());
    for (AdjustmentType type : AdjustmentType::allTypes()) {
        EXPECT_FALSE(row(type)->isEnabled()) << type.value();
        EXPECT_FALSE(strip(type)->isEnabled()) << type.value();
    }
    // A disabled strip button draws its icon in faint white.
    MButton *button = strip(AdjustmentType::Hue)->showControlsButton();
    // The value is ordered alpha, red, green, blue: 0x32 is 50 of 255, about a fifth opaque.
    EXPECT_EQ(AdjustmentButtonStyle::global()->iconColor(button), QColor::fromRgba(0x32FFFFFF));

    // Goes through the user's path this time; either way of setting a picture announces the same
    // event type.
    model.pictureModel()->setOriginalPicture(picture());
    for (AdjustmentType type : AdjustmentType::allTypes())
        EXPECT_TRUE(row(type)->isEnabled()) << type.value();
    EXPECT_EQ(AdjustmentButtonStyle::global()->iconColor(button), QColor(255, 255, 255));
}

TEST_F(AdjustmentViewsTest, EveryPresentationFollowsTheSlider)
{
    // Starts at the full row and follows the value into the model and the strip.
    row(AdjustmentType::Contrast)->valueSlider()->setValue(-35);
    EXPECT_EQ(adjustment(AdjustmentType::Contrast)->value(), -35);
    EXPECT_EQ(row(AdjustmentType::Contrast)->valueView()->text(), QStringLiteral("-35"));
    EXPECT_EQ(strip(AdjustmentType::Contrast)->slider()->value(), -35);
    EXPECT_EQ(strip(AdjustmentType::Contrast)->valueLabel()->text(), QStringLiteral("-35"));

    // The same in the opposite direction, from strip to row.
    strip(AdjustmentType::Hue)->slider()->setValue(90);
    EXPECT_EQ(row(AdjustmentType::Hue)->valueSlider()->value(), 90);
    EXPECT_EQ(row(AdjustmentType::Hue)->valueView()->text(), QStringLiteral("90"));

    // One joint event has to refresh both changed adjustments in both presentations.
    model.adjustmentsModel()->reset();
    EXPECT_EQ(row(AdjustmentType::Contrast)->valueView()->text(), QStringLiteral("0"));
    EXPECT_EQ(row(AdjustmentType::Hue)->valueSlider()->value(), 0);
    EXPECT_EQ(strip(AdjustmentType::Hue)->valueLabel()->text(), QStringLiteral("0"));
    // Not moved in this test, so it stays at its own default of 100, not at 0.
    EXPECT_EQ(row(AdjustmentType::Zoom)->valueView()->text(), QStringLiteral("100"));
}

TEST_F(AdjustmentViewsTest, TypedValuesAreHeldInTheRange)
{
    ValueView *zoom = row(AdjustmentType::Zoom)->valueView();
    // 300 is clamped to 250; the stored value changes, so the event writes 250 back into the
    // field.
    zoom->setText(QStringLiteral("300"));
    EXPECT_EQ(adjustment(AdjustmentType::Zoom)->value(), 250);
    EXPECT_EQ(zoom->text(), QStringLiteral("250")) << "the held value is shown at once";
    // 300 is clamped to 250 again, which equals the stored value: setValue returns before its
    // event, and nothing rewrites the text.
    zoom->setText(QStringLiteral("300"));
    EXPECT_EQ(zoom->text(), QStringLiteral("300")) << "already at the maximum: the typed text stays";
    EXPECT_EQ(adjustment(AdjustmentType::Zoom)->value(), 250);

    // An empty field is 0, held in the range.
    zoom->setText(QString());
    // 0 lies below the minimum of 100, so the value falls from 250 to 100 and the event fills the
    // field.
    EXPECT_EQ(adjustment(AdjustmentType::Zoom)->value(), 100);
    EXPECT_EQ(zoom->text(), QStringLiteral("100"));

    ValueView *brightness = row(AdjustmentType::Brightness)->valueView();
    brightness->setText(QStringLiteral("40"));
    EXPECT_EQ(adjustment(AdjustmentType::Brightness)->value(), 40);
    // 40 to 0 is a change, so its event puts a 0 into the emptied field; emptying it once more is
    // none.
    brightness->setText(QString());
    EXPECT_EQ(adjustment(AdjustmentType::Brightness)->value(), 0);
    EXPECT_EQ(brightness->text(), QStringLiteral("0"));
    brightness->setText(QString());
    EXPECT_EQ(brightness->text(), QString()) << "0 is stored already: the field stays empty";
    brightness->setText(QStringLiteral("abc"));
    EXPECT_EQ(adjustment(AdjustmentType::Brightness)->value(), 0);

    EXPECT_EQ(brightness->maxLength(), 4);
    // Room for maxLength digits plus 8 pixels: with a digit 7 pixels wide, 4 * 7 + 8 = 36.
    EXPECT_EQ(brightness->sizeHint().width(),
              4 * brightness->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 8);
}

TEST_F(AdjustmentViewsTest, TheStripOpensOneAdjustmentAtATime)
{
    AdjustmentMinifiedView *rotation = strip(AdjustmentType::Rotation);
    // Taken while collapsed, to prove that opening the controls does not change the height.
    const int collapsedHeight = rotation->sizeHint().height();
    rotation->showControlsButton()->click();
    EXPECT_EQ(rotation->state(), AdjustmentMinifiedViewState::ControlsShown);
    EXPECT_EQ(rotation->sizeHint().height(), collapsedHeight);
    EXPECT_TRUE(rotation->controlsWidget()->isVisible());
    EXPECT_FALSE(rotation->showControlsButton()->isVisible());
    EXPECT_EQ(rotation->nameLabel()->text(), QStringLiteral("Rotate"));
    EXPECT_EQ(rotation->suffixLabel()->text(), QString::fromUtf8("°"));
    EXPECT_TRUE(rotation->suffixLabel()->isVisible());
    // All other adjustments have to disappear from the strip while one is open.
    for (AdjustmentType type : AdjustmentType::allTypes()) {
        if (type != AdjustmentType::Rotation)
            EXPECT_FALSE(strip(type)->isVisible()) << type.value();
    }

    rotation->backButton()->click();
    EXPECT_EQ(rotation->state(), AdjustmentMinifiedViewState::Collapsed);
    for (AdjustmentType type : AdjustmentType::allTypes())
        EXPECT_TRUE(strip(type)->isVisible()) << type.value();

    // Without a unit, the opened controls show no unit label.
    AdjustmentMinifiedView *lightness = strip(AdjustmentType::Lightness);
    lightness->showControlsButton()->click();
    EXPECT_FALSE(lightness->suffixLabel()->isVisible());
}

TEST_F(AdjustmentViewsTest, TheUnitColumnIsAtLeastAsWideAsAPercentSign)
{
    // Measured with the row's own font, as widths differ between fonts.
    const QFontMetrics metrics(row(AdjustmentType::Brightness)->font());
    const int percent = metrics.horizontalAdvance(QLatin1Char('%'));
    EXPECT_EQ(row(AdjustmentType::Brightness)->suffixLabel()->width(), percent);
    EXPECT_EQ(row(AdjustmentType::Zoom)->suffixLabel()->text(), QStringLiteral("%"));
    // The wider of the two signs wins: with 11 pixels for the percent sign and 5 for the degree
    // sign, the column is 11.
    EXPECT_EQ(row(AdjustmentType::Rotation)->suffixLabel()->width(),
              qMax(percent, metrics.horizontalAdvance(QString::fromUtf8("°"))));
}
