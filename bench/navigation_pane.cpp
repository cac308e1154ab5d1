// A room list of 2,000 rooms shown, then refreshed after 1,000 messages arrived across
// them in one turn, against a QListView over a QStandardItemModel of the same names shown
// and re-sorted by the same activity times, in the same run. Reports both ratios and the
// room list's live item widget count (counter live_widgets).
#include "RatioReporter.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageSet.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelationSet.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "impl/NavigationPaneConfig.h"
#include "impl/RoomItemWidget.h"
#include "impl/item_list_widget/RoomsPileWidget.h"

#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/TempHome.h"
#include "testkit/ViewClientProfile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStandardItemModel>

#include <memory>

using navigation_pane_impl::RoomsPileWidget;

namespace {

constexpr int RoomCount = 2000;
// Half the room count, so that a burst stepping by two rooms reaches each room at most once.
constexpr int MessageCount = 1000;
// This must be the id that alice's login yields, because the fixture waits for the model to report
// it.
constexpr qint64 AliceId = 101;
constexpr qint64 BobId = 102;

struct Fixture
{
    testkit::TempHome home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Config> config;
    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    // Both counters live in the fixture because the library may call a benchmark function several
    // times: message ids must not repeat, and times must keep rising. The clock starts far above
    // the rooms' own times, which end at 3,000, so any message is newer than any room.
    qint64 nextMessageId = 1'000'000;
    qint64 now = 10'000'000;
};

// Built once, on the first call, and never deleted. The application object is made here too, so
// each benchmark must call this before it creates a widget.
Fixture &fixture()
{
    static Fixture *f = [] {
        auto *result = new Fixture;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for its whole life, so neither may
        // be a plain local of this lambda.
        static int argc = 1;
        static char name[] = "bench_navigation_pane";
        static char *argv[] = {name, nullptr};
        result->app = std::make_unique<QApplication>(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        result->config = std::make_unique<Config>(nullptr);
        ApplicationConfig::global()->registerProfileConfigSection(navigation_pane_impl::NavigationPaneConfig());
        result->server = std::make_unique<testkit::ServerFixture>();
        result->alice = std::make_unique<testkit::ViewClientProfile>(*result->server, QStringLiteral("alice"),
                                                                     result->config.get());
        Engine *engine = result->alice->engine();
        for (const auto &[id, userName] : {std::pair{AliceId, "alice"}, std::pair{BobId, "bob"}})
            engine->userEngine()->createUser(User(id, QString::fromLatin1(userName), QStringLiteral("hash"),
                                                  UserStatus::Active, false, UserProperties(), 1000, 1000));
        // Rooms are added only once the model knows its own user, since their relations name alice
        // by id.
        testkit::waitUntil([&] { return result->alice->model()->myUserId() == AliceId; });
        for (int i = 1; i <= RoomCount; ++i)
            engine->roomEngine()->createRoom(
                Room(i, RoomType::Public, QStringLiteral("Room %1").arg(i), RoomProperties(), 1000 + i, 1000 + i),
                UserToRoomRelationSet({UserToRoomRelation(AliceId, i, {}), UserToRoomRelation(BobId, i, {})}));
        // Work queued by creating the rooms gets time to finish here, so that it does not fall
        // into the first measurement.
        testkit::processEventsFor(200);
        return result;
    }();
    return *f;
}

// One message in each of 1,000 rooms spread over the list, newest last.
QList<TextMessage> messageBurst(Fixture &f, int round)
{
    QList<TextMessage> messages;
    for (int i = 0; i < MessageCount; ++i) {
        // Round 0 gives rooms 1, 3, ... 1999 and round 1 gives 2, 4, ... 2000. In round 2 the last
        // index wraps: (999 * 2 + 2) % 2000 is 0, which is room 1. Successive bursts therefore
        // move the other half of the list.
        const qint64 roomId = 1 + (i * 2 + round) % RoomCount;
        messages << TextMessage(f.nextMessageId++, BobId, roomId, 0, TextMessageType::Regular,
                                TextMarkupType::TextPlain, QStringLiteral("m"), TextMessageProperties(), f.now, f.now);
        ++f.now;
    }
    return messages;
}

// Brings the pending layout and paint work into the caller's timed section. Layout requests are
// delivered first, to all widgets, and then the remaining events are processed. The room list and
// the plain view both pass through here, so they are charged for the same steps.
void settle(QWidget *widget)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(widget->isVisible());
}

void BM_RoomListShown(benchmark::State &state)
{
    Fixture &f = fixture();
    int live = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Building the list is part of the measured time, but its destruction at the end of the
        // iteration is not, as the time has been recorded by then.
        RoomsPileWidget list(f.alice->viewContext(), nullptr);
        list.resize(300, 800);
        list.show();
        settle(&list);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Counted after the time is taken, so the search through the children costs nothing in the
        // result. The counter keeps the value of the last iteration.
        live = int(list.viewport()->findChildren<navigation_pane_impl::RoomItemWidget *>().size());
    }
    state.counters["live_widgets"] = live;
}
BENCHMARK(BM_RoomListShown)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RoomListRefreshedAfterABurst(benchmark::State &state)
{
    Fixture &f = fixture();
    RoomsPileWidget list(f.alice->viewContext(), nullptr);
    list.resize(300, 800);
    list.show();
    settle(&list);
    int round = 0;
    for (auto _ : state) {
        // Storing the burst happens before the timer starts, so only the list's own refresh,
        // layout and events are measured.
        f.alice->engine()->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(messageBurst(f, round++)));
        QElapsedTimer timer;
        timer.start();
        list.refreshItems();
        list.relayoutItems();
        settle(&list);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["live_widgets"] =
        double(list.viewport()->findChildren<navigation_pane_impl::RoomItemWidget *>().size());
}
BENCHMARK(BM_RoomListRefreshedAfterABurst)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same names in a plain list, sorted by activity time.
std::unique_ptr<QStandardItemModel> baselineModel()
{
    auto model = std::make_unique<QStandardItemModel>();
    for (int i = 1; i <= RoomCount; ++i) {
        auto *item = new QStandardItem(QStringLiteral("Room %1").arg(i));
        item->setData(1000 + i, Qt::UserRole);
        model->appendRow(item);
    }
    // Without this role the sort would compare the names as text. With it, descending order puts
    // Room 2000, whose time is 3,000, on top.
    model->setSortRole(Qt::UserRole);
    model->sort(0, Qt::DescendingOrder);
    return model;
}

void BM_ListViewShownBaseline(benchmark::State &state)
{
    // Called only for its side effect: the application must exist before the view is made.
    fixture();
    const std::unique_ptr<QStandardItemModel> model = baselineModel();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QListView view;
        view.setModel(model.get());
        // The same size as the room list, so both have an equal area to fill.
        view.resize(300, 800);
        view.show();
        settle(&view);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_ListViewShownBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ListViewResortedBaseline(benchmark::State &state)
{
    fixture();
    const std::unique_ptr<QStandardItemModel> model = baselineModel();
    // Declared after the model, so it is destroyed first and never shows a model that is gone.
    QListView view;
    view.setModel(model.get());
    view.resize(300, 800);
    view.show();
    settle(&view);
    qint64 now = 10'000'000;
    int round = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        // The timed part holds the name lookups and the new times as well as the sort and the
        // events that follow.
        timer.start();
        // The same rooms as the burst gets, found by name.
        for (int i = 0; i < MessageCount; ++i) {
            const int roomId = 1 + (i * 2 + round) % RoomCount;
            // An exact match is needed because "Room 1" is also the start of "Room 10". The names
            // are unique, so the first item found is the only one.
            const QList<QStandardItem *> found =
                model->findItems(QStringLiteral("Room %1").arg(roomId), Qt::MatchExactly);
            if (!found.isEmpty())
                found.first()->setData(now++, Qt::UserRole);
        }
        // Changing an item's time does not move its row, so the order is renewed by one sort after
        // all 1,000 changes.
        model->sort(0, Qt::DescendingOrder);
        settle(&view);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        ++round;
    }
}
BENCHMARK(BM_ListViewResortedBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Each entry holds a label, the measured benchmark and its baseline. The names must equal the
    // reported ones, which are the function's name plus the "/manual_time" that UseManualTime
    // adds, so renaming a function or changing its timing mode means changing the entry too.
    RatioReporter reporter({{"room list shown / QListView shown", "BM_RoomListShown/manual_time",
                             "BM_ListViewShownBaseline/manual_time"},
                            {"room list refreshed after 1000 messages / QListView re-sorted",
                             "BM_RoomListRefreshedAfterABurst/manual_time", "BM_ListViewResortedBaseline/manual_time"}});
    return reporter.run(argc, argv);
}
