// The item pile against a QListView over a QStandardItemModel with the same rows, in the
// same run: scrolling 100,000 rows of varying height from top to bottom a page per frame
// (each frame painted), and inserting 10,000 rows above the visible ones.
#include "widgets/label/MLabel.h"
#include "widgets/pile/PileWidget.h"
#include "widgets/pile/PileWidgetItem.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>
#include <memory>

namespace {

// Builds the same rows for two widgets, with rowText and rowHeight as the shared source of
// content, and times both while they render into an image of one size. ListFixture and makePile do
// the costly filling before the timed loop. The pile holds RowItem objects that get a RowLabel
// only on entering the viewport, and liveRows counts those labels. After each step down, the pile
// runs settle and the list runs the event loop before paintFrame draws.
constexpr int RowCount = 100000;
constexpr int InsertCount = 10000;
const QSize ViewSize(400, 600);

void ensureApplication()
{
    static bool done = [] {
        // The platform plugin is picked while QApplication is constructed, so the variable has to
        // be set before that. A value already in the environment wins.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so they are static and outlive this
        // lambda.
        static int argc = 1;
        static char name[] = "bench_item_pile";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        return true;
    }();
    (void)done;
}

// Heights cycle through 20, 28, 36, 44 and 52 pixels, 36 on average, so 100,000 rows add up to
// 3,600,000 pixels.
int rowHeight(int i)
{
    return 20 + (i % 5) * 8;
}

QString rowText(int i)
{
    return QStringLiteral("Row %1 with some text").arg(i);
}

// Changed only by RowLabel's constructor and destructor, so it is the number of labels alive at
// this moment, whichever pile they belong to.
int liveRows = 0;

class RowLabel : public MLabel
{
public:
    RowLabel(const QString &text, int height, QWidget *parent)
        : MLabel(text, parent)
    {
        setFixedHeight(height);
        ++liveRows;
    }
    ~RowLabel() override { --liveRows; }
};

class RowItem : public PileWidgetItem
{
public:
    RowItem(PileWidget *pile, int index)
        : PileWidgetItem(pile)
        , m_index(index)
    {
    }
    // Keeps a label that is already there, so entering the viewport again does not build a second
    // one. Text and height come from the index alone, which lets a row be rebuilt identically.
    void onViewportEnter() override
    {
        if (!widget())
            setWidget(new RowLabel(rowText(m_index), rowHeight(m_index), pileWidget()->viewport()));
    }

private:
    int m_index;
};

// Delivers only the viewport's pending layout requests and leaves other events queued. The number
// of passes is fixed, so a layout that keeps asking for another cannot hang the benchmark.
void settle(PileWidget *pile)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(pile->viewport(), QEvent::LayoutRequest);
}

std::unique_ptr<PileWidget> makePile(int rows)
{
    auto pile = std::make_unique<PileWidget>();
    pile->resize(ViewSize);
    pile->show();
    QList<PileWidgetItem *> items;
    items.reserve(rows);
    for (int i = 0; i < rows; ++i)
        items << new RowItem(pile.get(), i);
    pile->appendItems(items);
    settle(pile.get());
    return pile;
}

// The caller owns the returned items until it puts them into a model, which then takes them over.
QList<QStandardItem *> makeRows(int from, int count)
{
    QList<QStandardItem *> rows;
    rows.reserve(count);
    for (int i = from; i < from + count; ++i) {
        auto *item = new QStandardItem(rowText(i));
        item->setSizeHint(QSize(ViewSize.width(), rowHeight(i)));
        rows << item;
    }
    return rows;
}

struct ListFixture
{
    // Declared before the view, so the view is destroyed first and never outlives its model.
    QStandardItemModel model;
    QListView view;

    explicit ListFixture(int rows)
    {
        for (QStandardItem *item : makeRows(0, rows))
            model.appendRow(item);
        view.setModel(&model);
        // Makes the scroll bar count pixels instead of rows, so that a page step is a viewport
        // height, as in the pile's loop.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setUniformItemSizes(false);
        view.resize(ViewSize);
        view.show();
        QCoreApplication::processEvents();
    }
};

// DrawChildren is needed for the pile, whose labels are child widgets of the viewport; the list
// paints its rows on the viewport itself.
void paintFrame(QWidget *viewport, QImage *frame)
{
    viewport->render(frame, QPoint(), QRegion(), QWidget::DrawChildren);
}

void BM_Scroll_ListView(benchmark::State &state)
{
    ensureApplication();
    ListFixture list(RowCount);
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = list.view.verticalScrollBar();
    int frames = 0;
    for (auto _ : state) {
        bar->setValue(0);
        frames = 0;
        while (true) {
            paintFrame(list.view.viewport(), &frame);
            ++frames;
            // Tested after painting, so the last page is drawn too. The bar clamps its value: with
            // a maximum of 1500 and a page of 600, frames are painted at 0, 600, 1200 and 1500.
            if (bar->value() >= bar->maximum())
                break;
            bar->setValue(bar->value() + bar->pageStep());
            QCoreApplication::processEvents();
        }
    }
    state.counters["frames"] = frames;
    // Inverted rate, hence seconds per frame: 6,000 frames in each of 2 iterations taking 12 s
    // together give 0.001.
    state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Scroll_ListView)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Scroll_Pile(benchmark::State &state)
{
    ensureApplication();
    auto pile = makePile(RowCount);
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    int frames = 0;
    int maxWidgets = 0;
    for (auto _ : state) {
        pile->setVerticalOffset(0);
        settle(pile.get());
        frames = 0;
        while (true) {
            paintFrame(pile->viewport(), &frame);
            ++frames;
            // Sampled once per painted frame, so this is the peak seen at frames, not between
            // them.
            maxWidgets = std::max(maxWidgets, liveRows);
            if (pile->verticalOffset() >= pile->maxVerticalOffset())
                break;
            pile->scrollContentsBy(pile->viewport()->height());
            settle(pile.get());
            QCoreApplication::processEvents();
        }
    }
    state.counters["frames"] = frames;
    state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate
                                                                 | benchmark::Counter::kInvert);
    state.counters["max_widgets"] = maxWidgets;
}
BENCHMARK(BM_Scroll_Pile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_InsertAbove_ListView(benchmark::State &state)
{
    ensureApplication();
    ListFixture list(RowCount);
    list.view.verticalScrollBar()->setValue(list.view.verticalScrollBar()->maximum() / 2);
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    // Numbers the next new row. Earlier batches stay in the model, so the three iterations start
    // with 100,000, 110,000 and 120,000 rows.
    int inserted = RowCount;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<QStandardItem *> rows = makeRows(inserted, InsertCount);
        state.ResumeTiming();
        list.model.insertRows(0, 0);
        // Inserting row i at position i keeps the batch in order at the top. The model announces
        // each row separately, whereas the pile receives its batch in one call.
        for (int i = 0; i < rows.size(); ++i)
            list.model.insertRow(i, rows.at(i));
        QCoreApplication::processEvents();
        paintFrame(list.view.viewport(), &frame);
        inserted += InsertCount;
    }
}
BENCHMARK(BM_InsertAbove_ListView)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsertAbove_Pile(benchmark::State &state)
{
    ensureApplication();
    auto pile = makePile(RowCount);
    pile->setVerticalOffset(pile->maxVerticalOffset() / 2);
    settle(pile.get());
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    int inserted = RowCount;
    for (auto _ : state) {
        // Creating the items is left out of the time. They have no labels yet, so any label needed
        // is made in the timed part.
        state.PauseTiming();
        QList<PileWidgetItem *> items;
        items.reserve(InsertCount);
        for (int i = 0; i < InsertCount; ++i)
            items << new RowItem(pile.get(), inserted + i);
        state.ResumeTiming();
        pile->insertItems(0, items);
        settle(pile.get());
        paintFrame(pile->viewport(), &frame);
        inserted += InsertCount;
    }
    state.counters["widgets"] = liveRows;
}
BENCHMARK(BM_InsertAbove_Pile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
