/*
 * Drives the model directly and checks both the state it holds and the events it sends. The
 * fixture attaches a recorder to a fresh model, so a test can act, compare the recorded event
 * types and then read the payload of single events by index. Pictures, adjustments and filters
 * carry separate modified flags, which are checked apart from the stored values. The last two
 * tests go through the loader and therefore have to process events before they look at the model.
 */
#include "../fixtures/ModelEventRecorder.h"

#include "impl/model/AdjustmentModel.h"
#include "impl/model/AdjustmentsModel.h"
#include "impl/model/FilterModel.h"
#include "impl/model/FiltersModel.h"
#include "impl/model/PictureLoader.h"
#include "impl/model/PictureModel.h"

#include "testkit/EventLoopWait.h"

#include <QPromise>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace entity_picture_editor_impl;
using Type = ModelEventType;

namespace {

// Each call builds a new image, so two calls with the same arguments give equal pixels in separate
// buffers.
QImage picture(QRgb colour = qRgb(10, 20, 30), QSize size = QSize(8, 6))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class ModelTest : public testing::Test
{
protected:
    AdjustmentModel *adjustment(AdjustmentType type) const
    {
        return model.adjustmentsModel()->getAdjustmentModel(type);
    }
    PictureModel *pictures() const { return model.pictureModel(); }
    FiltersModel *filters() const { return model.filtersModel(); }

    // The model is declared before the recorder because the recorder is built from its address;
    // being destroyed in reverse order, the recorder also goes first.
    Model model{nullptr};
    ModelEventRecorder events{&model};
};

} // namespace

TEST_F(ModelTest, StartsEmptyAndUntouched)
{
    EXPECT_TRUE(pictures()->originalPicture().isNull());
    EXPECT_TRUE(pictures()->editedPicture().isNull());
    // QRect counts the right edge as left + width - 1, so these corners mean width and height 0:
    // the null rectangle of a default QRect.
    EXPECT_EQ(pictures()->editedPictureCropArea(), QRect(QPoint(0, 0), QPoint(-1, -1)));
    EXPECT_FALSE(pictures()->isModified());
    EXPECT_FALSE(model.adjustmentsModel()->isModified());
    EXPECT_FALSE(filters()->isModified());
    EXPECT_EQ(filters()->currentFilter(), FilterId::NoFilter);
    // Zoom is the last field and rests at 100, the other six rest at 0.
    EXPECT_EQ(model.adjustmentsModel()->adjustmentsSnapshot(), AdjustmentsSnapshot(0, 0, 0, 0, 0, 0, 100));
    // An id outside the table gives null here, whereas AdjustmentInfo::getAdjustmentInfo ends the
    // program for one. Callers that build an id from a number have to check the result.
    EXPECT_EQ(adjustment(AdjustmentType(9)), nullptr);
    EXPECT_EQ(filters()->getFilterModelByFilterEnum(FilterId(9)), nullptr);
    EXPECT_EQ(filters()->currentFilterModel(), filters()->getFilterModelByFilterEnum(FilterId::NoFilter));
    for (FilterId filterId : FilterId::all())
        EXPECT_EQ(filters()->getFilterModelByFilterEnum(filterId)->filterId(), filterId);
}

// The two setters differ in the flag: a picture given to setOriginalPicture marks the model as
// modified, while resetOriginalPicture leaves it unmodified whatever was there before.
TEST_F(ModelTest, OriginalPicturesFromTheUserAndFromTheHost)
{
    // The user's null over nothing changes nothing.
    pictures()->setOriginalPicture(QImage());
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_FALSE(pictures()->isModified());

    // The host's null over nothing is still announced, and leaves the picture unmodified.
    pictures()->resetOriginalPicture(QImage());
    EXPECT_EQ(events.types(), QList<Type>{Type::OriginalPictureChanged});
    EXPECT_FALSE(pictures()->isModified());

    events.clear();
    pictures()->setOriginalPicture(picture());
    EXPECT_EQ(events.types(), QList<Type>{Type::OriginalPictureChanged});
    EXPECT_TRUE(pictures()->isModified());

    // A null picture over a picture clears it and counts as a change.
    pictures()->resetOriginalPicture(picture());
    EXPECT_FALSE(pictures()->isModified());
    events.clear();
    pictures()->setOriginalPicture(QImage());
    EXPECT_EQ(events.types(), QList<Type>{Type::OriginalPictureChanged});
    EXPECT_TRUE(pictures()->originalPicture().isNull());
    EXPECT_TRUE(pictures()->isModified());
}

TEST_F(ModelTest, EditedPictureLeavesTheModifiedFlagAlone)
{
    pictures()->setEditedPicture(QImage());
    EXPECT_TRUE(events.types().isEmpty());
    pictures()->setEditedPicture(picture());
    // A second picture with equal pixels is announced again. Only null over null is silent, so
    // receivers must cope with repeated events for the same content.
    pictures()->setEditedPicture(picture());
    EXPECT_EQ(events.types(), (QList<Type>{Type::EditedPictureChanged, Type::EditedPictureChanged}));
    pictures()->setEditedPicture(QImage());
    EXPECT_EQ(events.count(Type::EditedPictureChanged), 3);
    EXPECT_FALSE(pictures()->isModified());
}

TEST_F(ModelTest, AdjustmentValuesAreHeldInTheirRange)
{
    AdjustmentModel *zoom = adjustment(AdjustmentType::Zoom);
    // The zoom range is 100 to 250, so 1000 is stored as 250, and the event carries the clamped
    // value instead of the requested one.
    zoom->setValue(1000);
    EXPECT_EQ(zoom->value(), 250);
    EXPECT_TRUE(zoom->isModified());
    ASSERT_EQ(events.types(), QList<Type>{Type::AdjustmentsChanged});
    EXPECT_EQ(events.at<AdjustmentsChangedModelEvent>(0).newSnapshot.zoom, 250);
    EXPECT_EQ(events.at<AdjustmentsChangedModelEvent>(0).oldSnapshot.zoom, 100);

    // Clamped to the value it already has: no event, the flag as it was.
    zoom->setValue(300);
    EXPECT_EQ(events.types().size(), 1);
    // Below the range the value stops at the minimum, which for zoom is also the default.
    zoom->setValue(-5);
    EXPECT_EQ(zoom->value(), 100);

    AdjustmentModel *hue = adjustment(AdjustmentType::Hue);
    hue->setValue(0);
    EXPECT_FALSE(hue->isModified()) << "the current value is no change";
    hue->setValue(-500);
    EXPECT_EQ(hue->value(), -180);
    hue->setValue(0);
    EXPECT_TRUE(hue->isModified()) << "away and back stays modified until a reset";

    // Stored as given, unclamped and unmarked.
    AdjustmentModel *contrast = adjustment(AdjustmentType::Contrast);
    // The contrast range ends at 100, yet 500 is kept: whoever calls this method has to keep to
    // the range and look after the flag.
    contrast->setValueAndEmitEvent(500);
    EXPECT_EQ(contrast->value(), 500);
    EXPECT_FALSE(contrast->isModified());
}

TEST_F(ModelTest, ReceiversSeeTheNewState)
{
    int seen = 0;
    QObject context;
    // The handler runs inside setValue and reads the value back from the model, not from the
    // event, so seeing 42 proves that the value is stored before the signal goes out. The context
    // object is destroyed before the captured variable, which ends the connection in time.
    QObject::connect(&model, &Model::modelEvent, &context,
                     [&](const ModelEvent &) { seen = adjustment(AdjustmentType::Brightness)->value(); });
    adjustment(AdjustmentType::Brightness)->setValue(42);
    EXPECT_EQ(seen, 42);
}

TEST_F(ModelTest, ResettingTheAdjustmentsAnnouncesOnce)
{
    model.adjustmentsModel()->reset();
    EXPECT_TRUE(events.types().isEmpty()) << "nothing modified, nothing announced";

    adjustment(AdjustmentType::Brightness)->setValue(30);
    adjustment(AdjustmentType::Rotation)->setValue(-45);
    events.clear();
    model.adjustmentsModel()->reset();
    ASSERT_EQ(events.types(), QList<Type>{Type::AdjustmentsChanged});
    // Both adjustments go back in one step. The single event spans the whole change, from
    // brightness 30 and rotation -45 to the defaults, so no receiver sees a state with only one of
    // them reset.
    const auto &reset = events.at<AdjustmentsChangedModelEvent>(0);
    EXPECT_EQ(reset.oldSnapshot, AdjustmentsSnapshot(30, 0, 0, 0, 0, -45, 100));
    EXPECT_EQ(reset.newSnapshot, AdjustmentsSnapshot(0, 0, 0, 0, 0, 0, 100));
    EXPECT_FALSE(model.adjustmentsModel()->isModified());

    // A value stored without marking is not reset by the model.
    adjustment(AdjustmentType::Lightness)->setValueAndEmitEvent(20);
    events.clear();
    model.adjustmentsModel()->reset();
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_EQ(adjustment(AdjustmentType::Lightness)->value(), 20);
}

TEST_F(ModelTest, CropAreaChanges)
{
    const QRect null(QPoint(0, 0), QPoint(-1, -1));
    // Corners (5, 5) and (2, 2) give a width and height of 2 - 5 + 1 = -2: invalid like the null
    // rectangle, but not equal to it.
    const QRect otherInvalid(QPoint(5, 5), QPoint(2, 2));
    pictures()->setEditedPictureCropArea(otherInvalid);
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_EQ(pictures()->editedPictureCropArea(), otherInvalid) << "stored, but not announced";

    // Going from one invalid area to another is silent, so this adds no event, but the stored area
    // does change: the next event has to name the null area as its old one.
    pictures()->setEditedPictureCropArea(null);
    const QRect area(10, 20, 30, 30);
    pictures()->setEditedPictureCropArea(area);
    ASSERT_EQ(events.types(), QList<Type>{Type::EditedPictureCropAreaChanged});
    EXPECT_EQ(events.at<EditedPictureCropAreaChangedModelEvent>(0).newCropArea, area);
    EXPECT_EQ(events.at<EditedPictureCropAreaChangedModelEvent>(0).oldCropArea, null);

    pictures()->setEditedPictureCropArea(area);
    EXPECT_EQ(events.types().size(), 1);
    // Giving up a valid area for an invalid one is announced, unlike a change between two invalid
    // ones. It is the second event, at index 1, as setting the same area again sent nothing.
    pictures()->setEditedPictureCropArea(null);
    EXPECT_EQ(events.at<EditedPictureCropAreaChangedModelEvent>(1).oldCropArea, area);
}

TEST_F(ModelTest, FilterChoiceAndPreviews)
{
    // Filter id 9 has no filter model. Accepting it would leave currentFilterModel() without a
    // model to return, so the call is ignored.
    filters()->setCurrentFilter(FilterId(9));
    filters()->setCurrentFilter(FilterId::NoFilter);
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_FALSE(filters()->isModified());

    filters()->setCurrentFilter(FilterId::Sepia);
    ASSERT_EQ(events.types(), QList<Type>{Type::CurrentFilterChanged});
    EXPECT_EQ(events.at<CurrentFilterChangedModelEvent>(0).newFilterId, FilterId::Sepia);
    EXPECT_EQ(events.at<CurrentFilterChangedModelEvent>(0).oldFilterId, FilterId::NoFilter);
    EXPECT_TRUE(filters()->isModified());
    EXPECT_EQ(filters()->currentFilterModel()->filterId(), FilterId::Sepia);

    filters()->reset();
    EXPECT_EQ(events.at<CurrentFilterChangedModelEvent>(1).newFilterId, FilterId::NoFilter);
    EXPECT_EQ(events.at<CurrentFilterChangedModelEvent>(1).oldFilterId, FilterId::Sepia);
    EXPECT_FALSE(filters()->isModified());

    // Choosing the filter that is already current is no choice; a reset then clears the
    // flag without an event.
    filters()->setCurrentFilter(FilterId::Grayscale);
    // Picking NoFilter after another filter is a change like any other: the flag stays set
    // although the filter is the default again. The flag therefore cannot be derived from the
    // current filter.
    filters()->setCurrentFilter(FilterId::NoFilter);
    events.clear();
    EXPECT_TRUE(filters()->isModified());
    filters()->reset();
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_FALSE(filters()->isModified());

    FilterModel *warm = filters()->getFilterModelByFilterEnum(FilterId::WarmTint);
    // Previews are announced on each of these calls, also for an equal picture and for a null one.
    // The event names the filter, so a receiver can tell whose preview changed.
    warm->setImage(picture());
    warm->setImage(picture());
    warm->setImage(QImage());
    ASSERT_EQ(events.types(), (QList<Type>(3, Type::FilterImageChanged)));
    EXPECT_EQ(events.at<FilterImageChangedModelEvent>(2).filterId, FilterId::WarmTint);
}

TEST_F(ModelTest, OnlyPicturesReachTheModelThroughTheLoader)
{
    PictureLoader *loader = model.pictureLoader();
    QSignalSpy notLoaded(loader, &PictureLoader::pictureNotLoaded);
    // The starting picture is set through the reset, so it is unmodified and has a colour of its
    // own; a null picture slipping through would show in the pixel, the flag and the events.
    pictures()->resetOriginalPicture(picture(qRgb(1, 1, 1)));
    events.clear();

    loader->setPicture(QImage());
    loader->load(QtFuture::makeReadyFuture(QImage()));
    // One report is expected for the three null pictures together, and it carries the path given
    // to this load.
    loader->load(QtFuture::makeReadyFuture(QImage()), QStringLiteral("/tmp/broken.png"));
    ASSERT_TRUE(testkit::waitUntil([&] { return !loader->isLoading(); }));
    EXPECT_TRUE(events.types().isEmpty());
    EXPECT_FALSE(pictures()->isModified());
    EXPECT_EQ(pictures()->originalPicture().pixel(0, 0), qRgb(1, 1, 1));
    ASSERT_EQ(notLoaded.size(), 1);
    EXPECT_EQ(notLoaded.first().first().toString(), QStringLiteral("/tmp/broken.png"));

    // A decoding that ends without a result counts as no picture.
    {
        // The promise dies at the end of the block without having been finished. QPromise then
        // cancels and finishes its future, which holds no result, so the loader must not ask for
        // one unchecked.
        QPromise<QImage> abandoned;
        loader->load(abandoned.future(), QStringLiteral("/tmp/gone.png"));
    }
    ASSERT_TRUE(testkit::waitUntil([&] { return notLoaded.size() == 2; }));
    EXPECT_TRUE(events.types().isEmpty());
}

TEST_F(ModelTest, TheNewestLoadWins)
{
    PictureLoader *loader = model.pictureLoader();
    QPromise<QImage> slow;
    QPromise<QImage> fast;
    slow.start();
    fast.start();
    // The order of the load calls decides, not the order in which the pictures become ready: the
    // second load wins although the first one is still running.
    loader->load(slow.future());
    loader->load(fast.future());
    fast.addResult(picture(qRgb(0, 255, 0)));
    fast.finish();
    ASSERT_TRUE(testkit::waitUntil([&] { return !loader->isLoading(); }));
    slow.addResult(picture(qRgb(255, 0, 0)));
    slow.finish();
    // Gives the red picture of the replaced load time to arrive. If it reached the model, it would
    // show as a second event and as a red pixel.
    testkit::processEventsFor(50);
    EXPECT_EQ(events.types(), QList<Type>{Type::OriginalPictureChanged});
    EXPECT_EQ(pictures()->originalPicture().pixel(0, 0), qRgb(0, 255, 0));
    // A picture that comes through the loader counts as modified, as with setOriginalPicture.
    EXPECT_TRUE(pictures()->isModified());

    // A picture set directly supersedes a load still running.
    QPromise<QImage> late;
    late.start();
    loader->load(late.future());
    loader->setPicture(picture(qRgb(0, 0, 255)));
    late.addResult(picture(qRgb(255, 0, 0)));
    late.finish();
    testkit::processEventsFor(50);
    EXPECT_EQ(pictures()->originalPicture().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_FALSE(loader->isLoading());
}
