/*
 * Exports the issues that pass the stored board filter. A click asks for a path, then everything
 * the file needs is gathered here from the engines: the issues, the room names and the user names.
 * The exporter gets these as plain data and is handed to the global thread pool, so that only
 * formatting and writing happen in the background.
 */
#include "impl/ExportToCsvButton.h"

#include "Engine.h"
#include "Model.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/CsvExporter.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "widgets/button/MButtonStyle.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QThreadPool>

namespace task_board_view_impl {

ExportToCsvButton::ExportToCsvButton(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleLight::global());
    setText(Msg::export_());
    // Queued, so the modal file dialog opens from the event loop after the button has finished
    // handling the click, not inside it.
    connect(this, &MButton::clicked, this, &ExportToCsvButton::onClicked, Qt::QueuedConnection);
}

QString ExportToCsvButton::getSaveFileName()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(QStringLiteral("issues.csv"));
    dialog.setNameFilters({Msg::csv_files() + QStringLiteral(" (*.csv)")});
    // Cancelling gives an empty string, which onClicked takes as the sign to do nothing.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void ExportToCsvButton::onClicked()
{
    const QString filePath = getSaveFileName();
    if (filePath.isEmpty())
        return;
    // The pool takes over the exporter and deletes it after the run, because its constructor turns
    // on auto-delete.
    QThreadPool::globalInstance()->start(createExporter(filePath), 0);
}

CsvExporter *ExportToCsvButton::createExporter(const QString &filePath) const
{
    Engine *engine = m_viewContext->model()->engine();
    TextMessageEngine *textMessageEngine = engine->textMessageEngine();
    // The chart supplies ids only, already filtered by the section stored at this moment; the
    // messages and names are fetched below.
    const IssueChart chart = textMessageEngine->issueChart(TaskBoardConfig::getFrom(m_viewContext->profile()).issueFilter());

    // The issues of the chart's rooms in one read, then in status and id order.
    QHash<qint64, TextMessage> byId;
    if (!chart.roomIds().isEmpty()) {
        // This read may return more issues than the filter passes, since it selects by room and
        // type only. The chart's ids decide below which of them are exported.
        const TextMessageSet issues =
            textMessageEngine->textMessagesByRoomIdsAndTextMessageType(chart.roomIds(), TextMessageType::Issue);
        byId.reserve(issues.size());
        for (const TextMessage &issue : issues)
            byId.insert(issue.textMessageId(), issue);
    }
    QList<TextMessage> issues;
    for (const IssueStatus status : IssueStatus::all()) {
        for (const qint64 id : chart.textMessageIdsByIssueStatus(status)) {
            const auto it = byId.constFind(id);
            // An id that the bulk read did not return is looked up on its own, so each id of the
            // chart adds one entry.
            issues.append(it != byId.cend() ? *it : textMessageEngine->findTextMessageByTextMessageId(id));
        }
    }

    // Ids the local data does not know get no entry: the file shows them as "{id}".
    QHash<qint64, QString> roomNames;
    for (const qint64 roomId : chart.roomIds()) {
        if (!engine->roomEngine()->findRoomByRoomId(roomId).isNull())
            roomNames.insert(roomId, m_viewContext->model()->roomDisplayName(roomId));
    }
    QHash<qint64, QString> userNames;
    // Creators and assignees share one hash. Someone who is both is met twice, and the check below
    // skips the second lookup.
    for (const FlatSet<long long> *userIds : {&chart.userIds(), &chart.assigneesUserIds()}) {
        for (const qint64 userId : *userIds) {
            if (userNames.contains(userId))
                continue;
            const User user = engine->userEngine()->findUserByUserId(userId);
            if (!user.isNull())
                userNames.insert(userId, user.displayName());
        }
    }
    // The caller owns the exporter until it is started.
    return new CsvExporter(filePath, issues, roomNames, userNames);
}

} // namespace task_board_view_impl
