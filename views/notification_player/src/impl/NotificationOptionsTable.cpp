/*
 * Builds a grid with one line of check boxes for each presence status, and keeps the boxes by
 * status so that the sections can load and save them. The rows are made once, in the constructor;
 * the table neither reads nor stores settings itself. The optional shake column changes the
 * header, the separators' width and the rows alike.
 */
#include "impl/NotificationOptionsTable.h"

#include "impl/Msg.h"

#include "ViewUtilResources.h"
#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/misc/ToolBarSeparatorWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace notification_player_impl {

namespace {

// The statuses with a row: these first, then any other logged-in status.
QList<PresenceStatus> rowStatuses()
{
    // Fixes the order on screen, which differs from the order of m_rows, a map sorted by status.
    // The loop below adds logged-in statuses missing from this list, so a new one gets a row
    // without a change here.
    QList<PresenceStatus> statuses{PresenceStatus::Available, PresenceStatus::Away, PresenceStatus::Sleeping,
                                   PresenceStatus::BusyWorking, PresenceStatus::BusyMeeting};
    for (const PresenceStatus status : PresenceStatus::all()) {
        if (status.isLoggedIn() && !statuses.contains(status))
            statuses.append(status);
    }
    return statuses;
}

} // namespace

NotificationOptionsTable::NotificationOptionsTable(bool hasShakeWindowColumn, QWidget *parent)
    : MGroupBox(Msg::actions_by_my_status(), parent)
{
    const DpiInfo dpi(this);
    QStringList headers{Msg::status(), Msg::sound(), Msg::notification()};
    if (hasShakeWindowColumn)
        headers.append(Msg::shake_window());
    // Taken from the headers, so the separators span three columns, or four with the shake column.
    const int columns = int(headers.size());

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, dpi.dipToLogicalY(8), 0, 0);
    grid->setHorizontalSpacing(dpi.dipToLogicalX(12));
    grid->setVerticalSpacing(0);
    for (int column = 0; column < columns; ++column) {
        auto *header = new QLabel(headers.at(column), this);
        header->setWordWrap(true);
        grid->addWidget(header, 0, column,
                        column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
        // The status column takes twice the share of spare width that a check box column gets.
        grid->setColumnStretch(column, column == 0 ? 2 : 1);
        grid->setColumnMinimumWidth(column, dpi.dipToLogicalX(column == 0 ? 160 : 96));
    }
    grid->setRowMinimumHeight(0, dpi.dipToLogicalY(36));
    grid->addWidget(new ToolBarSeparatorWidget(Qt::Horizontal, this), 1, 0, 1, columns);

    // Grid rows 0 and 1 hold the header and its separator. Each status then uses two, its boxes
    // and a separator: the first status is at 2 and 3, the second at 4 and 5.
    int gridRow = 2;
    for (const PresenceStatus status : rowStatuses()) {
        auto *cell = new QWidget(this);
        auto *cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(dpi.dipToLogicalMargins(0, 8, 0, 8));
        cellLayout->setSpacing(dpi.dipToLogicalX(8));
        auto *icon = new QLabel(cell);
        // The icon is drawn in device pixels to stay sharp. If 16 dips are 16 logical units and
        // the pixel ratio is 1.5, the image is 24 pixels wide; setting the ratio on it below makes
        // it show at 16 again.
        const QSize iconSize(qRound(dpi.dipToLogicalX(16) * devicePixelRatioF()),
                             qRound(dpi.dipToLogicalY(16) * devicePixelRatioF()));
        QImage image = ViewUtilResources::global().presenceStatusIcon(status).toImage(iconSize, Qt::IgnoreAspectRatio);
        image.setDevicePixelRatio(devicePixelRatioF());
        icon->setPixmap(QPixmap::fromImage(image));
        cellLayout->addWidget(icon, 0, Qt::AlignVCenter);
        auto *name = new MLabel(status.displayName(), cell);
        name->setWordWrapEnabled(true);
        cellLayout->addWidget(name, 1, Qt::AlignVCenter);
        grid->addWidget(cell, gridRow, 0);

        Row row;
        row.playSoundCheckBox = createCheckBox(status, Msg::sound());
        row.showNotificationCheckBox = createCheckBox(status, Msg::notification());
        grid->addWidget(row.playSoundCheckBox, gridRow, 1, Qt::AlignCenter);
        grid->addWidget(row.showNotificationCheckBox, gridRow, 2, Qt::AlignCenter);
        if (hasShakeWindowColumn) {
            row.shakeWindowCheckBox = createCheckBox(status, Msg::shake_window());
            grid->addWidget(row.shakeWindowCheckBox, gridRow, 3, Qt::AlignCenter);
        }
        m_rows.insert(status, row);
        grid->setRowMinimumHeight(gridRow, dpi.dipToLogicalY(40));
        grid->addWidget(new ToolBarSeparatorWidget(Qt::Horizontal, this), gridRow + 1, 0, 1, columns);
        gridRow += 2;
    }
}

// The box has no text of its own, so its accessible name and tool tip join the status and the
// column header, in the form "status: header".
MCheckBox *NotificationOptionsTable::createCheckBox(PresenceStatus status, const QString &columnHeader)
{
    const DpiInfo dpi(this);
    auto *checkBox = new MCheckBox(MCheckBox::CheckBox, this);
    const QString name = status.displayName() + QStringLiteral(": ") + columnHeader;
    checkBox->setAccessibleName(name);
    checkBox->setToolTip(name);
    checkBox->setFocusPolicy(Qt::StrongFocus);
    checkBox->setMinimumSize(dpi.dipToLogicalSize(28));
    checkBox->setFigureVerticalAlignment(Qt::AlignVCenter);
    // The layout may be null, hence the check.
    if (checkBox->layout())
        checkBox->layout()->setAlignment(Qt::AlignCenter);
    return checkBox;
}

void NotificationOptionsTable::setSoundEnabled(bool isEnabled)
{
    for (const Row &row : std::as_const(m_rows))
        row.playSoundCheckBox->setEnabled(isEnabled);
}

} // namespace notification_player_impl
