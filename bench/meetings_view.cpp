// 10,000 meetings over two years in 40 rooms: the meetings window opened, and its period
// stepped week by week across the two years, against a baseline that files the same items
// under their local dates in a QMultiMap and sorts each date's list, in the same run.
// Reports milliseconds per step (counter ms_per_step), the live meeting widget count
// (counter live_widgets) and the ratios, the last one of a single weekly step, repeated
// across the two years, to the filing of all items.
#include "RatioReporter.h"

#include "DateTimeDuration.h"
#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "TextMessageSet.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelationSet.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "impl/MeetingWidget.h"
#include "impl/MeetingsToolBar.h"
#include "impl/MeetingsViewConfig.h"
#include "impl/MeetingsViewImpl.h"
#include "impl/MeetingsViewModel.h"
#include "impl/MeetingsViewModelItem.h"
#include "mstyle/MStyle.h"
#include "typography/Typography.h"

#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/TempHome.h"
#include "testkit/ViewClientProfile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMultiMap>
#include <QRandomGenerator>
#include <QStyleFactory>

#include <algorithm>
#include <ctime>
#include <memory>

using namespace meetings_view_impl;

namespace {

constexpr int MeetingCount = 10'000;
constexpr int RoomCount = 40;
constexpr qint64 AliceId = 101;
const QDate FirstDay(2025, 1, 6);
const QDate LastDay(2026, 12, 28);

struct Fixture
{
    testkit::TempHome home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Config> config;
    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    QList<TextMessage> meetings;
};

Fixture &fixture()
{
    static Fixture *f = [] {
        // A zone with daylight saving time, named: without TZ every local conversion of
        // the C library looks at /etc/localtime again.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        auto *result = new Fixture;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_meetings_view";
        static char *argv[] = {name, nullptr};
        result->app = std::make_unique<QApplication>(argc, argv);
        // The client's own style and font, as its application object installs them: the
        // platform style would draw the overlay scroll bars as plain ones.
        QApplication::setStyle(MStyle::createInstance(QStyleFactory::create(QApplication::style()->name())));
        QApplication::setFont(Typography::global()->basicApplicationFont());
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        result->config = std::make_unique<Config>(nullptr);
        ApplicationConfig::global()->registerProfileConfigSection(MeetingsViewConfig());
        result->server = std::make_unique<testkit::ServerFixture>();
        result->alice = std::make_unique<testkit::ViewClientProfile>(*result->server, QStringLiteral("alice"),
                                                                     result->config.get());
        Engine *engine = result->alice->engine();
        engine->userEngine()->createUser(User(AliceId, QStringLiteral("alice"), QStringLiteral("hash"),
                                              UserStatus::Active, false, UserProperties(), 1000, 1000));
        testkit::waitUntil([&] { return result->alice->model()->myUserId() == AliceId; });
        for (int i = 1; i <= RoomCount; ++i)
            engine->roomEngine()->createRoom(
                Room(i, RoomType::Public, QStringLiteral("Room %1").arg(i), RoomProperties(), 1000 + i, 1000 + i),
                UserToRoomRelationSet({UserToRoomRelation(AliceId, i, {})}));
        // Working hours on random days of the two years, from 15 minutes to 3 hours.
        QRandomGenerator random(77);
        const qint64 days = FirstDay.daysTo(LastDay);
        for (int i = 0; i < MeetingCount; ++i) {
            const QDateTime start(FirstDay.addDays(random.bounded(days)),
                                  QTime(random.bounded(7, 20), 15 * random.bounded(4)));
            TextMessageProperties properties;
            properties.setDateTimeDuration(
                DateTimeDuration(start.toMSecsSinceEpoch(), 15 * 60'000 * random.bounded(1, 13)));
            result->meetings << TextMessage(100'000 + i, AliceId, 1 + i % RoomCount, 0, TextMessageType::Meeting,
                                            TextMarkupType::TextPlain, QStringLiteral("Meeting %1").arg(i),
                                            properties, 2000 + i, 2000 + i);
        }
        for (qsizetype from = 0; from < result->meetings.size(); from += 1000)
            engine->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(result->meetings.mid(from, 1000)));
        testkit::processEventsFor(200);
        return result;
    }();
    return *f;
}

void settle(QWidget *widget)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    benchmark::DoNotOptimize(widget->isVisible());
}

// Shows the view at the size of a main window's centre and lets it lay out and paint.
void showAndSettle(QWidget *view)
{
    view->resize(1200, 800);
    view->show();
    settle(view);
}

int liveMeetingWidgets(QWidget *view)
{
    return int(view->findChildren<MeetingWidget *>().size());
}

void BM_MeetingsViewOpened(benchmark::State &state)
{
    Fixture &f = fixture();
    int live = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        MeetingsViewImpl view(f.alice->viewContext(), nullptr);
        showAndSettle(&view);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        live = liveMeetingWidgets(&view);
    }
    state.counters["live_widgets"] = live;
}
BENCHMARK(BM_MeetingsViewOpened)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MeetingsViewSteppedWeekly(benchmark::State &state)
{
    Fixture &f = fixture();
    MeetingsViewImpl view(f.alice->viewContext(), nullptr);
    showAndSettle(&view);
    MeetingsViewModel *model = view.model();
    const qint64 days = model->daysCount();
    int steps = 0;
    int live = 0;
    double totalMs = 0;
    int passes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        steps = 0;
        for (QDate start = FirstDay; start <= LastDay; start = start.addDays(7), ++steps) {
            model->setPeriod(start, start.addDays(days - 1));
            settle(&view);
            live = std::max(live, liveMeetingWidgets(&view));
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        totalMs += timer.nsecsElapsed() / 1e6;
        ++passes;
    }
    state.counters["steps"] = steps;
    state.counters["days_shown"] = double(days);
    state.counters["live_widgets"] = live;
    state.counters["ms_per_step"] = passes > 0 && steps > 0 ? totalMs / passes / steps : 0.0;
}
BENCHMARK(BM_MeetingsViewSteppedWeekly)->UseManualTime()->Unit(benchmark::kMillisecond);

// One weekly step per iteration, the period walking on across the two years and starting
// over: what the user waits for at each click of the next-week button.
void BM_MeetingsViewOneWeeklyStep(benchmark::State &state)
{
    Fixture &f = fixture();
    MeetingsViewImpl view(f.alice->viewContext(), nullptr);
    showAndSettle(&view);
    MeetingsViewModel *model = view.model();
    const qint64 days = model->daysCount();
    QDate start = FirstDay;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        model->setPeriod(start, start.addDays(days - 1));
        settle(&view);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        start = start.addDays(7);
        if (start > LastDay)
            start = FirstDay;
    }
}
BENCHMARK(BM_MeetingsViewOneWeeklyStep)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same items filed under every local date they touch and each date's list sorted.
void BM_MultiMapFilingBaseline(benchmark::State &state)
{
    Fixture &f = fixture();
    QList<MeetingsViewModelItem> items;
    for (const TextMessage &m : f.meetings)
        items << MeetingsViewModelItem(m);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QMultiMap<QDate, MeetingsViewModelItem> byDate;
        for (const MeetingsViewModelItem &item : items) {
            const auto [first, last] = item.affectedDatesRange();
            for (QDate d = first; d <= last; d = d.addDays(1))
                byDate.insert(d, item);
        }
        qsizetype sorted = 0;
        for (const QDate &date : byDate.uniqueKeys()) {
            QList<MeetingsViewModelItem> list = byDate.values(date);
            std::sort(list.begin(), list.end(), &MeetingsViewModelItem::sortsBefore);
            sorted += list.size();
        }
        benchmark::DoNotOptimize(sorted);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_MultiMapFilingBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter({
        {"opened / multimap filing", "BM_MeetingsViewOpened/manual_time", "BM_MultiMapFilingBaseline/manual_time"},
        {"stepped weekly over two years / multimap filing", "BM_MeetingsViewSteppedWeekly/manual_time",
         "BM_MultiMapFilingBaseline/manual_time"},
        {"one weekly step / multimap filing", "BM_MeetingsViewOneWeeklyStep/manual_time",
         "BM_MultiMapFilingBaseline/manual_time"},
    });
    return reporter.run(argc, argv);
}
