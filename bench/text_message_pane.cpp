// The message pane over a room of 100,000 messages in a real engine over SQLite (plain and
// Markdown texts over 365 days) against a QListView over a QStringListModel of the same
// texts with word wrap, both offscreen at the same size, in the same run: the time to the
// first frame that shows the newest message, and scrolling up from the bottom by wheel
// notches through the same newest messages with every frame painted (mean and worst frame,
// notches per 1,000 messages, live widgets, memory). Both start from a painted first frame.
//
// OMBRIX_BENCH_PANE_MESSAGES sets how many of the newest messages a scroll passes (4,000
// unless set; 0: the whole room, to the top).
#include "RatioReporter.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessagePane.h"
#include "TextMessageProperties.h"
#include "TextMessageSet.h"
#include "TextMessageWidget.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "impl/TextMessagePaneImpl.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"
#include "misc/HostPort.h"
#include "widgets/pile/PileWidgetItem.h"

#include "testkit/TempHome.h"
#include "testkit/ViewClientProfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QSettings>
#include <QStringListModel>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

constexpr int LargeRoom = 100000;
constexpr int SmallRoom = 1000;
constexpr qint64 LargeRoomId = 10;
constexpr qint64 SmallRoomId = 11;
const QSize ViewSize(600, 700);
// 1 Jan 2023 00:00 UTC; a year of messages.
constexpr qint64 YearStart = 1672531200000;
// The LL suffix makes the whole product 64-bit: a year is 31,536,000,000 ms, which does not fit
// into a 32-bit int.
constexpr qint64 Year = 365LL * 24 * 3600 * 1000;

QString plainText(int i)
{
    return QStringLiteral("Message %1: a few words of plain text about the work of the day, "
                          "long enough to wrap now and then in a narrow window.")
        .arg(i);
}

QString markdownText(int i)
{
    return QStringLiteral("**Message %1** with *emphasis*, `code` and a list:\n\n- first point\n- second point").arg(i);
}

// Rows 0, 3, 6 and so on are Markdown. fill() and the list view's texts both decide by this
// function, so row i has the same text on both sides.
bool isMarkdown(int i)
{
    return i % 3 == 0;
}

struct World
{
    testkit::TempHome home;
    std::unique_ptr<Config> config;
    std::unique_ptr<testkit::ViewClientProfile> profile;
    QStringList largeTexts;

    // Needs a QApplication, which world() creates first. The users come before fill(), since the
    // room relations there refer to ids 1 and 2.
    World()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client Bench"));
        config = std::make_unique<Config>(nullptr);
        profile = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                               QStringLiteral("ann"), config.get());
        Engine *engine = profile->engine();
        for (const auto &[id, name] : {std::pair{1, "ann"}, std::pair{2, "bob"}})
            engine->userEngine()->createUser(User(id, QString::fromLatin1(name), QStringLiteral("hash"),
                                                  UserStatus::Active, false, UserProperties(), 1000, 1000));
        // The large room gets the message ids 1 to 100,000 and the small one those from 100,001
        // on. topRow() relies on the large room starting at 1.
        fill(LargeRoomId, LargeRoom, 1);
        fill(SmallRoomId, SmallRoom, LargeRoom + 1);
        // The list view's texts are made here once, so that its benchmarks do not measure string
        // building.
        for (int i = 0; i < LargeRoom; ++i)
            largeTexts << (isMarkdown(i) ? markdownText(i) : plainText(i));
        // Waits for the client to know its own user id, running the event loop for up to 10 ms at
        // a time. There is no time limit.
        while (profile->model()->myUserId() != 1)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Creates a room with both users as members and stores count messages with consecutive ids
    // from firstId, oldest first, spread evenly over the year.
    void fill(qint64 roomId, int count, qint64 firstId)
    {
        Engine *engine = profile->engine();
        engine->roomEngine()->createRoom(
            Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId), RoomProperties(), 1000, 1000),
            UserToRoomRelationSet({UserToRoomRelation(1, roomId, UserToRoomRelationProperties()),
                                   UserToRoomRelation(2, roomId, UserToRoomRelationProperties())}));
        constexpr int Batch = 5000;
        // Stores 5,000 messages per call: 20 calls for the large room, one for the small, where
        // std::min ends the batch at 1,000.
        for (int from = 0; from < count; from += Batch) {
            QList<TextMessage> messages;
            for (int i = from; i < std::min(count, from + Batch); ++i) {
                // The division comes first and gives the distance between two messages: 315,360 ms
                // in the large room, 31,536,000 ms in the small one.
                const qint64 created = YearStart + Year / count * i;
                TextMessageProperties properties;
                // Both users have read each message at the time it was created, so no message is
                // left without a read time for either of them.
                properties.textMessageReadTimestampsRef().insert(1, created);
                properties.textMessageReadTimestampsRef().insert(2, created);
                properties.setLastEditedUtcMillis(created);
                // The author alternates between the users 1 and 2 from one message to the next.
                messages << TextMessage(firstId + i, 1 + i % 2, roomId, 0, TextMessageType::Regular,
                                        isMarkdown(i) ? TextMarkupType::TextMarkdown : TextMarkupType::TextPlain,
                                        isMarkdown(i) ? markdownText(i) : plainText(i), properties, created, created);
            }
            engine->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(messages));
        }
    }
};

World &world()
{
    static World *w = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The message times are laid out in UTC. With the time zone fixed before the QApplication
        // exists, day boundaries fall between the same messages on every machine.
        qputenv("TZ", "UTC");
        static int argc = 1;
        static char name[] = "bench_text_message_pane";
        static char *argv[] = {name, nullptr};
        // Created before World, whose constructor already runs the event loop. Neither object is
        // deleted, so panes may use the profile at any time.
        new QApplication(argc, argv);
        return new World;
    }();
    return *w;
}

void settle();
void paintFrame(QWidget *viewport, QImage *frame);

// Fonts, styles and caches loaded once before anything is measured.
void warmUp()
{
    // The static's initializer runs on the first call and not again. The pane it opens is gone
    // when the lambda returns, so just what was loaded on the way remains.
    static bool done = [] {
        std::unique_ptr<text_message_pane::TextMessagePane> pane(
            text_message_pane::TextMessagePane::createImpl(SmallRoomId, -1, world().profile->viewContext(), nullptr));
        pane->resize(ViewSize);
        pane->show();
        settle();
        QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
        paintFrame(pane.get(), &frame);
        return true;
    }();
    (void)done;
}

// The row (0 is the oldest message) above which a scroll stops; 0 scrolls to the top.
int lastRowToPass()
{
    bool isSet = false;
    // isSet turns false when the variable is missing or is not a number; both cases use 4,000.
    const int messages = qEnvironmentVariableIntValue("OMBRIX_BENCH_PANE_MESSAGES", &isSet);
    const int passed = isSet ? messages : 4000;
    // By default the scroll stops at row 100,000 - 4,000 = 96,000. Zero, a negative number or one
    // not below the size of the room gives 0, the top.
    return passed > 0 && passed < LargeRoom ? LargeRoom - passed : 0;
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the number of resident pages, taken as 4,096 bytes each: 51,200
    // pages give 200. A file that cannot be opened or has too few fields gives 0.
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 / (1024 * 1024) : 0;
}

// Delivers posted events and nothing else: timers and window system events wait for
// processEvents(). The repeated passes give work that handlers post in turn another chance to run
// before the frame is painted.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

// Paints the viewport and its children into the image at once, without going through a screen
// update. Both sides use it, so a frame means the same for each.
void paintFrame(QWidget *viewport, QImage *frame)
{
    viewport->render(frame, QPoint(), QRegion(), QWidget::DrawChildren);
}

void wheelUp(QWidget *viewport)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // An angle delta of 120 is one notch of a usual wheel, and positive means up. The pixel delta
    // is left empty, so the receiver has to go by the angle.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
}

// Returns a pane that is laid out but not yet painted; callers paint the first frame themselves
// and so decide whether it is timed.
std::unique_ptr<text_message_pane::TextMessagePane> openPane(qint64 roomId)
{
    std::unique_ptr<text_message_pane::TextMessagePane> pane(
        text_message_pane::TextMessagePane::createImpl(roomId, -1, world().profile->viewContext(), nullptr));
    pane->resize(ViewSize);
    pane->show();
    settle();
    return pane;
}

text_message_pane_impl::TextMessageStackView *stackOf(text_message_pane::TextMessagePane *pane)
{
    // The cast relies on createImpl() returning a TextMessagePaneImpl.
    return static_cast<text_message_pane_impl::TextMessagePaneImpl *>(pane)->stackView();
}

int liveWidgets(text_message_pane::TextMessagePane *pane)
{
    // Only direct children of the viewport count, so a message widget nested deeper would not be
    // included.
    return stackOf(pane)->viewport()->findChildren<TextMessageWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
}

void BM_Open_Pane(benchmark::State &state)
{
    // Loads fonts and caches with the small room first. Otherwise the first measured opening would
    // carry that cost.
    warmUp();
    // The benchmark's argument is a room size, which is mapped to the id here; a size other than
    // the large one means the small room.
    const qint64 roomId = state.range(0) == LargeRoom ? LargeRoomId : SmallRoomId;
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    bool newestShown = false;
    for (auto _ : state) {
        auto pane = openPane(roomId);
        auto *view = stackOf(pane.get());
        paintFrame(view->viewport(), &frame);
        // The check and the destruction of the pane are not timed, just opening and painting it.
        state.PauseTiming();
        PileWidgetItem *last = view->itemAt(view->itemCount() - 1);
        // The newest message counts as shown when its item lies in the viewport and has a live
        // widget. The counter reports the last iteration.
        newestShown = last->isInViewport() && last->widget();
        pane.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["newest_shown"] = newestShown;
}
BENCHMARK(BM_Open_Pane)->Arg(SmallRoom)->Arg(LargeRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Open_ListView(benchmark::State &state)
{
    world();
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The model is declared before the view, so it is destroyed after it; the view does not
        // own its model.
        QStringListModel model(world().largeTexts);
        QListView view;
        view.setWordWrap(true);
        // Scrolling by pixels lets a wheel notch move part of a row, which is closer to how the
        // pane scrolls than jumping by whole rows.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setModel(&model);
        view.resize(ViewSize);
        view.show();
        view.scrollToBottom();
        QCoreApplication::processEvents();
        paintFrame(view.viewport(), &frame);
    }
}
BENCHMARK(BM_Open_ListView)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frame times in milliseconds, reported as counters, with the messages scrolled past.
struct FrameClock
{
    QElapsedTimer timer;
    double total = 0;
    double worst = 0;
    int frames = 0;
    int over16 = 0;
    // Zero-based index of the slowest frame, or -1 as long as none was measured.
    int worstFrame = -1;

    void start() { timer.start(); }
    void stop()
    {
        const double ms = timer.nsecsElapsed() / 1e6;
        total += ms;
        if (ms > worst) {
            worst = ms;
            // frames is raised at the end of stop(), so at this point it is still the index of the
            // current frame.
            worstFrame = frames;
        }
        if (ms > 16)
            ++over16;
        ++frames;
    }
    void report(benchmark::State &state, int messagesPassed) const
    {
        state.counters["frames"] = frames;
        state.counters["messages_passed"] = messagesPassed;
        // One frame is one wheel notch: 8,000 frames for 4,000 messages give 2,000. The checks for
        // zero here and below cover a scroll that ended before its first frame.
        state.counters["notches_per_1000_messages"] = messagesPassed > 0 ? 1000.0 * frames / messagesPassed : 0;
        state.counters["mean_frame_ms"] = frames ? total / frames : 0;
        state.counters["worst_frame_ms"] = worst;
        state.counters["worst_frame_at"] = worstFrame;
        state.counters["frames_over_16ms"] = over16;
    }
};

// The row of the message at the top of the pane: messages of the large room have the ids
// 1 to 100,000 from the oldest on.
int topRow(text_message_pane_impl::TextMessageStackView *view)
{
    // If no visible item is reported and the id stays -1, the result is -2. That is below any stop
    // row, so the scroll loop ends. The conversion holds for the large room alone.
    qint64 textMessageId = -1;
    int offset = 0;
    view->findFirstVisibleTextMessageItem(&textMessageId, &offset);
    return int(textMessageId - 1);
}

void BM_Scroll_Pane(benchmark::State &state)
{
    world();
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    FrameClock clock;
    int maxWidgets = 0;
    int passed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pane = openPane(LargeRoomId);
        auto *view = stackOf(pane.get());
        // The first frame is painted before the clock runs, so its cost does not land on the first
        // notch.
        paintFrame(view->viewport(), &frame);
        const int startRow = topRow(view);
        state.ResumeTiming();
        clock = FrameClock();
        maxWidgets = 0;
        // Ends at the top or once the first visible row has reached the stop row. This test and
        // the widget count below lie outside the frame clock, so they do not distort the frame
        // times.
        while (view->verticalOffset() > 0 && topRow(view) > lastRowToPass()) {
            clock.start();
            wheelUp(view->viewport());
            settle();
            paintFrame(view->viewport(), &frame);
            clock.stop();
            maxWidgets = std::max(maxWidgets, liveWidgets(pane.get()));
        }
        passed = startRow - topRow(view);
        // Widgets and memory are read while the pane is still open, since it is destroyed right
        // after.
        state.counters["widgets_at_end"] = liveWidgets(pane.get());
        state.counters["rss_mb"] = residentMegabytes();
        state.PauseTiming();
        pane.reset();
        settle();
        state.ResumeTiming();
    }
    clock.report(state, passed);
    state.counters["max_widgets"] = maxWidgets;
}
BENCHMARK(BM_Scroll_Pane)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Scroll_ListView(benchmark::State &state)
{
    world();
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    FrameClock clock;
    int passed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QStringListModel model(world().largeTexts);
        QListView view;
        view.setWordWrap(true);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setModel(&model);
        view.resize(ViewSize);
        view.show();
        view.scrollToBottom();
        QCoreApplication::processEvents();
        paintFrame(view.viewport(), &frame);
        // The row under the top left corner of the viewport, or -1 if there is none, which also
        // ends the loop below.
        const auto topRow = [&view] { return view.indexAt(QPoint(1, 1)).row(); };
        const int startRow = topRow();
        state.ResumeTiming();
        QScrollBar *bar = view.verticalScrollBar();
        clock = FrameClock();
        // The same two stop conditions as for the pane, so both sides pass the same newest
        // messages even if they need a different number of notches.
        while (bar->value() > 0 && topRow() > lastRowToPass()) {
            clock.start();
            wheelUp(view.viewport());
            QCoreApplication::processEvents();
            paintFrame(view.viewport(), &frame);
            clock.stop();
        }
        passed = startRow - topRow();
        state.counters["rss_mb"] = residentMegabytes();
    }
    clock.report(state, passed);
}
BENCHMARK(BM_Scroll_ListView)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The names consist of the function, its argument if it has one, and the iteration count, and must
// match the registrations above. The second pair compares the pane with itself, to show how
// opening depends on the size of the room.
int main(int argc, char **argv)
{
    RatioReporter reporter({{"open 100000 / QListView", "BM_Open_Pane/100000/iterations:3",
                             "BM_Open_ListView/iterations:3"},
                            {"open 100000 / open 1000", "BM_Open_Pane/100000/iterations:3",
                             "BM_Open_Pane/1000/iterations:3"},
                            {"scroll / QListView (the same newest messages)", "BM_Scroll_Pane/iterations:1",
                             "BM_Scroll_ListView/iterations:1"}});
    return reporter.run(argc, argv);
}
