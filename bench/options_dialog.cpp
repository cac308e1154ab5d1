// The options dialog of a profile opened until every page is loaded and the first frame
// is painted, the first time in the process and then again, against a QDialog holding a
// QTabWidget of seventeen plain pages with as many line edits, check boxes, combo boxes
// and spin boxes as the dialog has over all its pages once built, filled from the same
// settings file, in the same run.
#include "RatioReporter.h"

#include "OmbrixOptionsWidget.h"
#include "OptionsPage.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/MyPresenceStatusConfig.h"
#include "mstyle/MStyle.h"
#include "typography/Typography.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/text_field/MTextField.h"

#include "testkit/PulseAudioDaemon.h"
#include "testkit/TempHome.h"

#include <benchmark/benchmark.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int PageCount = 17;

struct ControlCounts
{
    int lineEdits = 10;
    int checkBoxes = 40;
    int comboBoxes = 2;
    int spinBoxes = 8;
};

struct Fixture
{
    testkit::TempHome home;
    // Unstarted: the audio library reaches no server and spawns none.
    std::unique_ptr<testkit::PulseAudioDaemon> pulse;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Config> config;
    Profile *profile = nullptr;
    ControlCounts counts;
};

Fixture &fixture()
{
    static Fixture *f = [] {
        auto *result = new Fixture;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        result->pulse = std::make_unique<testkit::PulseAudioDaemon>();
        static int argc = 1;
        static char name[] = "bench_options_dialog";
        static char *argv[] = {name, nullptr};
        result->app = std::make_unique<QApplication>(argc, argv);
        // The client's own style and font, as its application object installs them, for
        // both dialogs: under the platform's default family, which the font database does
        // not list, the line edits' emoji fallback would shape their digits.
        QApplication::setStyle(MStyle::createInstance(QStyleFactory::create(QApplication::style()->name())));
        QApplication::setFont(Typography::global()->basicApplicationFont());
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ombrix-bench-bus");
        result->config = std::make_unique<Config>(nullptr);
        result->profile = ApplicationConfig::global()->getOrCreateProfile(QStringLiteral("work"));
        LoginConfig login = LoginConfig::getFrom(result->profile);
        login.setOmbrixServerHost(QStringLiteral("chat.example.org"));
        login.setOmbrixServerPort(7777);
        login.setUserName(QStringLiteral("alice"));
        login.saveTo(result->profile);
        MyPresenceStatusConfig presence = MyPresenceStatusConfig::getFrom(result->profile);
        presence.setUserIdleDetectorTimeoutInMinutes(30);
        presence.saveTo(result->profile);
        GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
        general.m_isStatusBarVisible = true;
        general.saveTo(ApplicationConfig::global());
        QCoreApplication::processEvents();
        return result;
    }();
    return *f;
}

// Runs the event loop past everything posted so far.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

template<typename... Types>
int countOf(QWidget *root)
{
    return (int(root->findChildren<Types *>().size()) + ...);
}

// Opens the dialog, waits for its shown page to load and paints it once; returns it.
std::unique_ptr<OmbrixOptionsWidget> openDialog()
{
    auto widget = std::make_unique<OmbrixOptionsWidget>(fixture().profile, nullptr);
    widget->resize(1000, 700);
    widget->show();
    settle();
    widget->grab();
    return widget;
}

// The plain dialog: the same numbers of controls over seventeen tabs, every value read
// from the settings file's keys in turn.
std::unique_ptr<QWidget> openBaseline()
{
    const ControlCounts &counts = fixture().counts;
    QSettings settings;
    const QStringList keys = settings.allKeys();
    int next = 0;
    const auto value = [&]() { return keys.isEmpty() ? QVariant() : settings.value(keys.at(next++ % keys.size())); };

    auto dialog = std::make_unique<QDialog>();
    auto *tabs = new QTabWidget(dialog.get());
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(tabs);
    QList<QFormLayout *> forms;
    for (int i = 0; i < PageCount; ++i) {
        auto *page = new QWidget;
        forms.append(new QFormLayout(page));
        tabs->addTab(page, QStringLiteral("Page %1").arg(i + 1));
    }
    int page = 0;
    const auto form = [&]() { return forms.at(page++ % PageCount); };
    for (int i = 0; i < counts.lineEdits; ++i) {
        auto *edit = new QLineEdit;
        edit->setText(value().toString());
        form()->addRow(QStringLiteral("Text %1").arg(i), edit);
    }
    for (int i = 0; i < counts.checkBoxes; ++i) {
        auto *box = new QCheckBox(QStringLiteral("Option %1").arg(i));
        box->setChecked(value().toString() == QLatin1String("TRUE"));
        form()->addRow(box);
    }
    for (int i = 0; i < counts.comboBoxes; ++i) {
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        combo->setCurrentIndex(value().toInt() % 3);
        form()->addRow(QStringLiteral("Choice %1").arg(i), combo);
    }
    for (int i = 0; i < counts.spinBoxes; ++i) {
        auto *spin = new QSpinBox;
        spin->setRange(0, 1000);
        spin->setValue(value().toInt());
        form()->addRow(QStringLiteral("Number %1").arg(i), spin);
    }
    dialog->resize(1000, 700);
    dialog->show();
    settle();
    dialog->grab();
    return dialog;
}

template<typename Open>
void measure(benchmark::State &state, Open open)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QWidget> shown = open();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        shown.reset();
        settle();
    }
}

void BM_OptionsDialogFirstOpen(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<OmbrixOptionsWidget> dialog = openDialog();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // The baseline gets the same numbers of controls: those of every page, each
        // shown once so that it is built.
        for (OptionsPage *page : dialog->findChildren<OptionsPage *>())
            dialog->setCurrentOptionsPage(page->name());
        settle();
        ControlCounts &counts = fixture().counts;
        counts.lineEdits = countOf<QLineEdit>(dialog.get());
        counts.checkBoxes = countOf<MCheckBox, QCheckBox>(dialog.get());
        counts.comboBoxes = countOf<QComboBox>(dialog.get());
        counts.spinBoxes = countOf<MSpinBox, QAbstractSpinBox>(dialog.get());
        state.counters["line_edits"] = counts.lineEdits;
        state.counters["check_boxes"] = counts.checkBoxes;
        state.counters["combo_boxes"] = counts.comboBoxes;
        state.counters["spin_boxes"] = counts.spinBoxes;
        dialog.reset();
        settle();
    }
}
BENCHMARK(BM_OptionsDialogFirstOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TabDialogFirstOpenBaseline(benchmark::State &state)
{
    measure(state, openBaseline);
}
BENCHMARK(BM_TabDialogFirstOpenBaseline)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OptionsDialogOpenAgain(benchmark::State &state)
{
    measure(state, openDialog);
}
BENCHMARK(BM_OptionsDialogOpenAgain)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TabDialogOpenAgainBaseline(benchmark::State &state)
{
    measure(state, openBaseline);
}
BENCHMARK(BM_TabDialogOpenAgainBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter({{"options dialog first open / tab dialog first open", "BM_OptionsDialogFirstOpen/iterations:1/manual_time",
                             "BM_TabDialogFirstOpenBaseline/iterations:1/manual_time"},
                            {"options dialog opened again / tab dialog opened again",
                             "BM_OptionsDialogOpenAgain/manual_time", "BM_TabDialogOpenAgainBaseline/manual_time"}});
    return reporter.run(argc, argv);
}
