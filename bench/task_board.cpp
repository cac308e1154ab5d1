// A task board over 10,000 issues in 50 rooms: opened until all six columns are filled
// and painted, refreshed after one issue changed its status, and its 2,000-note Backlog
// column scrolled from top to bottom page by page; against a QTableView over a
// QStandardItemModel of the same 10,000 rows sorted by status, shown, re-sorted after
// one status change and scrolled the same way, in the same run. Reports the three ratios,
// the live note widgets (counter live_notes, bounded by the viewports) and the resident
// memory with the board open (counter rss_mib).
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
#include "impl/TaskBoardConfig.h"
#include "impl/TaskBoardViewImpl.h"
#include "impl/column_rack/ColumnRack.h"
#include "impl/column_rack/ColumnWidget.h"
#include "impl/column_rack/StickyNotePile.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteWidget.h"
#include "time_util/RefreshTimer.h"
#include "widgets/label/MLabel.h"

#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/TempHome.h"
#include "testkit/ViewClientProfile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <memory>

using namespace task_board_view_impl;

namespace {

constexpr int IssueCount = 10000;
constexpr int RoomCount = 50;
// statusOf() gives the first 2,000 issues to Backlog and spreads the other 8,000 by n % 5, which
// makes 1,600 in each of the five other statuses.
constexpr int BacklogCount = 2000;
constexpr qint64 AliceId = 101;
constexpr qint64 BobId = 102;
// Used for the board and for the table, so that both sides paint the same area.
constexpr QSize BoardSize(1600, 900);

// The status of the n-th issue: the first 2,000 in Backlog, the others spread over the
// five other statuses.
IssueStatus statusOf(int n)
{
    static const IssueStatus others[] = {IssueStatus::ToDo, IssueStatus::InProgress, IssueStatus::ToVerify,
                                         IssueStatus::Done, IssueStatus::Declined};
    return n < BacklogCount ? IssueStatus(IssueStatus::Backlog) : others[n % 5];
}

// Only home is constructed together with the struct. fixture() fills in the other members in the
// order in which they are declared, since each step builds on the ones before.
struct Fixture
{
    testkit::TempHome home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Config> config;
    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
};

// Built on the first call and never deleted, so the benchmarks of this file share one server, one
// profile and one set of issues. Whatever a benchmark changes in the issues is still there for the
// next one.
Fixture &fixture()
{
    static Fixture *f = [] {
        auto *result = new Fixture;
        // The platform has to be chosen before the QApplication is constructed; a value already
        // set outside is kept.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication refers to argc and argv for as long as it lives, hence the static storage.
        static int argc = 1;
        static char name[] = "bench_task_board";
        static char *argv[] = {name, nullptr};
        result->app = std::make_unique<QApplication>(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        result->config = std::make_unique<Config>(nullptr);
        // The task board's section is registered before the profile that is created below.
        ApplicationConfig::global()->registerProfileConfigSection(TaskBoardConfig());
        result->server = std::make_unique<testkit::ServerFixture>();
        result->alice = std::make_unique<testkit::ViewClientProfile>(*result->server, QStringLiteral("alice"),
                                                                     result->config.get());
        Engine *engine = result->alice->engine();
        for (const auto &[id, userName] : {std::pair{AliceId, "alice"}, std::pair{BobId, "bob"}})
            engine->userEngine()->createUser(User(id, QString::fromLatin1(userName), QStringLiteral("hash"),
                                                  UserStatus::Active, false, UserProperties(), 1000, 1000));
        // Rooms and issues are created only after the client's model knows its own user as Alice,
        // who is a member of every room below.
        testkit::waitUntil([&] { return result->alice->model()->myUserId() == AliceId; });
        for (int i = 1; i <= RoomCount; ++i)
            engine->roomEngine()->createRoom(
                Room(i, RoomType::Public, QStringLiteral("Room %1").arg(i), RoomProperties(), 1000 + i, 1000 + i),
                UserToRoomRelationSet({UserToRoomRelation(AliceId, i, {}), UserToRoomRelation(BobId, i, {})}));
        QList<TextMessage> issues;
        // Issue n gets message id n + 1 and room 1 + n % 50, so each room holds 200 issues. Odd n
        // are written by Alice, even n by Bob, and the times rise by one with n.
        for (int n = 0; n < IssueCount; ++n) {
            TextMessageProperties properties;
            properties.setIssueStatus(statusOf(n));
            properties.setPriority(TextMessagePriority::fromInt(n % 6));
            // Every third issue has an assignee, chosen by the same parity as the author: issue 3
            // belongs to Alice and issue 6 to Bob, in both roles.
            if (n % 3 == 0)
                properties.setIssueAssignees({n % 2 ? AliceId : BobId});
            issues << TextMessage(1 + n, n % 2 ? AliceId : BobId, 1 + n % RoomCount, 0, TextMessageType::Issue,
                                  TextMarkupType::TextPlain,
                                  QStringLiteral("Issue %1: something to do about the thing number %1").arg(n),
                                  properties, 2000 + n, 2000 + n);
        }
        engine->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(issues));
        // A fixed 200 ms of event processing, not a wait for a condition, gives the client time to
        // react to the new issues before the first measurement.
        testkit::processEventsFor(200);
        return result;
    }();
    return *f;
}

// Delivers pending layout requests for all receivers first, then whatever else is queued, so that
// geometry is up to date before a repaint. It does not wait for events that have yet to arrive.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

bool isFilled(const ColumnRack *rack)
{
    const QList<ColumnWidget *> columns = rack->columnWidgets();
    // Without this check an empty rack would pass the loop below and count as filled.
    if (columns.size() != 6)
        return false;
    for (const ColumnWidget *column : columns) {
        // A title that ends in an ellipsis marks a column that is not filled yet; one such column
        // is enough to keep waitUntilFilled() going.
        if (column->titleLabel()->text().endsWith(QStringLiteral("…")))
            return false;
    }
    return true;
}

// Runs the event loop without pausing until the columns are filled.
void waitUntilFilled(const ColumnRack *rack)
{
    // After 60 seconds the wait ends whether or not the columns are filled, so a run cannot hang
    // here.
    QElapsedTimer limit;
    limit.start();
    // processEvents() returns at once when nothing is pending, so this loop spins. A sleep here
    // would be added to the measured time.
    while (!isFilled(rack) && limit.elapsed() < 60000)
        QCoreApplication::processEvents();
}

// Searches the whole widget tree of the board, so the notes of all columns are counted together.
int liveNotes(const QWidget *board)
{
    return int(board->findChildren<StickyNoteWidget *>().size());
}

// Reads the VmRSS line, which the kernel gives in kB: "VmRSS:  204800 kB" is cut to "204800" and
// divided by 1024, giving 200. The result is 0 if the file cannot be opened or has no such line.
double residentMib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Opens the board and waits until every column is filled and painted.
std::unique_ptr<TaskBoardViewImpl> openFilledBoard(Fixture &f)
{
    // The board has no parent, so the returned pointer is its sole owner, and dropping the pointer
    // closes the board. repaint() paints synchronously, which puts the painting inside the time a
    // caller measures around this function.
    auto board = std::make_unique<TaskBoardViewImpl>(f.alice->viewContext(), nullptr);
    board->resize(BoardSize);
    board->show();
    waitUntilFilled(board->columnRack());
    settle();
    board->repaint();
    return board;
}

void BM_BoardOpenedAndFilled(benchmark::State &state)
{
    // The fixture is fetched before the loop, so building 10,000 issues is not part of any
    // iteration.
    Fixture &f = fixture();
    int live = 0;
    double rss = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<TaskBoardViewImpl> board = openFilledBoard(f);
        // SetIterationTime expects seconds. The board is destroyed at the end of the loop body,
        // after this call, so closing it is not measured.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Both values are taken while the board is still open. Each iteration overwrites them, so
        // the counters show the last one.
        live = liveNotes(board.get());
        rss = residentMib();
    }
    state.counters["live_notes"] = live;
    state.counters["rss_mib"] = rss;
}
// The iteration count and the manual time become part of the benchmark's name, which main() looks
// up. A change here needs the same change there.
BENCHMARK(BM_BoardOpenedAndFilled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BoardRefreshedAfterAStatusChange(benchmark::State &state)
{
    Fixture &f = fixture();
    std::unique_ptr<TaskBoardViewImpl> board = openFilledBoard(f);
    ColumnRack *rack = board->columnRack();
    TextMessageEngine *engine = f.alice->engine()->textMessageEngine();
    int round = 0;
    for (auto _ : state) {
        // An issue of the middle of the Backlog goes to Done and back.
        TextMessage issue = engine->findTextMessageByTextMessageId(1000);
        TextMessageProperties properties = issue.properties();
        // Round 0 sends the issue to Done, round 1 back to Backlog. With an even number of
        // iterations it ends in Backlog, where the scroll benchmark that follows on the same
        // fixture expects 2,000 notes.
        properties.setIssueStatus(round++ % 2 ? IssueStatus::Backlog : IssueStatus::Done);
        // The message is read anew in each round and stored with a modification time one higher,
        // so every update is newer than the one before it.
        const TextMessage changed(issue.textMessageId(), issue.userId(), issue.roomId(), 0, issue.textMessageType(),
                                  issue.textMarkupType(), issue.text(), properties, issue.createdUtcMillis(),
                                  issue.lastModifiedUtcMillis() + 1);
        QElapsedTimer timer;
        engine->updateTextMessage(changed);
        // The refresh's own work, without the rate limit's wait.
        timer.restart();
        // The timer is stopped and the refresh called directly, so that the work starts at once
        // and the timer does not start another one during the measurement.
        rack->refreshTimer()->stop();
        rack->refresh();
        waitUntilFilled(rack);
        settle();
        board->repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["live_notes"] = liveNotes(board.get());
}
BENCHMARK(BM_BoardRefreshedAfterAStatusChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BacklogScrolledTopToBottom(benchmark::State &state)
{
    Fixture &f = fixture();
    std::unique_ptr<TaskBoardViewImpl> board = openFilledBoard(f);
    StickyNotePile *pile = board->columnRack()->findColumnWidget(IssueStatus::Backlog)->pile();
    int maxLive = 0;
    for (auto _ : state) {
        // The way back to the top is finished before the timer starts, so only the downward scroll
        // is measured.
        pile->setVerticalOffset(0);
        settle();
        QElapsedTimer timer;
        timer.start();
        const int page = pile->viewport()->height();
        // Advances by whole viewport heights: with a height of 800 and a maximum offset of 2,000
        // the stops are 0, 800 and 1,600. The maximum is read again at each step, so a change of
        // the pile's height during the scroll is taken into account.
        for (int offset = 0; offset <= pile->maxVerticalOffset(); offset += page) {
            pile->setVerticalOffset(offset);
            settle();
            pile->viewport()->repaint();
            // Only direct children of the viewport are counted, and the peak is kept over all
            // pages and iterations.
            maxLive = std::max(maxLive, int(pile->viewport()->findChildren<StickyNoteWidget *>(
                                                QString(), Qt::FindDirectChildrenOnly).size()));
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["notes"] = pile->itemCount();
    // The most notes alive in the column at once while it scrolled.
    state.counters["live_notes"] = maxLive;
}
BENCHMARK(BM_BacklogScrolledTopToBottom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same rows in a plain table: id, room, status (sort key), priority and text.
std::unique_ptr<QStandardItemModel> baselineModel()
{
    auto model = std::make_unique<QStandardItemModel>(0, 5);
    for (int n = 0; n < IssueCount; ++n) {
        const IssueStatus status = statusOf(n);
        auto *statusItem = new QStandardItem(status.displayName());
        // The numeric status goes into the user role and serves as the sort key, so rows are
        // ordered by value and not by the displayed name.
        statusItem->setData(int(status.value()), Qt::UserRole);
        // The model takes ownership of the items of each appended row.
        model->appendRow({new QStandardItem(QString::number(1 + n)),
                          new QStandardItem(QStringLiteral("Room %1").arg(1 + n % RoomCount)), statusItem,
                          new QStandardItem(TextMessagePriority::fromInt(n % 6).name()),
                          new QStandardItem(QStringLiteral("Issue %1: something to do about the thing number %1").arg(n))});
    }
    // This only chooses the role. Callers still have to sort by column 2, the status.
    model->setSortRole(Qt::UserRole);
    return model;
}

// The view does not own the model, so the caller keeps it alive longer than the view. The
// benchmarks do so by declaring the model first, which destroys it last.
std::unique_ptr<QTableView> shownTable(QStandardItemModel *model)
{
    auto view = std::make_unique<QTableView>();
    view->setModel(model);
    view->resize(BoardSize);
    view->show();
    settle();
    view->repaint();
    return view;
}

void BM_TableShownBaseline(benchmark::State &state)
{
    // Called for the QApplication it creates, which has to exist before any widget. The table
    // itself uses none of the issues in the fixture.
    fixture();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Building the model and sorting it belong to the measured time, along with showing and
        // painting the view.
        const std::unique_ptr<QStandardItemModel> model = baselineModel();
        model->sort(2);
        const std::unique_ptr<QTableView> view = shownTable(model.get());
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_TableShownBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TableResortedBaseline(benchmark::State &state)
{
    fixture();
    const std::unique_ptr<QStandardItemModel> model = baselineModel();
    model->sort(2);
    const std::unique_ptr<QTableView> view = shownTable(model.get());
    int round = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Finds the row with id 1000, the same issue that the board benchmark moves. Each sort may
        // put it elsewhere, so it is looked up again in every round, within the measured time.
        const QList<QStandardItem *> found = model->findItems(QStringLiteral("1000"), Qt::MatchExactly, 0);
        if (!found.isEmpty()) {
            // Alternates between Done and Backlog in the same order as the board benchmark.
            const IssueStatus status = round++ % 2 ? IssueStatus::Backlog : IssueStatus::Done;
            QStandardItem *statusItem = model->item(found.first()->row(), 2);
            statusItem->setText(status.displayName());
            statusItem->setData(int(status.value()), Qt::UserRole);
        }
        // The model does not sort itself again when an item's data changes, so the row moves only
        // through this call.
        model->sort(2);
        settle();
        view->repaint();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_TableResortedBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TableScrolledBaseline(benchmark::State &state)
{
    fixture();
    // The Backlog rows alone, as the column holds them.
    auto model = std::make_unique<QStandardItemModel>(0, 5);
    for (int n = 0; n < BacklogCount; ++n)
        model->appendRow({new QStandardItem(QString::number(1 + n)),
                          new QStandardItem(QStringLiteral("Room %1").arg(1 + n % RoomCount)),
                          new QStandardItem(IssueStatus(IssueStatus::Backlog).displayName()),
                          new QStandardItem(TextMessagePriority::fromInt(n % 6).name()),
                          new QStandardItem(QStringLiteral("Issue %1: something to do about the thing number %1").arg(n))});
    const std::unique_ptr<QTableView> view = shownTable(model.get());
    // Rows as high as the notes, so the same distance is scrolled.
    view->verticalHeader()->setDefaultSectionSize(180);
    // The step is read from the bar at each turn and is at least 1, since a page step of 0 would
    // keep the loop below from ending.
    QScrollBar *bar = view->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(0);
        settle();
        QElapsedTimer timer;
        timer.start();
        for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
            bar->setValue(value);
            settle();
            view->viewport()->repaint();
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_TableScrolledBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Each entry holds a label and the names of the two benchmarks in the order of the label. The
// names have to match the registered ones exactly: function name, then iterations, then
// manual_time.
int main(int argc, char **argv)
{
    RatioReporter reporter({{"board opened and filled / table shown", "BM_BoardOpenedAndFilled/iterations:10/manual_time",
                             "BM_TableShownBaseline/iterations:10/manual_time"},
                            {"board refreshed after a status change / table re-sorted",
                             "BM_BoardRefreshedAfterAStatusChange/iterations:20/manual_time",
                             "BM_TableResortedBaseline/iterations:20/manual_time"},
                            {"2,000-note column scrolled / table scrolled",
                             "BM_BacklogScrolledTopToBottom/iterations:5/manual_time",
                             "BM_TableScrolledBaseline/iterations:5/manual_time"}});
    return reporter.run(argc, argv);
}
