/*
 * Gives board tests an engine with rooms and users, real board widgets and time that moves only by
 * hand. A test stores issues and perhaps a config, calls openBoard(), lets waitForBoard() run the
 * event loop and then reads titles or note ids back. The helpers share the board and the clock:
 * those that look at columns or notes need openBoard() first, and settle() needs the clock that
 * SetUp() creates.
 */
#pragma once

#include "impl/IssueSortCriterion.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "impl/TaskBoardViewImpl.h"
#include "impl/column_rack/ColumnRack.h"
#include "impl/column_rack/ColumnWidget.h"
#include "impl/column_rack/StickyNotePile.h"

#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMessagePriority.h"
#include "TextMessageProperties.h"
#include "internationalization/Tr.h"
#include "widgets/label/MLabel.h"

#include "testkit/LocalRoomsFixture.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"

#include <QLayout>
#include <QLocale>
#include <QMainWindow>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace task_board_test {

using namespace task_board_view_impl;

// Alice's local profile with the rooms "General" (1) and "Design" (2), the users alice,
// bob and carol of the kit plus "Bobby" (104), issues stored straight into the engine,
// and the clock of the green timers under the test's control.
class BoardFixture : public testkit::LocalRoomsFixture
{
protected:
    static constexpr qint64 BobbyId = 104;
    static constexpr qint64 GeneralId = 1;
    static constexpr qint64 DesignId = 2;

    void SetUp() override
    {
        Tr::setDisplayLanguage(Tr::English);
        // The clock is in place before the base fixture sets up and is removed after it has torn
        // down, so whatever the base creates lives entirely under this clock.
        clock.emplace();
        LocalRoomsFixture::SetUp();
        engine()->userEngine()->createUser(User(BobbyId, QStringLiteral("Bobby"), QStringLiteral("hash"),
                                                UserStatus::Active, false, UserProperties(), 1000, 1000));
        addPublicRoom(GeneralId, QStringLiteral("General"));
        addPublicRoom(DesignId, QStringLiteral("Design"));
    }

    void TearDown() override
    {
        // The board was built on context(), so it has to go before the base fixture tears down.
        board.reset();
        LocalRoomsFixture::TearDown();
        clock.reset();
        // The language is global state; without this a test that switched it would pass its choice
        // on to the next one.
        Tr::setDisplayLanguage(Tr::English);
    }

    void registerConfigSections() override
    {
        ApplicationConfig::global()->registerProfileConfigSection(TaskBoardConfig());
    }

    // The defaults make a complete issue, so a test names the id and just the fields it is about.
    // Designated initializers must follow the order of these fields, so moving one can break the
    // tests that use it.
    struct IssueSpec
    {
        qint64 id;
        IssueStatus status = IssueStatus::Backlog;
        qint64 author = AliceId;
        qint64 room = GeneralId;
        TextMessagePriority priority = TextMessagePriority::Normal;
        IssueType type = IssueType::Task;
        FlatSet<qint64> assignees = {};
        qint64 created = 1000;
        qint64 modified = 1000;
        QString text = QStringLiteral("An issue");
    };

    static TextMessage issue(const IssueSpec &spec)
    {
        TextMessageProperties properties;
        properties.setIssueStatus(spec.status);
        properties.setPriority(spec.priority);
        properties.setIssueType(spec.type);
        properties.setIssueAssignees(spec.assignees);
        return TextMessage(spec.id, spec.author, spec.room, 0, TextMessageType::Issue, TextMarkupType::TextPlain,
                           spec.text, properties, spec.created, spec.modified);
    }

    void addIssues(const QList<IssueSpec> &specs)
    {
        QList<TextMessage> messages;
        for (const IssueSpec &spec : specs)
            messages.append(issue(spec));
        addMessages(messages);
    }

    // The message is built anew from the spec, so a field left out goes in with its default and
    // not with the value stored before.
    void updateIssue(const IssueSpec &spec) { engine()->textMessageEngine()->updateTextMessage(issue(spec)); }

    TaskBoardConfig boardConfig() const { return TaskBoardConfig::getFrom(profile()); }
    void storeBoardConfig(const TaskBoardConfig &config) { config.saveTo(profile()); }

    // The board as its own window, shown at a size that holds a few notes per column.
    TaskBoardViewImpl *openBoard(QSize size = QSize(1400, 700))
    {
        // On a second call the new board is built before the old one is destroyed; pointers
        // obtained from the old one are then invalid.
        board = std::make_unique<TaskBoardViewImpl>(context(), nullptr);
        board->resize(size);
        board->show();
        return board.get();
    }

    ColumnRack *rack() const { return board->columnRack(); }

    // Runs the event loop with the clock moving in steps until the condition holds.
    template<typename Condition>
    bool settle(Condition condition, int steps = 100)
    {
        // The condition is tested before each step, so no time passes when it already holds, and
        // once more after the last. The default of 100 steps moves the clock by 100 * 100 = 10,000
        // at most. A timeout only returns false, so the caller has to check the result.
        for (int i = 0; i < steps; ++i) {
            if (condition())
                return true;
            clock->advance(100);
            QCoreApplication::processEvents();
        }
        return condition();
    }

    QStringList columnTitles() const
    {
        QStringList titles;
        for (const ColumnWidget *column : sortedColumns())
            titles.append(column->titleLabel()->text());
        return titles;
    }

    // The columns in their left-to-right order.
    QList<ColumnWidget *> sortedColumns() const
    {
        // Sorting by x makes the result independent of the order in which the rack lists its
        // columns.
        QList<ColumnWidget *> columns = rack()->columnWidgets();
        std::sort(columns.begin(), columns.end(),
                  [](const ColumnWidget *a, const ColumnWidget *b) { return a->x() < b->x(); });
        return columns;
    }

    // Every column filled (no "loading" title left).
    bool isBoardFilled() const
    {
        const QStringList titles = columnTitles();
        // none_of() is true for an empty list, so without the first test a board that has no
        // columns yet would count as filled.
        return !titles.isEmpty() && std::none_of(titles.cbegin(), titles.cend(), [](const QString &t) {
            return t.endsWith(QStringLiteral("…"));
        });
    }

    bool waitForBoard() { return settle([this] { return isBoardFilled(); }); }

    QList<qint64> notesOf(IssueStatus status) const
    {
        // A missing column and a column without notes both give an empty list; a test that must
        // tell them apart has to ask the rack.
        ColumnWidget *column = rack()->findColumnWidget(status);
        return column ? column->pile()->textMessageIds() : QList<qint64>();
    }

    std::optional<testkit::ManualGreenTimerClock> clock;
    std::unique_ptr<TaskBoardViewImpl> board;
};

} // namespace task_board_test
