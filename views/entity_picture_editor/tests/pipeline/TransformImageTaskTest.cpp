/*
 * Checks the task that turns a source picture into a result by filter, colour steps, rotation,
 * zoom, crop and scaling, and hands it out through a QFuture. The helper run starts a task and
 * blocks until it has ended, everyStep gives options with all steps set, and StepRecorder notes
 * the steps actually taken. Cancelling is tried before the start, between two steps and on a
 * direct call.
 */
#include "impl/common/TransformImageTask.h"

#include <QMutex>
#include <QMutexLocker>

#include <gtest/gtest.h>

#include <string>

using namespace entity_picture_editor_impl;

namespace {

// Turns a colour into text, so that a failed comparison prints four channels instead of one
// number. Alpha is part of it, so transparent black and opaque black differ.
std::string rgba(QRgb p)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p)).arg(qAlpha(p)).toStdString();
}

// Every pixel of the image with its own colour: red grows to the right, green downwards.
QImage gradient(int width, int height, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // qRgb keeps eight bits per channel, so the colours grow steadily only up to 52 pixels a side:
    // 51 * 5 = 255, while 52 * 5 = 260 would wrap to 4.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 5, y * 5, 100));
    }
    return image.convertToFormat(format);
}

QImage run(const QImage &source, const TransformImageTaskOptions &options)
{
    QFuture<QImage> future = TransformImageTask::execAsync(source, options);
    future.waitForFinished();
    // result() must not be called on a future without results, so that case becomes a null image.
    // A test that has to tell a null result from none cannot use this helper.
    return future.resultCount() > 0 ? future.result() : QImage();
}

// Records the steps every task takes while it exists.
class StepRecorder
{
public:
    // There is one observer for all tasks, so two recorders must not overlap: the second would
    // replace the first, and the end of either leaves none set.
    explicit StepRecorder(std::function<void(TransformStep, const QFuture<QImage> &)> also = nullptr)
    {
        TransformImageTask::setStepObserver([this, also](TransformStep step, const QFuture<QImage> &future) {
            {
                // Steps are reported from the thread the task runs on, while the test reads the
                // list from its own. The lock is released before the extra callback runs, so that
                // callback may call steps() without a deadlock.
                QMutexLocker locker(&m_mutex);
                m_steps.append(step);
            }
            if (also)
                also(step, future);
        });
    }
    // The observer holds a pointer to this object and has to go before the members do. Tasks
    // started under the recorder should have ended by now.
    ~StepRecorder() { TransformImageTask::setStepObserver(nullptr); }

    QList<TransformStep> steps() const
    {
        QMutexLocker locker(&m_mutex);
        return m_steps;
    }

private:
    mutable QMutex m_mutex;
    QList<TransformStep> m_steps;
};

TransformImageTaskOptions everyStep()
{
    TransformImageTaskOptions options;
    options.filterId = FilterId::Sepia;
    options.brightness = 10;
    options.contrast = 10;
    options.saturation = 10;
    options.lightness = 10;
    options.hue = 10;
    options.rotation = 10;
    options.zoom = 120;
    options.cropArea = QRect(2, 2, 10, 10);
    options.targetSize = QSize(5, 5);
    return options;
}

} // namespace

TEST(TransformImageTask, NothingToDoGivesTheSourceItself)
{
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_Grayscale8}) {
        const QImage source = gradient(12, 7, format);
        const QImage untouched = run(source, TransformImageTaskOptions());
        EXPECT_EQ(untouched, source);
        // Equal addresses prove more than equal pixels: a QImage shares its buffer until it is
        // written to. constBits() is needed here, since bits() would detach the image and make the
        // addresses differ.
        EXPECT_EQ(untouched.constBits(), source.constBits()) << "no copy was made";

        // Neutral values are applied and change nothing: not even the format.
        TransformImageTaskOptions neutral;
        neutral.filterId = FilterId::NoFilter;
        neutral.brightness = neutral.contrast = neutral.saturation = neutral.lightness = neutral.hue = 0;
        neutral.rotation = 0;
        neutral.zoom = 100;
        // What is neutral for crop and target size depends on the source: its whole rectangle and
        // its own size, here 12 x 7.
        neutral.cropArea = source.rect();
        neutral.targetSize = source.size();
        const QImage same = run(source, neutral);
        EXPECT_EQ(same.constBits(), source.constBits()) << format;
    }
    // A null source stays null, even though the crop and the target size alone could produce a
    // black picture.
    EXPECT_TRUE(run(QImage(), everyStep()).isNull());
}

TEST(TransformImageTask, StepsRunInTheirFixedOrderAndOnlyWhenSet)
{
    {
        StepRecorder recorder;
        run(gradient(20, 20), everyStep());
        EXPECT_EQ(recorder.steps(),
                  (QList<TransformStep>{TransformStep::Filter, TransformStep::Brightness, TransformStep::Contrast,
                                        TransformStep::Saturation, TransformStep::Lightness, TransformStep::Hue,
                                        TransformStep::Rotation, TransformStep::Zoom, TransformStep::Crop,
                                        TransformStep::Scaling}));
    }
    {
        StepRecorder recorder;
        // A fresh options object has nothing set, and a step without a value is skipped
        // altogether. That differs from a neutral value, with which the step is run but changes
        // nothing.
        TransformImageTaskOptions some;
        some.hue = 30;
        some.zoom = 150;
        some.targetSize = QSize(3, 3);
        run(gradient(20, 20), some);
        EXPECT_EQ(recorder.steps(),
                  (QList<TransformStep>{TransformStep::Hue, TransformStep::Zoom, TransformStep::Scaling}));
    }
}

TEST(TransformImageTask, TheCropIsTakenFromTheZoomedPictureAndScaledLast)
{
    // 10 x 10 zoomed by 200 %: the crop (12, 0, 8, 20) lies in the picture's red right half.
    QImage source(10, 10, QImage::Format_ARGB32);
    source.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 10; ++y) {
        for (int x = 5; x < 10; ++x)
            source.setPixel(x, y, qRgb(255, 0, 0));
    }
    TransformImageTaskOptions options;
    options.zoom = 200;
    // In the unzoomed picture this area would start past the right edge, at 12 instead of at most
    // 9, and come out black. The red result therefore shows that zoom comes before crop.
    options.cropArea = QRect(12, 0, 8, 20);
    options.targetSize = QSize(4, 2);
    const QImage result = run(source, options);
    ASSERT_EQ(result.size(), QSize(4, 2)) << "the target size is met exactly, whatever the aspect ratio";
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(rgba(result.pixel(x, 1)), rgba(qRgb(255, 0, 0))) << x;
}

TEST(TransformImageTask, CropAreasBeyondThePictureAreBlackWhereUncovered)
{
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    struct Case
    {
        const char *what;
        QRect area;
        QRect covered; // in result pixels
    };
    // In the second case the picture's corner (0, 0) lands at (2, 1) of the 4 x 4 result, leaving
    // 2 columns and 3 rows covered. The result keeps the size of the area even when nothing is
    // covered; the empty rectangle of the last case contains no pixel.
    const Case cases[] = {
        {"beyond the bottom right", QRect(2, 2, 4, 4), QRect(0, 0, 2, 2)},
        {"starting left of and above the picture", QRect(-2, -1, 4, 4), QRect(2, 1, 2, 3)},
        {"around the whole picture", QRect(-1, -1, 6, 6), QRect(1, 1, 4, 4)},
        {"wholly outside", QRect(10, 10, 3, 3), QRect()},
    };
    for (const Case &c : cases) {
        TransformImageTaskOptions options;
        options.cropArea = c.area;
        const QImage result = run(red, options);
        ASSERT_EQ(result.size(), c.area.size()) << c.what;
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x) {
                // Uncovered pixels are opaque black, not transparent, because qRgb sets alpha to
                // 255.
                const QRgb expected = c.covered.contains(x, y) ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
                EXPECT_EQ(rgba(result.pixel(x, y)), rgba(expected)) << c.what << " at " << x << ", " << y;
            }
        }
    }
}

TEST(TransformImageTask, PicturesOfOtherFormatsBecomeArgbBeforeTheColourSteps)
{
    // Odd widths leave padding after every row of these formats.
    for (QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_Indexed8, QImage::Format_RGB888}) {
        // QImage aligns rows to 4 bytes: three pixels take 3 bytes in the 8-bit formats and 9 in
        // RGB888, padded to 4 and 12. Code that ignores the padding goes wrong from the second row
        // on.
        QImage black(3, 3, QImage::Format_ARGB32);
        black.fill(qRgb(0, 0, 0));
        const QImage source = black.convertToFormat(format);

        TransformImageTaskOptions sepia;
        sepia.filterId = FilterId::Sepia;
        const QImage toned = run(source, sepia);
        EXPECT_EQ(toned.format(), QImage::Format_ARGB32) << format;
        EXPECT_EQ(rgba(toned.pixel(2, 2)), rgba(qRgb(255, 125, 109))) << format;

        TransformImageTaskOptions lighter;
        // Saturation still runs before lightness, as the order of assignment does not matter.
        lighter.lightness = 100;
        lighter.saturation = 50;
        const QImage white = run(source, lighter);
        EXPECT_EQ(rgba(white.pixel(2, 1)), rgba(qRgb(255, 255, 255))) << format;
    }
}

TEST(TransformImageTask, ACancelledTaskGivesNoResult)
{
    // Cancelled before the pool starts it: no step runs, and the future ends cancelled
    // without a result once the task is gone.
    {
        StepRecorder recorder;
        QFuture<QImage> future;
        {
            // The task is built by hand instead of through execAsync, so that the cancelling is
            // sure to come before the start. executeTask then runs on this thread, independent of
            // the pool's timing.
            TransformImageTask task(gradient(20, 20), everyStep());
            future = task.future();
            future.cancel();
            task.executeTask();
        }
        EXPECT_TRUE(recorder.steps().isEmpty());
        EXPECT_TRUE(future.isCanceled());
        EXPECT_TRUE(future.isFinished());
        EXPECT_EQ(future.resultCount(), 0);
    }
    // Cancelled between two steps: the rest is skipped and nothing is reported.
    {
        StepRecorder recorder([](TransformStep step, const QFuture<QImage> &future) {
            // Cancelling from inside the observer fixes the moment, which a call from the test
            // thread could not. cancel() is not const, so it is called on a copy, which shares its
            // state with the task's own future.
            if (step == TransformStep::Contrast)
                QFuture<QImage>(future).cancel();
        });
        QFuture<QImage> future = TransformImageTask::execAsync(gradient(20, 20), everyStep());
        future.waitForFinished();
        EXPECT_TRUE(future.isCanceled());
        EXPECT_EQ(future.resultCount(), 0);
        EXPECT_EQ(recorder.steps(),
                  (QList<TransformStep>{TransformStep::Filter, TransformStep::Brightness, TransformStep::Contrast}));
    }
    // The same computation by hand: once cancelled, the pipeline gives a null picture.
    TransformImageTask task(gradient(20, 20), everyStep());
    task.future().cancel();
    // makeTransformedImage returns its picture directly, so the null picture is what tells the
    // caller that the work was given up.
    EXPECT_TRUE(task.makeTransformedImage().isNull());
}
