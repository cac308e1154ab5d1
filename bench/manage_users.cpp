// 10,000 users in the local data: the manage users window opened until its first rows
// show, and a two-letter search typed until the grid shows the result, each against a
// QListView over a QStandardItemModel of the same names behind a QSortFilterProxyModel,
// in the same run. Reports both ratios and the live tile count (counter live_tiles).
#include "RatioReporter.h"

#include "Engine.h"
#include "User.h"
#include "UserEngine.h"
#include "application_config/Config.h"
#include "impl/manage_users/AsyncUserSorter.h"
#include "impl/manage_users/ManageUsersToolBar.h"
#include "impl/manage_users/ManageUsersWidget.h"
#include "impl/manage_users/UserTableItemWidget.h"
#include "impl/manage_users/UserTableWidget.h"
#include "widgets/line_edit/MLineEdit.h"
#include "widgets/pile/PileWidget.h"

#include "testkit/EventLoopWait.h"
#include "testkit/TempHome.h"
#include "testkit/ViewClientProfile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <memory>

using namespace user_actions_impl;

namespace {

// Sets the number of users the fixture creates and the number of ids the search benchmark waits
// for before each search, so both must come from this constant.
constexpr int UserCount = 10'000;
// Matches user00099, user00199 ... and user0099x: many hits, ten shown.
const QString Phrase = QStringLiteral("99");

// Holds what the benchmarks share. The TempHome is built as soon as the struct is, while the three
// pointers stay null until fixture() fills them in order: application, config, profile.
struct Fixture
{
    testkit::TempHome home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Config> config;
    std::unique_ptr<testkit::ViewClientProfile> me;
    QStringList names;
};

// Builds the shared data on the first call and returns the same object afterwards. The pointer is
// static and is not deleted, so the application and the profile last until the process ends.
// Callers ask for it before their timing loop, which keeps the setup out of the results.
Fixture &fixture()
{
    static Fixture *f = [] {
        auto *result = new Fixture;
        // QApplication picks its platform plugin while it is constructed, so the variable has to
        // be set first. A value already in the environment is kept, which allows a run on a real
        // display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv later, so these must outlive the
        // lambda and are therefore static.
        static int argc = 1;
        static char name[] = "bench_manage_users";
        static char *argv[] = {name, nullptr};
        result->app = std::make_unique<QApplication>(argc, argv);
        // Qt builds its default settings and data locations from these two names, so they are set
        // before the config and the profile are made.
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        result->config = std::make_unique<Config>(nullptr);
        result->me = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                                  QStringLiteral("me"), result->config.get());
        UserEngine *users = result->me->engine()->userEngine();
        // Ids start at 1. Every 17th user is suspended (588 of 10,000), and the flag after the
        // status is true for each multiple of 101 (99 users).
        for (int i = 1; i <= UserCount; ++i) {
            // Padding to five digits gives names of equal length, such as user00007 for 7 and
            // user10000 for 10,000, so sorting by text also sorts by number.
            const QString userName = i == 1 ? QStringLiteral("me") : QStringLiteral("user%1").arg(i, 5, 10, QLatin1Char('0'));
            users->createUser(User(i, userName, QStringLiteral("hash"), i % 17 ? UserStatus::Active : UserStatus::Suspended,
                                   i % 101 == 0, UserProperties(), 1000, 1000));
            // Keeps the names in creation order, so the list view baselines show exactly the same
            // set.
            result->names.append(userName);
        }
        // Handles events left over from the setup here, so that they don't fall into the first
        // timed run.
        testkit::processEventsFor(200);
        return result;
    }();
    return *f;
}

// Searches the whole widget tree below the window, hidden tiles included. It counts tiles that
// exist, not tiles that are visible.
int liveTiles(QWidget *window)
{
    return int(window->findChildren<UserTableItemWidget *>().size());
}

// Runs the event loop until the condition holds (or 60 s passed).
void waitUntil(const std::function<bool()> &condition)
{
    // The condition is tested before any event is handled, so one that already holds costs
    // nothing. Running out of time returns just as success does, and such a run then shows up as a
    // time of about 60 s.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 60'000) {
        // Delivers waiting layout requests to all receivers before the general pass, so sizes are
        // settled early. The 5 ms limit below brings control back to the condition often.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void BM_ManageUsersOpened(benchmark::State &state)
{
    // A new window is made in each iteration and destroyed at its end, after the time was taken,
    // so closing it is not part of the result.
    Fixture &f = fixture();
    int live = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        ManageUsersWidget window(f.me->viewContext());
        window.resize(1200, 800);
        window.show();
        waitUntil([&] { return liveTiles(&window) > 0; });
        // The library expects seconds: 25,000,000 ns become 0.025.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        live = liveTiles(&window);
        benchmark::DoNotOptimize(window.table()->rowsOfUserIds().size());
    }
    state.counters["live_tiles"] = live;
}
// UseManualTime makes the library report the values given to SetIterationTime. It also adds
// /manual_time to the benchmark's name, which the pairs in main repeat.
BENCHMARK(BM_ManageUsersOpened)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ManageUsersSearched(benchmark::State &state)
{
    Fixture &f = fixture();
    // One window serves all iterations, so only the search is measured and not the opening.
    ManageUsersWidget window(f.me->viewContext());
    window.resize(1200, 800);
    window.show();
    MLineEdit *search = window.toolBar()->searchField();
    UserTableWidget *table = window.table();
    int live = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search->clear();
        // Waits until the full list is back and more than ten tiles exist. Otherwise the ten tiles
        // of the previous search could satisfy the end condition at once.
        waitUntil([&] { return table->sorter()->userIds().size() == UserCount && liveTiles(&window) > 10; });
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        // Imitates typing: the field first holds "9", and the event pass lets the window react to
        // it before "99" follows.
        search->setText(Phrase.left(1));
        QCoreApplication::processEvents();
        search->setText(Phrase);
        // The phrase check rejects a result that still belongs to "9". The item and tile checks
        // then wait for the grid to catch up with the sorter.
        waitUntil([&] {
            return table->sorter()->searchPhrase() == Phrase && table->sorter()->userIds().size() == 10
                && table->pileWidget()->itemCount() > 0 && liveTiles(&window) == 10;
        });
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        live = liveTiles(&window);
    }
    state.counters["live_tiles"] = live;
}
BENCHMARK(BM_ManageUsersSearched)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ListViewOpenedBaseline(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Filling the model and sorting the proxy count towards the opening time. Model, proxy and
        // view are declared in this order so that they are destroyed in reverse and none outlives
        // its source.
        QStandardItemModel model;
        for (const QString &name : f.names)
            model.appendRow(new QStandardItem(name));
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.sort(0);
        QListView view;
        view.setModel(&proxy);
        view.resize(1200, 800);
        view.show();
        QCoreApplication::processEvents();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_ListViewOpenedBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ListViewSearchedBaseline(benchmark::State &state)
{
    // The model, proxy and view are built once before the loop, as the window is in the search
    // benchmark, so only filter changes are timed.
    Fixture &f = fixture();
    QStandardItemModel model;
    for (const QString &name : f.names)
        model.appendRow(new QStandardItem(name));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.sort(0);
    QListView view;
    view.setModel(&proxy);
    view.resize(1200, 800);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        // Takes the same two steps as the typed search, with an event pass after each so that the
        // view can update.
        proxy.setFilterFixedString(Phrase.left(1));
        QCoreApplication::processEvents();
        proxy.setFilterFixedString(Phrase);
        QCoreApplication::processEvents();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_ListViewSearchedBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Each entry holds a label, the measured benchmark and its baseline. The names must match the
    // registered ones, suffix included, so a renamed benchmark or a changed timing option needs a
    // change here too.
    RatioReporter reporter({
        {"opened until the first rows show / list view", "BM_ManageUsersOpened/manual_time",
         "BM_ListViewOpenedBaseline/manual_time"},
        {"two-letter search until the grid shows it / list view", "BM_ManageUsersSearched/manual_time",
         "BM_ListViewSearchedBaseline/manual_time"},
    });
    return reporter.run(argc, argv);
}
