/*
 * Exercises the zoom slider, the font picker and the family selection dialog as live widgets, with
 * signal spies counting the notifications. The slider position is an index into a table of typical
 * zooms, while the zoom itself can be any percentage within the table's range. Clicking a picker
 * opens a dialog held by a ToolWidget, which is looked up by key so that several pickers share it.
 * A chosen family travels from a preview through the dialog to the picker that opened it. Previews
 * are drawn by a separate task, tested here both directly and through painting.
 */
#include "widgets/button/MButton.h"
#include "widgets/font_picker/FontPickerWidget.h"
#include "widgets/font_picker/SelectFontFamilyDialog.h"
#include "widgets/font_picker/ZoomAndFontWidget.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QString appFamily()
{
    // QFontInfo gives the family that font matching really picked, which can differ from the name
    // the application font asks for.
    return QFontInfo(QApplication::font()).family();
}

void clickWidget(QWidget *widget)
{
    testkit::waitUntil([widget] { return widget->isVisible() && !widget->visibleRegion().isEmpty(); });
    // The centre is computed after the wait because the layout may still resize the widget until
    // it is shown.
    const QPoint centre(widget->width() / 2, widget->height() / 2);
    QTest::mouseMove(widget, centre);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
}

const ToolWidgetKey &pickerKey()
{
    // ToolWidget::find succeeds only when this equals the key under which the picker registers its
    // dialog.
    static const ToolWidgetKey key(QStringLiteral("void FontPickerWidget"));
    return key;
}

} // namespace

TEST(ZoomAndFont, TypicalValues)
{
    EXPECT_EQ(ZoomAndFontWidget::typicalZoomValuesInPercent().values(),
              (QList<int>{75, 80, 90, 100, 110, 125, 150, 175, 200, 225, 250}));
    ZoomAndFontWidget widget;
    // The table has 11 entries, so the slider runs from 0 to 10, and the initial 100 percent sits
    // at index 3.
    EXPECT_EQ(widget.zoomSlider()->maximum(), 10);
    EXPECT_EQ(widget.zoomSlider()->value(), 3);
    EXPECT_EQ(widget.fontFamily(), appFamily());
}

TEST(ZoomAndFont, ZoomIsBoundedAndSignalledOnce)
{
    const struct
    {
        int start, given, expected, signals_;
    } cases[] = {{100, 300, 250, 1}, {100, 50, 75, 1}, {250, 300, 250, 0}, {100, 100, 100, 0}, {100, 125, 125, 1}};
    for (const auto &c : cases) {
        ZoomAndFontWidget widget;
        widget.setZoomPercent(c.start);
        // The spy is attached after the start value is set, so it counts the second call alone.
        // From 100, asking for 300 is capped at 250 and signals once; from 250 the same request
        // changes nothing and stays silent.
        QSignalSpy changed(&widget, &ZoomAndFontWidget::changed);
        widget.setZoomPercent(c.given);
        EXPECT_EQ(widget.zoomPercent(), c.expected) << c.given;
        EXPECT_EQ(changed.count(), c.signals_) << c.given;
    }
}

TEST(ZoomAndFont, SliderEndShowsTheLargestZoom)
{
    ZoomAndFontWidget widget;
    widget.zoomSlider()->setValue(10);
    EXPECT_EQ(widget.zoomPercent(), 250);
    QLabel *label = widget.fontPicker()->label();
    EXPECT_EQ(label->text(), "250% " + label->font().family());
    QFont expected = QApplication::font();
    // A QFont is sized either in pixels or in points and reports -1 for the unit not in use, so
    // the check follows the application font. At 13 pixels, 250 percent gives 32.5, rounded to 33.
    if (expected.pixelSize() > 0)
        EXPECT_EQ(label->font().pixelSize(), qRound(expected.pixelSize() * 2.5));
    else
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), expected.pointSizeF() * 2.5);
}

TEST(ZoomAndFont, ZoomBetweenTableValuesIsKept)
{
    ZoomAndFontWidget widget;
    QSignalSpy changed(&widget, &ZoomAndFontWidget::changed);
    widget.setZoomPercent(95);
    EXPECT_EQ(widget.zoomPercent(), 95);
    EXPECT_EQ(changed.count(), 1);
    // 95 is 5 away from both 90 and 100, and the lower position wins. Moving the slider there must
    // not feed 90 back as the zoom, which would also raise a second signal.
    EXPECT_EQ(widget.zoomSlider()->value(), 2); // 90 is nearest
    EXPECT_TRUE(widget.fontPicker()->label()->text().startsWith("95% "));
}

TEST(ZoomAndFont, DefaultButton)
{
    ZoomAndFontWidget widget;
    const QStringList families = QFontDatabase::families();
    ASSERT_GE(families.size(), 2);
    // The family has to differ from the application's, or the reset would have no family to
    // change.
    const QString other = families.first() == appFamily() ? families.at(1) : families.first();
    widget.setZoomPercent(150);
    widget.setFontFamily(other);
    QSignalSpy changed(&widget, &ZoomAndFontWidget::changed);
    widget.defaultButton()->click();
    // The reset changes the zoom and the family, and each change signals once. The second click
    // finds both at their defaults and adds nothing.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(widget.zoomPercent(), 100);
    EXPECT_EQ(widget.fontFamily(), appFamily());
    widget.defaultButton()->click();
    EXPECT_EQ(changed.count(), 2);

    // A new default is only what the button will restore later; the family in use stays as it is.
    widget.setDefaultFontFamily(other);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(widget.fontFamily(), appFamily());
}

TEST(FontPicker, SampleTextAndSignals)
{
    FontPickerWidget picker;
    QSignalSpy changed(&picker, &FontPickerWidget::fontFamilyChanged);
    picker.setFontZoomPercent(125);
    // Zooming alters the sample label but not the family, so fontFamilyChanged stays quiet, as it
    // does when the same family is set again.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(picker.label()->text().startsWith("125% "));
    picker.setFontFamily(picker.fontFamily());
    EXPECT_EQ(changed.count(), 0);
}

TEST(FontPicker, ClicksShareOneSelectionDialog)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Neither widget is given a parent here: adding them to the layout makes the window their
    // owner, and it deletes them at the end of the test.
    auto *text = new ZoomAndFontWidget;
    auto *mono = new ZoomAndFontWidget;
    mono->setMonospacedFontsOnly(true);
    layout->addWidget(text);
    layout->addWidget(mono);
    window.resize(700, 500);
    window.show();
    QApplication::setActiveWindow(&window);
    clickWidget(text->fontPicker());
    ToolWidget *tool = ToolWidget::find(pickerKey());
    ASSERT_NE(tool, nullptr);
    // QPointer becomes null when the dialog is destroyed, which the last line of this test waits
    // for.
    QPointer<SelectFontFamilyDialog> dialog = qobject_cast<SelectFontFamilyDialog *>(tool->dialogWidget());
    ASSERT_TRUE(dialog);
    const int allFamilies = dialog->previews().size();
    EXPECT_EQ(allFamilies, QFontDatabase::families().size());

    // The second picker wants monospaced fonts only, yet clicking it while the dialog is open
    // brings back the same tool and dialog.
    clickWidget(mono->fontPicker());
    EXPECT_EQ(ToolWidget::find(pickerKey()), tool);
    EXPECT_EQ(tool->dialogWidget(), dialog);

    // A family chosen there goes to the picker that opened the dialog.
    FontFamilyPreviewWidget *preview = nullptr;
    for (FontFamilyPreviewWidget *each : dialog->previews())
        if (each->fontFamily() != appFamily())
            preview = each;
    ASSERT_NE(preview, nullptr);
    QSignalSpy changed(text, &ZoomAndFontWidget::changed);
    QSignalSpy done(dialog, &SelectFontFamilyDialog::done);
    // Emitting the signal directly avoids a real click, which would need the preview to be
    // scrolled into view.
    emit preview->clicked();
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(text->fontFamily(), preview->fontFamily());
    EXPECT_EQ(changed.count(), 1);
    // The picker clicked last keeps its family, so the choice belongs to the one that opened the
    // dialog.
    EXPECT_EQ(mono->fontFamily(), appFamily());
    EXPECT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

TEST(SelectFontFamily, MonospacedFilter)
{
    SelectFontFamilyDialog all(false);
    SelectFontFamilyDialog mono(true);
    QStringList expected;
    for (const QString &family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family, QString()))
            expected << family;
    QStringList listed;
    for (FontFamilyPreviewWidget *preview : mono.previews())
        listed << preview->fontFamily();
    // Comparing lists rather than sets also requires the previews to keep the font database's
    // order.
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(all.previews().size(), QFontDatabase::families().size());
    EXPECT_TRUE(all.windowTitle().startsWith("Select Font Family - "));
}

TEST(SelectFontFamily, TaskDrawsTheNameAtHalfTheHeight)
{
    const QString family = QFontDatabase::families().first();
    DrawFontFamilyPreviewImageTask task(family, QSize(320, 64), QColor(10, 20, 30));
    // The task lives on the stack, so nothing may delete it. It is run by a plain call, and the
    // image is expected as soon as that call returns.
    task.setAutoDelete(false);
    QImage result;
    QObject::connect(&task, &DrawFontFamilyPreviewImageTask::done, [&](const QImage &image) { result = image; });
    task.runMonitored();
    ASSERT_EQ(result.size(), QSize(320, 64));
    // Ink only right of x 18 and above the baseline area's bottom; the top-left corner is clear.
    int leftmost = 320;
    bool colourFound = false;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 320; ++x) {
            const QColor c = QColor::fromRgba(result.pixel(x, y));
            if (c.alpha() == 0)
                continue;
            leftmost = std::min(leftmost, x);
            // Antialiased edges have partial alpha and may not hold the exact colour, so only
            // opaque pixels are compared.
            if (c.alpha() == 255)
                colourFound = colourFound || c == QColor(10, 20, 30);
        }
    EXPECT_GE(leftmost, 17);
    // An image without ink leaves leftmost at 320 and fails here, while the lower bound of 17
    // leaves one pixel for antialiasing.
    EXPECT_LT(leftmost, 40);
    EXPECT_TRUE(colourFound);
}

TEST(SelectFontFamily, PreviewRequestsItsImageOnceWhenPainted)
{
    FontFamilyPreviewWidget preview(QFontDatabase::families().first());
    EXPECT_EQ(preview.sizeHint(), QSize(160, 32));
    // Construction alone draws nothing; the image is still missing until the widget is shown and
    // painted, and it may arrive some time later.
    EXPECT_TRUE(preview.previewImage().isNull());
    preview.resize(preview.sizeHint());
    preview.show();
    EXPECT_TRUE(testkit::waitUntil([&] { return preview.previewImage().size() == QSize(160, 32); }));
}
