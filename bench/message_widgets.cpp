// 1,000 messages of mixed markup (HTML with a link and a table, Markdown with lists, code
// of 50 lines, plain text with emoticons) laid out as message widgets at two widths
// (built with createImpl, then height for width and geometry at each width), against bare
// QTextDocuments given the same texts with setHtml, setMarkdown or setPlainText and laid
// out with setTextWidth at the same widths, in the same run, offscreen. A repaint of the
// laid-out widgets without a change is checked to do no layout (counters
// layout_requests_on_repaint and shape_redraws_on_repaint, both 0 when it does none).
#include "RatioReporter.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageSet.h"
#include "TextMessageWidget.h"
#include "TextMessageWidgetNeeds.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "impl/TextMessageWidgetImpl.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageBubbleDrawer.h"
#include "misc/HostPort.h"

#include "testkit/TempHome.h"
#include "testkit/ViewClientProfile.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QSettings>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace {

// Times two ways of laying out one shared list of texts and reports the first as a ratio of the
// second. The list is built once; a client profile stores it as messages of one room, and the
// widget benchmark makes a widget per message id, while the document benchmark reads the list
// directly. The application object has to exist before the profile, widgets or documents, so each
// benchmark obtains it through a function that creates it on first use. Both loops time building
// and layout but pause the clock for teardown, which keeps the two numbers comparable.
constexpr int MessageCount = 1000;
// Used in this order, so the second width makes every text lay out again. The last entry is also
// the width of the window holding the widgets.
constexpr int Widths[] = {360, 720};
constexpr qint64 Author = 2;
constexpr qint64 Reader = 1;
constexpr qint64 RoomId = 10;
constexpr qint64 Start = 1699963200000;

struct Text
{
    TextMarkupType markup;
    QString text;
};

// Every fourth message of each kind, each text a little different.
const std::vector<Text> &texts()
{
    // Built on the first call and kept, so the widgets and the bare documents get identical
    // strings and the returned reference stays valid.
    static const std::vector<Text> all = [] {
        std::vector<Text> out;
        for (int i = 0; i < MessageCount; ++i) {
            // With 1,000 messages each of the four kinds occurs 250 times: message 0 is HTML, 1
            // Markdown, 2 code, 3 plain text, 4 HTML again.
            switch (i % 4) {
            case 0:
                out.push_back({TextMarkupType::TextHtml,
                               QStringLiteral("<p>Release %1 notes, see <a href=\"https://example.com/r/%1\">the "
                                              "tracker</a> for details.</p><table border=\"1\"><tr><th>Area</th>"
                                              "<th>State</th></tr><tr><td>Login</td><td>done</td></tr><tr><td>"
                                              "Sync</td><td>%1 open</td></tr></table>")
                                   .arg(i)});
                break;
            case 1:
                out.push_back({TextMarkupType::TextMarkdown,
                               QStringLiteral("## Plan %1\n\n- first **item**\n- second item with `code`\n- third "
                                              "item\n\n1. one\n2. two\n3. three %1\n")
                                   .arg(i)});
                break;
            case 2: {
                QStringList lines;
                for (int line = 0; line < 50; ++line)
                    lines.append(QStringLiteral("    value_%1 = compute(%2, \"text\");").arg(line).arg(i));
                out.push_back({TextMarkupType::TextCode, lines.join(QLatin1Char('\n'))});
                break;
            }
            default:
                out.push_back({TextMarkupType::TextPlain,
                               QStringLiteral("Thanks %1 \U0001F642 see you at the meeting tomorrow \U0001F609 and "
                                              "bring the notes :)")
                                   .arg(i)});
                break;
            }
        }
        return out;
    }();
    return all;
}

// Answers a widget's questions about one message, with a selection that is permanently empty. It
// starts without a parent because the widget does not exist yet; the benchmark makes it the
// widget's child afterwards.
class Needs : public TextMessageWidgetNeeds
{
public:
    Needs(qint64 textMessageId, ViewContext *viewContext)
        : TextMessageWidgetNeeds(nullptr)
        , m_textMessageId(textMessageId)
        , m_viewContext(viewContext)
    {
    }
    qint64 textMessageId() const override { return m_textMessageId; }
    qint64 topTextMessageId() const override { return -1; }
    ViewContext *viewContext() const override { return m_viewContext; }
    bool hasSelection() const override { return false; }
    QString selectedText() const override { return QString(); }
    void getSelection(int *start, int *length, bool *isAll) const override
    {
        // Each output pointer may be null, so a caller can ask for just some of the values.
        if (start)
            *start = 0;
        if (length)
            *length = 0;
        if (isAll)
            *isAll = false;
    }
    // Dropping the request keeps this consistent with hasSelection, which answers false at all
    // times.
    void setSelection(int, int) override {}

private:
    qint64 m_textMessageId;
    // Borrowed from the shared profile, which is not deleted and so outlives every widget.
    ViewContext *m_viewContext;
};

// A profile of its own over a temporary HOME holding the messages, never logged in.
struct Profile
{
    Profile()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client Bench"));
        config = std::make_unique<Config>(nullptr);
        client = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                              QStringLiteral("reader"), config.get());
        Engine *engine = client->engine();
        // Both users are created before the room, whose relations refer to them by id.
        engine->userEngine()->createUser(User(Reader, QStringLiteral("reader"), QStringLiteral("hash"),
                                              UserStatus::Active, false, UserProperties(), 1000, 1000));
        engine->userEngine()->createUser(User(Author, QStringLiteral("author"), QStringLiteral("hash"),
                                              UserStatus::Active, false, UserProperties(), 1000, 1000));
        engine->roomEngine()->createRoom(
            Room(RoomId, RoomType::Public, QStringLiteral("Bench"), RoomProperties(), 1000, 1000),
            UserToRoomRelationSet({UserToRoomRelation(Reader, RoomId, UserToRoomRelationProperties()),
                                   UserToRoomRelation(Author, RoomId, UserToRoomRelationProperties())}));
        QList<TextMessage> messages;
        for (int i = 0; i < MessageCount; ++i) {
            TextMessageProperties properties;
            properties.textMessageReadTimestampsRef().insert(Author, Start);
            properties.textMessageReadTimestampsRef().insert(Reader, Start);
            properties.setLastEditedUtcMillis(Start + i * 60000);
            const Text &text = texts().at(size_t(i));
            // Ids run from 1 to 1,000, and the widget benchmark relies on the same i + 1 to find
            // its message. Every third message, starting with the first, is the reader's own. As 3
            // and 4 share no factor, each kind of markup occurs with both authors.
            messages.append(TextMessage(i + 1, i % 3 ? Author : Reader, RoomId, 0, TextMessageType::Regular,
                                        text.markup, text.text, properties, Start + i * 60000,
                                        Start + i * 60000));
        }
        engine->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(messages));
        // Runs the event loop until the model knows the reader's id, for at most 50 rounds of up
        // to about 20 ms each. A round ends early when no events are pending.
        for (int i = 0; i < 50 && client->model()->myUserId() != Reader; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Declared first, so the temporary home exists before the constructor body creates the config
    // and the client. The client comes last because it holds a pointer to the config and must be
    // destroyed before it.
    testkit::TempHome home;
    std::unique_ptr<Config> config;
    std::unique_ptr<testkit::ViewClientProfile> client;
};

QApplication *application()
{
    static QApplication *app = [] {
        // The platform plugin is chosen while QApplication is constructed, so the variable must be
        // set before that. A value already in the environment wins.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for as long as it lives, hence
        // static storage.
        static int argc = 1;
        static char name[] = "bench_message_widgets";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}

Profile &profile()
{
    application();
    // Deliberately kept until the process ends, so no client object is torn down during static
    // destruction.
    static Profile *shared = new Profile();
    return *shared;
}

// Counts layout requests and resizes of every widget while installed.
class LayoutCounter : public QObject
{
public:
    // Installed on the application object, it sees events before their receivers do. Returning
    // false passes each one on, so counting does not change the layout being observed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
            ++count;
        return false;
    }
    int count = 0;
};

void BM_MessageWidgets(benchmark::State &state)
{
    // Fetched before the loop, so creating the profile and storing the messages is not part of the
    // measured time.
    Profile &p = profile();
    ViewContext *viewContext = p.client->viewContext();
    int layoutsOnRepaint = 0;
    int shapesOnRepaint = 0;
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(Widths[1], 800);
        window->show();
        std::vector<TextMessageWidget *> widgets;
        widgets.reserve(MessageCount);
        for (int i = 0; i < MessageCount; ++i) {
            auto *needs = new Needs(i + 1, viewContext);
            TextMessageWidget *widget = TextMessageWidget::createImpl(needs, window.get());
            // Hands ownership to the widget, so deleting the window frees widgets and needs
            // together.
            needs->setParent(widget);
            // The window is already visible, and a child added to a visible parent stays hidden
            // until it is shown.
            widget->show();
            widgets.push_back(widget);
        }
        qint64 total = 0;
        for (const int width : Widths) {
            // Delivers the requests still queued from creation or the previous width, so they are
            // paid for inside the timed part. The call after the loop does the same for those
            // caused by the new geometry.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (TextMessageWidget *widget : widgets) {
                const int height = widget->heightForWidth(width);
                widget->setGeometry(0, 0, width, height);
                total += height;
            }
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        benchmark::DoNotOptimize(total);

        state.PauseTiming();
        // A repaint of what is laid out: no layout request, no resize, no shape drawn anew.
        window->grab();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Taken after a first grab, so shapes built for the first painting are not counted. Had
        // that grab built 1,000 and the next one none, the difference would be 0.
        int shapesBefore = 0;
        for (TextMessageWidget *widget : widgets)
            shapesBefore += static_cast<text_message_widget_impl::TextMessageWidgetImpl *>(widget)
                                ->bubble()->drawer()->painterCacheBuildCount();
        LayoutCounter counter;
        QApplication::instance()->installEventFilter(&counter);
        window->grab();
        // Layout requests are posted, not sent at once, so they must be delivered while the
        // counter is still installed or they would be missed.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::instance()->removeEventFilter(&counter);
        int shapesAfter = 0;
        for (TextMessageWidget *widget : widgets)
            shapesAfter += static_cast<text_message_widget_impl::TextMessageWidgetImpl *>(widget)
                               ->bubble()->drawer()->painterCacheBuildCount();
        // Keeps the worst iteration, so a single repaint that caused a layout still shows in the
        // result.
        layoutsOnRepaint = std::max(layoutsOnRepaint, counter.count);
        shapesOnRepaint = std::max(shapesOnRepaint, shapesAfter - shapesBefore);
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next iteration starts with the posted-event queue as a turn of the event loop
        // leaves it: the entries of deleted widgets are dropped only by a full pass, and
        // Qt scans the whole queue for each layout request it might merge.
        QApplication::sendPostedEvents();
        state.ResumeTiming();
    }
    // One item is one message built and laid out at both widths, the same unit as in the document
    // benchmark.
    state.SetItemsProcessed(state.iterations() * MessageCount);
    state.counters["layout_requests_on_repaint"] = layoutsOnRepaint;
    state.counters["shape_redraws_on_repaint"] = shapesOnRepaint;
}
// The repetition count becomes part of the reported name, which main spells out as
// repeats:5_median. Change the two together.
BENCHMARK(BM_MessageWidgets)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareTextDocuments(benchmark::State &state)
{
    // Text layout needs the application's font system, but no client profile is involved here.
    application();
    const std::vector<Text> &all = texts();
    for (auto _ : state) {
        std::vector<std::unique_ptr<QTextDocument>> documents;
        documents.reserve(all.size());
        for (const Text &text : all) {
            auto document = std::make_unique<QTextDocument>();
            // Code and plain text both take the last branch, so the baseline treats code as
            // unformatted lines.
            if (text.markup == TextMarkupType::TextHtml)
                document->setHtml(text.text);
            else if (text.markup == TextMarkupType::TextMarkdown)
                document->setMarkdown(text.text);
            else
                document->setPlainText(text.text);
            documents.push_back(std::move(document));
        }
        qreal total = 0;
        for (const int width : Widths) {
            for (const auto &document : documents) {
                document->setTextWidth(width);
                // Reading the size makes the document finish its layout, which setTextWidth alone
                // need not do.
                total += document->documentLayout()->documentSize().height();
            }
        }
        benchmark::DoNotOptimize(total);
        // Destroying the documents is left out of the time, as is deleting the window in the
        // widget benchmark.
        state.PauseTiming();
        documents.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * MessageCount);
}
BENCHMARK(BM_BareTextDocuments)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    // Medians of five runs each: the machine is shared.
    RatioReporter reporter("message widgets / bare QTextDocuments", "BM_MessageWidgets/repeats:5_median",
                           "BM_BareTextDocuments/repeats:5_median");
    return reporter.run(argc, argv);
}
