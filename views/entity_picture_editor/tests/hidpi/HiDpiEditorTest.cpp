/*
 * Tests for a screen with a device pixel ratio of 2, where sizes in logical and in device pixels
 * differ by that factor. Both assert the ratio first and stop there on another screen, since the
 * expected numbers hold only for 2. One waits for the filter previews of a whole editor, the other
 * measures the frame of a single preview widget.
 */
#include "../fixtures/RecordingNeeds.h"
#include "../fixtures/SelectionFrame.h"

#include "EntityPictureEditor.h"
#include "impl/EntityPictureEditorImpl.h"
#include "impl/model/FilterModel.h"
#include "impl/model/FiltersModel.h"
#include "impl/model/Model.h"

#include "testkit/EventLoopWait.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace entity_picture_editor_impl;

TEST(HiDpiEditor, PreviewsAreRenderedInDevicePixels)
{
    QImage stored(300, 200, QImage::Format_ARGB32);
    stored.fill(Qt::darkGreen);
    auto *needs = new RecordingNeeds(stored);
    std::unique_ptr<EntityPictureEditor> editor(EntityPictureEditor::createInstance(needs, nullptr));
    // The needs object has to exist before the editor, so the editor becomes its parent, and
    // deletes it, only from here on.
    needs->setParent(editor.get());
    editor->show();
    ASSERT_DOUBLE_EQ(editor->devicePixelRatioF(), 2.0);
    FiltersModel *filters = static_cast<EntityPictureEditorImpl *>(editor.get())->model()->filtersModel();
    for (FilterId filterId : FilterId::all()) {
        // Each preview is polled for while events are processed; 160 device pixels at ratio 2 are
        // 80 logical ones.
        ASSERT_TRUE(testkit::waitUntil([&] {
            return filters->getFilterModelByFilterEnum(filterId)->image().size() == QSize(160, 160);
        })) << filterId.value();
    }
}

TEST(HiDpiEditor, TheSelectionFrameIsOneLogicalPixelWide)
{
    Model model(nullptr);
    FilterWidget preview(&model, FilterId::Sepia, nullptr);
    preview.show();
    ASSERT_DOUBLE_EQ(preview.devicePixelRatioF(), 2.0);
    QImage black(160, 160, QImage::Format_ARGB32);
    black.fill(Qt::black);
    model.filtersModel()->getFilterModelByFilterEnum(FilterId::Sepia)->setImage(black);
    EXPECT_EQ(selectionFrameWidthInDevicePixels(&preview), 0);
    model.filtersModel()->setCurrentFilter(FilterId::Sepia);
    EXPECT_EQ(selectionFrameWidthInDevicePixels(&preview), 2);
}
