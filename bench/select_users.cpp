// The user picker over 10,000 users against a QListView on a QSortFilterProxyModel over a
// QStandardItemModel with the same names, in the same run: one keystroke of a six-letter
// phrase (filter and paint), and one page of scrolling from top to bottom (scroll and
// paint). Also reports the most row and check box widgets alive while scrolling.
#include "RatioReporter.h"

#include "Engine.h"
#include "SelectUsersWidget.h"
#include "User.h"
#include "UserEngine.h"
#include "application_config/Config.h"
#include "SearchEdit.h"
#include "impl/SelectUsersWidgetImpl.h"
#include "impl/UserCheckBox.h"
#include "impl/UsersRowWidget.h"
#include "impl/UsersTableWidget.h"

#include "testkit/ServerFixture.h"
#include "testkit/TempHome.h"
#include "testkit/ViewClientProfile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>
#include <memory>

using namespace select_users_widget_impl;

namespace {

// Both sides are filled from userName(0) to userName(9999), so the picker and the list view work
// on the same names.
constexpr int UserCount = 10000;
// Also the size of the frame images. The picker's table viewport lies inside its widget, so it
// fits into the image as well.
const QSize ViewSize(800, 600);
// Each entry extends the one before, as typing would. The benchmarks step through them with a
// modulo, so after "marian" the next stroke is "m" again and the filter has to widen.
const QStringList Keystrokes{QStringLiteral("m"),     QStringLiteral("ma"),    QStringLiteral("mar"),
                             QStringLiteral("mari"),  QStringLiteral("maria"), QStringLiteral("marian")};

// Builds a name from the index alone, so every run sees the same data. The first name changes with
// each index and the last name after every 16; for example 17 gives "Marian Marianovic 17". The
// name pairs repeat after 128 users, and the trailing number keeps the full names distinct.
QString userName(int i)
{
    static const char *first[] = {"Anna", "Marian", "Joanna", "Peter", "Mariano", "Lena", "Omar", "Tamara",
                                  "Karin", "Samuel", "Maria", "Rosa", "Amari", "Victor", "Ilse", "Marius"};
    static const char *last[] = {"Smith", "Marianovic", "Olsen", "Kramer", "Ruiz", "Tanaka", "Amar", "Weiss"};
    return QStringLiteral("%1 %2 %3")
        .arg(QLatin1String(first[i % 16]), QLatin1String(last[(i / 16) % 8]), QString::number(i));
}

struct World
{
    // Built by the World constructor itself, before config, server and profile are assigned in
    // world().
    testkit::TempHome home;
    std::unique_ptr<Config> config;
    std::unique_ptr<testkit::ServerFixture> server;
    std::unique_ptr<testkit::ViewClientProfile> profile;
};

// Builds the environment at the first call and returns the same one afterwards. Every benchmark
// calls it before creating widgets, because the QApplication is made in here.
World &world()
{
    static World *w = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static, because QApplication keeps references to argc and argv for as long as it lives,
        // which is beyond this lambda.
        static int argc = 1;
        static char name[] = "bench_select_users";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        auto *made = new World;
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        made->config = std::make_unique<Config>(nullptr);
        made->server = std::make_unique<testkit::ServerFixture>();
        made->profile = std::make_unique<testkit::ViewClientProfile>(*made->server, QStringLiteral("alice"),
                                                                      made->config.get());
        UserEngine *users = made->profile->engine()->userEngine();
        for (int i = 0; i < UserCount; ++i) {
            UserProperties properties;
            properties.setNickname(userName(i));
            // Ids run from 100000 to 109999, one per index, and go straight into the engine's user
            // store.
            users->createUser(User(100000 + i, QStringLiteral("user%1").arg(i), QStringLiteral("hash"),
                                   UserStatus::Active, false, properties, 1, 1));
        }
        return made;
    }();
    return *w;
}

// Paints synchronously into the image, without waiting for a paint event. DrawWindowBackground is
// left out, so the image isn't cleared between frames; both sides are drawn with the same flags.
void paintFrame(QWidget *widget, QImage *frame)
{
    widget->render(frame, QPoint(), QRegion(), QWidget::DrawChildren);
}

struct Picker
{
    std::unique_ptr<SelectUsersWidgetImpl> widget;

    Picker()
        : widget(static_cast<SelectUsersWidgetImpl *>(
              SelectUsersWidget::createImpl(world().profile->viewContext(), nullptr)))
    {
        widget->resize(ViewSize);
        widget->show();
        // Lets the events posted by show() run here, so that the first layout is not charged to
        // the first timed iteration.
        QCoreApplication::processEvents();
    }
};

struct ListBaseline
{
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QListView view;

    ListBaseline()
    {
        QList<QString> names;
        for (int i = 0; i < UserCount; ++i)
            names.append(userName(i));
        // The proxy only filters and is not asked to sort, so the names go into the model already
        // in order, regardless of case.
        std::sort(names.begin(), names.end(),
                  [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        for (const QString &name : std::as_const(names)) {
            auto *item = new QStandardItem(name);
            item->setCheckable(true);
            // appendRow hands the item to the model, which deletes it.
            model.appendRow(item);
        }
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view.setModel(&proxy);
        // Makes the scroll bar count pixels instead of items, so that one page step is about a
        // viewport height, like the step used for the picker.
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.resize(ViewSize);
        view.show();
        QCoreApplication::processEvents();
    }
};

void BM_Keystroke_ListView(benchmark::State &state)
{
    world();
    ListBaseline list;
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    int stroke = 0;
    for (auto _ : state) {
        list.proxy.setFilterFixedString(Keystrokes.at(stroke++ % Keystrokes.size()));
        QCoreApplication::processEvents();
        paintFrame(list.view.viewport(), &frame);
    }
}
// The fixed count gives ten passes over the six strokes. It also becomes the "/iterations:60" part
// of the name that main() looks up, so change both together.
BENCHMARK(BM_Keystroke_ListView)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_Keystroke_Picker(benchmark::State &state)
{
    world();
    Picker picker;
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    int stroke = 0;
    for (auto _ : state) {
        picker.widget->searchEdit()->setText(Keystrokes.at(stroke++ % Keystrokes.size()));
        QCoreApplication::processEvents();
        paintFrame(picker.widget->usersTable()->viewport(), &frame);
    }
}
BENCHMARK(BM_Keystroke_Picker)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_ScrollPage_ListView(benchmark::State &state)
{
    world();
    ListBaseline list;
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = list.view.verticalScrollBar();
    for (auto _ : state) {
        // setValue clamps at the maximum, so the last page may be shorter; the iteration after it
        // jumps back to the top.
        if (bar->value() >= bar->maximum())
            bar->setValue(0);
        else
            bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
        paintFrame(list.view.viewport(), &frame);
    }
}
BENCHMARK(BM_ScrollPage_ListView)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_ScrollPage_Picker(benchmark::State &state)
{
    world();
    Picker picker;
    UsersTableWidget *table = picker.widget->usersTable();
    QImage frame(ViewSize, QImage::Format_ARGB32_Premultiplied);
    int maxRows = 0;
    int maxBoxes = 0;
    for (auto _ : state) {
        if (table->verticalOffset() >= table->maxVerticalOffset())
            table->setVerticalOffset(0);
        else
            table->scrollContentsBy(table->viewport()->height());
        // Delivers the viewport's pending layout requests first, then processEvents handles the
        // rest, so the frame shows the rows at the new offset.
        QCoreApplication::sendPostedEvents(table->viewport(), QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        paintFrame(table->viewport(), &frame);
        // Searching the widget tree is bookkeeping and stays outside the measured time.
        // findChildren is recursive and counts hidden widgets too.
        state.PauseTiming();
        maxRows = std::max(maxRows, int(table->viewport()->findChildren<UsersRowWidget *>().size()));
        maxBoxes = std::max(maxBoxes, int(table->viewport()->findChildren<UserCheckBox *>().size()));
        state.ResumeTiming();
    }
    state.counters["table_rows"] = table->itemCount();
    state.counters["max_row_widgets"] = maxRows;
    state.counters["max_check_boxes"] = maxBoxes;
}
BENCHMARK(BM_ScrollPage_Picker)->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace

int main(int argc, char **argv)
{
    // Each entry is a label and the two benchmark names to compare. The names must match the
    // registered ones exactly, including the iteration suffix.
    RatioReporter reporter({{"picker per keystroke / list view", "BM_Keystroke_Picker/iterations:60",
                             "BM_Keystroke_ListView/iterations:60"},
                            {"picker per page / list view", "BM_ScrollPage_Picker/iterations:400",
                             "BM_ScrollPage_ListView/iterations:400"}});
    return reporter.run(argc, argv);
}
