// Painting with the application style against plain Fusion in the same run: a list widget
// of 1000 rows painted page by page from top to bottom, and a menu of 30 items. Both
// sides paint the same widgets; only the style differs.
#include "mstyle/MStyle.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStyleFactory>

#include <memory>

namespace {

// The application on the offscreen platform with the application style installed, and a
// plain Fusion style for the baseline.
struct Styles
{
    QStyle *app = nullptr;
    QStyle *fusion = nullptr;
};

// Both styles are made on the first call and shared by all four benchmarks. The QApplication and
// the baseline style are not deleted here, so the returned pointers stay usable until the process
// ends.
const Styles &styles()
{
    static const Styles s = [] {
        // Qt reads the platform name while the QApplication is constructed, so it is set before
        // that. A value already in the environment wins.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv for its whole life, so they are static
        // and not locals of the lambda.
        static int argc = 1;
        static char name[] = "bench_style";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        // The Fusion instance passed here is separate from the baseline created in the next
        // statement, so nothing done to this one reaches the other side.
        QApplication::setStyle(MStyle::createInstance(QStyleFactory::create(QStringLiteral("Fusion"))));
        return Styles{QApplication::style(), QStyleFactory::create(QStringLiteral("Fusion"))};
    }();
    return s;
}

// QWidget::setStyle does not reach existing children, so each descendant gets the style by itself:
// the viewport and scroll bars of the list, the submenu of the menu. The widgets do not take
// ownership of the style.
void setStyleOnTree(QWidget *widget, QStyle *style)
{
    widget->setStyle(style);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->setStyle(style);
}

std::unique_ptr<QListWidget> makeList(QStyle *style)
{
    auto list = std::make_unique<QListWidget>();
    for (int i = 0; i < 1000; ++i) {
        auto *item = new QListWidgetItem(QStringLiteral("Row %1 with some text").arg(i), list.get());
        // Rows 0, 7, 14, 21 and so on get a check box; of these 0, 14, 28 are checked and 7, 21,
        // 35 are not, so both states are painted.
        if (i % 7 == 0) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(i % 14 == 0 ? Qt::Checked : Qt::Unchecked);
        }
    }
    list->resize(320, 600);
    list->setCurrentRow(3);
    setStyleOnTree(list.get(), style);
    // The list is never shown, so polishing is requested here, outside the timed loop.
    list->ensurePolished();
    return list;
}

void paintListTopToBottom(benchmark::State &state, QStyle *style)
{
    const auto list = makeList(style);
    QImage image(list->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = list->verticalScrollBar();
    // Counts the last page index, with qMax guarding the division. For a maximum of 900 and a page
    // step of 400 this is 900 / 400 + 1 = 3, and the loop visits 0, 400, 800 and 1200, which the
    // scroll bar clamps to 900. The bottom is thus reached also when the range is no multiple of
    // the page.
    const int pages = bar->maximum() / qMax(1, bar->pageStep()) + 1;
    for (auto _ : state) {
        for (int page = 0; page <= pages; ++page) {
            bar->setValue(page * bar->pageStep());
            list->render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    // The page loop includes its upper bound, so it paints one more page than the variable says.
    state.counters["pages"] = pages + 1;
}

void BM_ListWidget_Fusion(benchmark::State &state)
{
    paintListTopToBottom(state, styles().fusion);
}
BENCHMARK(BM_ListWidget_Fusion)->Unit(benchmark::kMillisecond);

void BM_ListWidget_MStyle(benchmark::State &state)
{
    paintListTopToBottom(state, styles().app);
}
BENCHMARK(BM_ListWidget_MStyle)->Unit(benchmark::kMillisecond);

std::unique_ptr<QMenu> makeMenu(QStyle *style)
{
    auto menu = std::make_unique<QMenu>();
    auto *group = new QActionGroup(menu.get());
    for (int i = 0; i < 30; ++i) {
        if (i == 10 || i == 20)
            menu->addSeparator();
        if (i == 25) {
            QMenu *sub = menu->addMenu(QStringLiteral("More items"));
            sub->addAction(QStringLiteral("Inner"));
            continue;
        }
        QAction *action = menu->addAction(QStringLiteral("Menu item %1\tCtrl+%2").arg(i).arg(i % 10));
        // Items 1, 6, 11, 16, 21 and 26 are checked check boxes outside the group.
        if (i % 5 == 1) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // Items 2, 7, 12, 17, 22 and 27 join the action group. Their checked state is set before
        // they join.
        if (i % 5 == 2) {
            action->setCheckable(true);
            action->setChecked(i % 10 == 2);
            group->addAction(action);
        }
        // Item 7 is also a group member, so the disabled look is painted on a checkable item.
        if (i == 7)
            action->setEnabled(false);
        if (i == 4)
            menu->setActiveAction(action);
    }
    setStyleOnTree(menu.get(), style);
    menu->ensurePolished();
    // The size hint depends on the style, so the menu is resized after the style is set; paintMenu
    // then takes the image size from it.
    menu->resize(menu->sizeHint());
    return menu;
}

void paintMenu(benchmark::State &state, QStyle *style)
{
    const auto menu = makeMenu(style);
    QImage image(menu->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        menu->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Menu30_Fusion(benchmark::State &state)
{
    paintMenu(state, styles().fusion);
}
BENCHMARK(BM_Menu30_Fusion)->Unit(benchmark::kMicrosecond);

void BM_Menu30_MStyle(benchmark::State &state)
{
    paintMenu(state, styles().app);
}
BENCHMARK(BM_Menu30_MStyle)->Unit(benchmark::kMicrosecond);

} // namespace
