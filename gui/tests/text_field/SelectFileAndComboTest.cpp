/*
 * Checks the text field that picks an existing file, and the combo box with its item delegate. The
 * field tests give it paths, typed in or returned by a fake open dialog, and read the verdict from
 * the field and its overlay. The combo box tests compare scroll bars and palette, then paint the
 * focus rectangle into an image and search its pixels.
 */
#include "palette/MPalette.h"
#include "widgets/combo_box/MComboBox.h"
#include "widgets/common/MScrollBar.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/SelectExistingFileField.h"
#include "widgets/text_field/impl/MTextFieldOverlay.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Replaces the field's open dialog for as long as it lives. The installed lambda holds a pointer
// to this object, so the destructor must put an empty function back, or a later browse would call
// into a dead object.
struct FakeDialog
{
    QString answer;
    QStringList calls;
    FakeDialog()
    {
        SelectExistingFileField::setOpenFileDialog(
            [this](QWidget *, const QString &caption, const QString &folder, const QString &filter) {
                // Each call adds three strings, so call n, counted from zero, has its folder at
                // index 3n + 1.
                calls << caption << folder << filter;
                return answer;
            });
    }
    ~FakeDialog() { SelectExistingFileField::setOpenFileDialog({}); }
};

// Exposes the focus drawing of the delegate.
class FocusProbe : public MComboBoxDelegate
{
public:
    using MComboBoxDelegate::MComboBoxDelegate;
    // Paints on white with the focus and enabled flags set, so a pixel of another colour can only
    // come from drawFocus.
    QImage focusImage() const
    {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.state = QStyle::State_HasFocus | QStyle::State_Enabled;
        option.rect = QRect(0, 0, 40, 20);
        drawFocus(&painter, option, option.rect);
        return image;
    }
};

bool anyNonWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

TEST(SelectExistingFileField, NewFieldIsRequiredWithABrowseButton)
{
    QWidget parent;
    auto *field = new SelectExistingFileField(&parent);
    EXPECT_EQ(field->caption()->text(), "Select Existing File");
    EXPECT_NE(qobject_cast<MButton *>(field->infoWidget()), nullptr);
    EXPECT_TRUE(field->findChildren<InfoButton *>().isEmpty());
    EXPECT_TRUE(field->overlay()->isAsteriskDrawn());
    EXPECT_FALSE(field->isTextValid());
}

TEST(SelectExistingFileField, PathsAreJudged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("list.csv");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file stays empty: existing is enough for the field to accept it.
    f.close();
    QWidget parent;
    auto *field = new SelectExistingFileField(&parent);
    field->setText(dir.filePath("missing.csv"));
    EXPECT_FALSE(field->isTextValid());
    EXPECT_EQ(field->overlay()->supportBar()->supportingText(), "File not found at specified path");
    EXPECT_TRUE(field->overlay()->frameColor().isValid());
    // A folder exists too, but it is not a file and is refused.
    field->setText(dir.path());
    EXPECT_FALSE(field->isTextValid());
    field->setText(file);
    EXPECT_TRUE(field->isTextValid());
    EXPECT_TRUE(field->overlay()->supportBar()->supportingText().isEmpty());
    EXPECT_FALSE(field->overlay()->frameColor().isValid());
}

TEST(SelectExistingFileField, BrowsingOpensInTheHomeFolder)
{
    FakeDialog dialog;
    QWidget parent;
    auto *field = new SelectExistingFileField(&parent);
    field->setText("/somewhere/else");
    QSignalSpy changed(field, &MTextField::textChanged);
    // An empty answer is what a cancelled dialog gives; the text must stay and no signal may come.
    dialog.answer = "";
    field->browseFiles();
    EXPECT_EQ(dialog.calls, (QStringList{"Select File", QDir::homePath(), "All Files (*.*)"}));
    EXPECT_EQ(field->text(), "/somewhere/else");
    EXPECT_EQ(changed.count(), 0);
    dialog.answer = "/chosen/file";
    field->browseFiles();
    // Index 4 is the folder of the second call: still the home folder, although the field held
    // another path.
    EXPECT_EQ(dialog.calls.at(4), QDir::homePath());
    EXPECT_EQ(field->text(), "/chosen/file");
    EXPECT_EQ(changed.count(), 1);
}

TEST(ComboBox, ThinScrollBarsAndPaletteDelegate)
{
    MComboBox combo;
    EXPECT_NE(dynamic_cast<MScrollBar *>(combo.view()->verticalScrollBar()), nullptr);
    EXPECT_NE(dynamic_cast<MScrollBar *>(combo.view()->horizontalScrollBar()), nullptr);
    auto *delegate = dynamic_cast<MComboBoxDelegate *>(combo.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    // Starts from a green palette so that the match below shows the delegate has replaced it.
    option.palette = QPalette(Qt::green);
    delegate->setupStyleOption(&option, QModelIndex());
    EXPECT_EQ(option.palette.color(QPalette::Base), MPalette::instance(&combo)->qpalette().color(QPalette::Base));
}

TEST(ComboBox, FocusRectangleFollowsTheFlag)
{
    MComboBox combo;
    FocusProbe probe(&combo, &combo);
    EXPECT_TRUE(combo.drawItemFocusRect());
    const bool drawnByStyle = anyNonWhite(probe.focusImage());
    EXPECT_TRUE(drawnByStyle);
    // The same probe is painted again, so the delegate has to follow the flag without being
    // rebuilt.
    combo.setDrawItemFocusRect(false);
    EXPECT_FALSE(anyNonWhite(probe.focusImage()));
    combo.setDrawItemFocusRect(true);
    EXPECT_EQ(anyNonWhite(probe.focusImage()), drawnByStyle);
}
