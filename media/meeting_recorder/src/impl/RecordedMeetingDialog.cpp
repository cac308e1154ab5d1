/*
 * Builds and runs the dialog shown for a finished recording: it describes the file and lets the
 * user play it, find it in its folder, delete it or send it to a room. popup() creates the dialog
 * inside a tool widget; the constructor creates the controls, lays them out and connects the
 * watchers. Changes to the room, the membership, the attach permission or the chosen destination
 * end in updateSendButton(), which enables Send from canSendToRoom(). The file on disk decides the
 * dialog's life: checkRecordedFileExists() discards the dialog once the file is gone. Width
 * changes go through updateButtonLayouts(), and a change of destination refits the window height.
 */
#include "impl/RecordedMeetingDialog.h"

#include "Engine.h"
#include "FileViewer.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomWatchers.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/GeneralConfig.h"
#include "desktop/DesktopUtil.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "glyphs/Glyphs.h"
#include "impl/DeleteConfirmationBox.h"
#include "impl/Msg.h"
#include "impl/Resources.h"
#include "impl/RoomSelectorWidget.h"
#include "impl/SendToRoomConfirmationBox.h"
#include "internationalization/TrCommon.h"
#include "misc/DataSizeFormatter.h"
#include "palette/MPalette.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "typography/Typography.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/label/MLabel.h"
#include "widgets/popup_box/PopupBoxSection.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"
#include "widgets/window/WidgetUtil.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace meeting_recorder_impl {

namespace {

// The two names keep the dialog and the viewer of one file apart, as both keys are built from the
// same profile and path.
const QString DialogName = QStringLiteral("meeting_recorder_impl::RecordedMeetingDialog");
const QString ViewerName = QStringLiteral("MeetingRecordingViewer");

// A missing path and a path that is now a folder both give false.
bool isExistingFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace

// The profile name separates the same room and file opened under two profiles. For room 7 and
// "/a/b.mp4" the last part of the key is "7|/a/b.mp4".
ToolWidgetKey RecordedMeetingDialog::dialogKey(qint64 roomId, const QString &filePathName, ViewContext *viewContext)
{
    // One dialog per recording: a second recording of the room gets a dialog of its own.
    return ToolWidgetKey(DialogName, viewContext->profile()->profileName(),
                         QString::number(roomId) + QLatin1Char('|') + filePathName);
}

// Has no room id, so a file has one viewer key whichever room it came from. playRecord() and
// removeRecordedFile() find an open viewer only because both build the key here.
ToolWidgetKey RecordedMeetingDialog::viewerKey(const QString &filePathName, ViewContext *viewContext)
{
    return ToolWidgetKey(ViewerName, viewContext->profile()->profileName(), filePathName);
}

// The tool widget gets a factory for the dialog and may wrap the dialog in a scroll area, so the
// viewport can be hooked up only after the tool widget has returned.
void RecordedMeetingDialog::popup(qint64 roomId, const QString &filePathName, ViewContext *viewContext)
{
    // Without a global configuration the options keep their defaults.
    ToolWidgetOptions options;
    if (ApplicationConfig *config = ApplicationConfig::global())
        options.setInToolWindowIfOnDesktop(GeneralConfig::getFrom(config).m_viewMode == ViewMode::Split);
    ToolWidget *tool = ToolWidget::popup(
        [=] { return new RecordedMeetingDialog(roomId, filePathName, viewContext, nullptr); },
        viewContext->hostForToolWidget(), dialogKey(roomId, filePathName, viewContext), options);
    if (!tool)
        return;
    // The content can be a scroll area around the dialog, so the dialog is asked for separately
    // from content().
    auto *dialog = qobject_cast<RecordedMeetingDialog *>(tool->dialogWidget());
    if (!dialog)
        return;
    // Inside a scroll area the viewport has the width the user really sees, while the dialog
    // itself can stay wider. Its resize events are therefore watched as well. Installing the same
    // filter again is harmless, since Qt keeps one entry for it.
    if (auto *area = qobject_cast<MScrollArea *>(tool->content())) {
        area->setMinimumSize(1, 1);
        dialog->m_viewport = area->viewport();
        area->viewport()->installEventFilter(dialog);
    }
    // A tiny minimum lets the window become narrower than a row of buttons, which is when stacking
    // them is needed.
    tool->setMinimumSize(1, 1);
    // Repeats the choice of row or column, now that the viewport is known.
    dialog->updateButtonLayouts();
}

// The order matters: the controls must exist before they are laid out, coloured or read by
// updateDestination(), which also creates the first permission watcher. The file check comes last
// because it uses the details label and the file watcher.
RecordedMeetingDialog::RecordedMeetingDialog(qint64 roomId, const QString &filePathName, ViewContext *viewContext,
                                             QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_filePathName(filePathName)
    , m_viewContext(viewContext)
{
    setObjectName(QStringLiteral("recordedMeetingDialog"));
    setAutoFillBackground(true);
    // Takes over the host's palette before any control is created, so that updateColors() reads
    // the colours of the surrounding window.
    if (QWidget *host = viewContext->hostForToolWidget())
        MPalette::instance(host)->setInstanceOn(this);
    createControls();
    layoutControls();
    updateColors();
    updateDestination();

    Model *model = viewContext->model();
    Engine *engine = model->engine();
    connect(MPalette::instance(this), &MPalette::changed, this, &RecordedMeetingDialog::updateColors);
    connect(RoomDisplayNameWatcher::instance(roomId, model), &RoomDisplayNameWatcher::changed, this,
            &RecordedMeetingDialog::updateRoomName);
    // These two watchers are children of the dialog and end with it. They cover the room and
    // membership conditions that canSendToRoom() tests for the recording's own room.
    connect(new RoomWatcher(roomId, engine, this), &RoomWatcher::roomUpdatedOrDeleted, this,
            &RecordedMeetingDialog::updateSendButton);
    connect(new UserToRoomRelationWatcher(model->myUserId(), roomId, engine, this),
            &UserToRoomRelationWatcher::userToRoomRelationUpdatedOrDeleted, this,
            &RecordedMeetingDialog::updateSendButton);
    // The path is watched before the first check below, so a file that vanishes in between is
    // still noticed by one of the two.
    m_fileWatcher = new QFileSystemWatcher(this);
    m_fileWatcher->addPath(filePathName);
    connect(m_fileWatcher, &QFileSystemWatcher::fileChanged, this, &RecordedMeetingDialog::checkRecordedFileExists);
    setFocusProxy(m_thisRoomChoice);
    checkRecordedFileExists();
}

// Creates the widgets and sets their texts without placing them. The signals are connected at the
// end, so setting the initial state does not call slots that need the layouts.
void RecordedMeetingDialog::createControls()
{
    const DpiInfo dpi(this);
    setWindowTitle(Msg::recordingSaved());
    m_titleLabel = new MLabel(Msg::recordingSaved(), this);
    QFont titleFont = Typography::global()->bodyFont(this);
    // A font sized in pixels reports a point size of -1, so each unit is scaled on its own. 10 pt
    // becomes 15 pt; 15 px becomes 22.5 and is rounded to 23 px.
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    else
        titleFont.setPixelSize(int(std::lround(titleFont.pixelSize() * 1.5)));
    titleFont.setWeight(QFont::DemiBold);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setWordWrapEnabled(true);

    m_roomLabel = new MLabel(this);
    m_roomLabel->setTextElidingEnabled(true);
    m_roomLabel->setTextContrastLevel(2);
    m_checkIcon = new SvgIconWidget(Glyphs::circleCheckMark(), this);

    m_fileCard = new PopupBoxSection(this);
    m_fileCard->setObjectName(QStringLiteral("recordingFileCard"));
    m_iconTile = new QFrame(m_fileCard);
    m_iconTile->setObjectName(QStringLiteral("recordingFileIconTile"));
    const QFileInfo info(m_filePathName);
    // Only the suffix decides, in either case: "a.MP4" gets the camera, while any other suffix or
    // none gets the sound wave.
    m_fileTypeIcon = new SvgIconWidget(info.suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0
                                           ? Glyphs::videoCamera()
                                           : Glyphs::soundWave(),
                                       m_iconTile);
    m_fileNameLabel = new MLabel(info.fileName(), m_fileCard);
    // A long name is cut to fit the card, so the tooltip carries the full name.
    m_fileNameLabel->setTextElidingEnabled(true);
    m_fileNameLabel->setToolTip(info.fileName());
    QFont nameFont = m_fileNameLabel->font();
    nameFont.setWeight(QFont::Medium);
    m_fileNameLabel->setFont(nameFont);
    m_detailsLabel = new MLabel(m_fileCard);
    m_detailsLabel->setTextContrastLevel(2);
    m_playButton = new MButton(Glyphs::circleStart(), Msg::play(), m_fileCard);
    m_folderButton = new MButton(Glyphs::folder(), Msg::showInFolder(), m_fileCard);

    m_thisRoomChoice = new MCheckBox(MCheckBox::RadioButton, QString(), this);
    m_thisRoomChoice->setObjectName(QStringLiteral("sendRecordingToThisRoom"));
    m_otherRoomChoice = new MCheckBox(MCheckBox::RadioButton, Msg::sendToOtherRoom(), this);
    m_otherRoomChoice->setObjectName(QStringLiteral("sendRecordingToOtherRoom"));
    m_otherRoomChoice->setAccessibleName(Msg::sendToOtherRoom());
    for (MCheckBox *choice : {m_thisRoomChoice, m_otherRoomChoice})
        choice->setContentsMargins(dpi.dipToLogicalMargins(0, 4, 0, 4));
    // The room of the recording is the initial destination. Later code reads only
    // m_otherRoomChoice, and takes "not checked" to mean this room.
    m_thisRoomChoice->setChecked(true);
    m_roomSelector = new RoomSelectorWidget(m_roomId, m_viewContext, this);

    m_footerLine = new QFrame(this);
    m_footerLine->setObjectName(QStringLiteral("recordingFooterLine"));
    m_footerLine->setFixedHeight(1);
    m_deleteButton = new MButton(Glyphs::trashCan(), Msg::deleteRecord(), this);
    m_deleteButton->setStyle(MButtonStyleLight::global());
    m_sendButton = new MButton(Resources::global().m_sendToThisRoomIcon, TrCommon::send(), this);
    m_sendButton->setObjectName(QStringLiteral("sendRecording"));
    // An auto-default button can be pressed by Enter while the focus is elsewhere in a dialog.
    // Turning this off keeps Enter from starting an action such as Delete by accident.
    for (MButton *button : {m_playButton, m_folderButton, m_deleteButton, m_sendButton})
        button->setAutoDefault(false);
    // Fills the room label and the text of the first choice, which were created empty, so both
    // must exist by now.
    updateRoomName();

    connect(m_otherRoomChoice, &MCheckBox::toggled, this, &RecordedMeetingDialog::updateDestination);
    connect(m_roomSelector, &RoomSelectorWidget::selectionChanged, this, &RecordedMeetingDialog::updateSendButton);
    connect(m_sendButton, &MButton::clicked, this, &RecordedMeetingDialog::sendRecord);
    connect(m_playButton, &MButton::clicked, this, &RecordedMeetingDialog::playRecord);
    connect(m_folderButton, &MButton::clicked, this, [this] { DesktopUtil::openContainingFolder(m_filePathName); });
    connect(m_deleteButton, &MButton::clicked, this, &RecordedMeetingDialog::deleteRecord);
}

// Stacks four blocks: header, file card, destination and footer. Only the destination has a
// stretch factor, so it takes the spare height. Sizes are given in device-independent units and
// converted for the dialog's DPI.
void RecordedMeetingDialog::layoutControls()
{
    const DpiInfo dpi(this);
    m_dialogLayout = new QVBoxLayout(this);
    m_dialogLayout->setContentsMargins(dpi.dipToLogicalMargins(24));
    m_dialogLayout->setSpacing(dpi.dipToLogicalY(20));

    auto *header = new QHBoxLayout;
    header->setSpacing(dpi.dipToLogicalX(16));
    m_checkIcon->setFixedSize(dpi.dipToLogicalSize(32));
    header->addWidget(m_checkIcon, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(dpi.dipToLogicalY(4));
    titles->addWidget(m_titleLabel);
    titles->addWidget(m_roomLabel);
    header->addLayout(titles, 1);
    m_dialogLayout->addLayout(header);
    m_dialogLayout->setAlignment(header, Qt::AlignTop);

    m_fileCard->setMinimumHeight(dpi.dipToLogicalY(160));
    m_cardLayout = new QVBoxLayout(m_fileCard);
    m_cardLayout->setContentsMargins(dpi.dipToLogicalMargins(16));
    m_cardLayout->setSpacing(dpi.dipToLogicalY(12));
    m_cardLayout->setAlignment(Qt::AlignVCenter);
    auto *fileRow = new QHBoxLayout;
    fileRow->setSpacing(dpi.dipToLogicalX(12));
    m_iconTile->setFixedSize(dpi.dipToLogicalSize(44));
    auto *tileLayout = new QVBoxLayout(m_iconTile);
    tileLayout->setContentsMargins(dpi.dipToLogicalMargins(12));
    tileLayout->addWidget(m_fileTypeIcon);
    fileRow->addWidget(m_iconTile);
    auto *names = new QVBoxLayout;
    names->setSpacing(dpi.dipToLogicalY(4));
    names->addWidget(m_fileNameLabel);
    names->addWidget(m_detailsLabel);
    fileRow->addLayout(names, 1);
    m_cardLayout->addLayout(fileRow);
    // A plain QBoxLayout is used because updateButtonLayouts() switches its direction at run time.
    // Its spacing must equal the gap that method counts with.
    m_cardButtonBox = new QBoxLayout(QBoxLayout::LeftToRight);
    m_cardButtonBox->setContentsMargins(0, 0, 0, 0);
    m_cardButtonBox->setSpacing(dpi.dipToLogicalX(12));
    m_cardButtonBox->addWidget(m_playButton, 0, Qt::AlignCenter);
    m_cardButtonBox->addWidget(m_folderButton, 0, Qt::AlignCenter);
    m_cardLayout->addLayout(m_cardButtonBox);
    m_cardLayout->setAlignment(m_cardButtonBox, Qt::AlignHCenter);
    m_dialogLayout->addWidget(m_fileCard, 0, Qt::AlignTop);

    auto *destination = new QVBoxLayout;
    destination->setSpacing(dpi.dipToLogicalY(6));
    destination->addWidget(m_thisRoomChoice);
    destination->addWidget(m_otherRoomChoice);
    // The selector has the stretch factor and fills the space while it is visible. When it is
    // hidden, the stretch below takes the space and keeps the two choices at the top.
    destination->addWidget(m_roomSelector, 1);
    destination->addStretch();
    m_dialogLayout->addLayout(destination, 1);

    auto *footer = new QVBoxLayout;
    footer->setSpacing(dpi.dipToLogicalY(12));
    footer->addWidget(m_footerLine);
    m_footerButtonBox = new QBoxLayout(QBoxLayout::LeftToRight);
    m_footerButtonBox->setContentsMargins(0, 0, 0, 0);
    m_footerButtonBox->setSpacing(dpi.dipToLogicalX(12));
    m_footerButtonBox->addWidget(m_deleteButton, 0, Qt::AlignCenter);
    // In a row this stretch pushes Delete to the left edge and Send to the right edge.
    m_footerButtonBox->addStretch();
    m_footerButtonBox->addWidget(m_sendButton, 0, Qt::AlignCenter);
    footer->addLayout(m_footerButtonBox);
    m_dialogLayout->addLayout(footer);
}

// The width is fixed at 600 units and the height follows from it, because the title can wrap. The
// result is never below the minimum size hint.
QSize RecordedMeetingDialog::sizeHint() const
{
    const DpiInfo dpi(this);
    const int width = dpi.dipToLogicalX(600);
    QLayout *layout = this->layout();
    int height = 0;
    if (layout)
        height = layout->hasHeightForWidth() ? layout->heightForWidth(width) : layout->sizeHint().height();
    return QSize(width, height).expandedTo(minimumSizeHint());
}

// Only observes the viewport: the event still goes to the base class and is not consumed.
bool RecordedMeetingDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        updateButtonLayouts();
    return QWidget::eventFilter(watched, event);
}

void RecordedMeetingDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateButtonLayouts();
}

// Puts each button pair in a row if it fits, otherwise in a column. The card and the footer are
// judged separately, as the card loses its own margins too. It runs on resizes of the dialog and
// of the viewport.
void RecordedMeetingDialog::updateButtonLayouts()
{
    // Resizes can arrive before layoutControls() has created the layouts.
    if (!m_dialogLayout)
        return;
    const DpiInfo dpi(this);
    // The viewport width comes first, then the parent's, and the dialog's own width is the last
    // resort. Button rows can hold the dialog wider than the visible area, so its own width could
    // hide the need to stack.
    int available = width();
    if (m_viewport)
        available = m_viewport->contentsRect().width();
    else if (QWidget *parent = parentWidget())
        available = parent->contentsRect().width();
    const QMargins dialogMargins = m_dialogLayout->contentsMargins();
    available -= dialogMargins.left() + dialogMargins.right();
    const int gap = dpi.dipToLogicalX(12);
    const int verticalGap = dpi.dipToLogicalY(8);
    bool changed = false;

    const QMargins cardMargins = m_cardLayout->contentsMargins();
    // With a viewport of 400, margins of 24 leave 352, and card margins of 16 leave 320. Card
    // buttons of 150 and 160 need 322 with the gap of 12, so they are stacked. Footer buttons of
    // 150 and 100 need 262 of the 352 and stay in a row.
    const bool cardStacked = available - cardMargins.left() - cardMargins.right()
                             < gap + m_playButton->sizeHint().width() + m_folderButton->sizeHint().width();
    const QBoxLayout::Direction cardDirection = cardStacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // An unchanged direction leaves the layout alone, so a resize that crosses no limit causes no
    // further layout work.
    if (m_cardButtonBox->direction() != cardDirection) {
        m_cardButtonBox->setDirection(cardDirection);
        m_cardButtonBox->setSpacing(cardStacked ? verticalGap : gap);
        changed = true;
    }

    const bool footerStacked =
        available < gap + m_deleteButton->sizeHint().width() + m_sendButton->sizeHint().width();
    const QBoxLayout::Direction footerDirection = footerStacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_footerButtonBox->direction() != footerDirection) {
        m_footerButtonBox->setDirection(footerDirection);
        m_footerButtonBox->setSpacing(footerStacked ? verticalGap : gap);
        // Stacked buttons are centred in the column. In a row the alignment is cleared and the
        // stretch between them sets their places.
        const Qt::Alignment alignment = footerStacked ? Qt::AlignHCenter : Qt::Alignment();
        m_footerButtonBox->setAlignment(m_deleteButton, alignment);
        m_footerButtonBox->setAlignment(m_sendButton, alignment);
        changed = true;
    }
    // The other direction changes the height needed, so the card, the dialog and the cached layout
    // sizes are all marked as out of date.
    if (changed) {
        m_fileCard->updateGeometry();
        updateGeometry();
        m_dialogLayout->invalidate();
    }
}

// Runs once at construction and then on each change of the file. It either discards the dialog or
// refreshes the type and size shown.
void RecordedMeetingDialog::checkRecordedFileExists()
{
    const QFileInfo info(m_filePathName);
    if (!info.isFile()) {
        // Deletion is deferred because this can run inside the constructor, with popup() still
        // using the dialog, or inside a signal of the file watcher, which is a child of the
        // dialog.
        deleteLater();
        return;
    }
    m_detailsLabel->setText(info.suffix().toUpper() + QStringLiteral(" · ") + DataSizeFormatter::format(info.size()));
    // Some watchers drop a path whose file was replaced; keep watching it.
    if (!m_fileWatcher->files().contains(m_filePathName))
        m_fileWatcher->addPath(m_filePathName);
}

// Brings an open viewer of this file to the front and creates one only if the key finds none.
void RecordedMeetingDialog::playRecord()
{
    const ToolWidgetKey key = viewerKey(m_filePathName, m_viewContext);
    if (ToolWidget *viewer = ToolWidget::find(key)) {
        WidgetUtil::showRaiseActivate(viewer->window());
        viewer->setFocus(Qt::PopupFocusReason);
        return;
    }
    // A null result means that the file type has no viewer; it is logged and the dialog stays
    // usable.
    FileViewer *viewer = FileViewer::createInstance(m_filePathName, this);
    if (!viewer) {
        qCritical() << "No internal viewer for meeting recording:" << m_filePathName;
        return;
    }
    // The viewer exists already, so the factory only hands it over. It is stored under the key
    // searched above, which is how the next Play or a deletion finds it.
    ToolWidget::popup([viewer] { return viewer; }, m_viewContext->hostForToolWidget(), key,
                      ToolWidgetOptions().setInScrollArea(false).setMaximizePolicy(OverlayWidget::AlwaysMaximize));
}

// Deletes nothing itself: removeRecordedFile() runs only when the box reports confirmation.
void RecordedMeetingDialog::deleteRecord()
{
    auto *box = new DeleteConfirmationBox(this);
    connect(box, &MConfirmationBox::confirmed, this, &RecordedMeetingDialog::removeRecordedFile);
    box->popupIn(this);
}

// The viewer goes first because it may hold the file open, and Windows usually refuses to delete
// an open file. If removal fails, the dialog stays open with the file still in place, so the user
// can try again.
void RecordedMeetingDialog::removeRecordedFile()
{
    if (ToolWidget *viewer = ToolWidget::find(viewerKey(m_filePathName, m_viewContext)))
        delete viewer;
    QFile file(m_filePathName);
    if (!file.remove()) {
        qCritical() << "Cannot delete file:" << m_filePathName << file.errorString();
        return;
    }
    // Closing waits for the next event loop pass, since this slot runs inside a signal of the
    // confirmation box. With the dialog as context, the call is dropped if the file check has
    // deleted the dialog first.
    QTimer::singleShot(0, this, [this] { close(); });
}

// The selector counts only while the other-room choice is checked. A result of 0 stands for no
// destination, and canSendToRoom() refuses it.
qint64 RecordedMeetingDialog::destinationRoomId() const
{
    return m_otherRoomChoice->isChecked() ? m_roomSelector->selectedRoomId() : m_roomId;
}

// The room must be known locally, the user must be in it, the file must exist and the attach
// permission must be granted. That permission comes from the current watcher, so
// updateSendButton() moves the watcher to the same room before it asks. Without a watcher the
// answer is false.
bool RecordedMeetingDialog::canSendToRoom(qint64 roomId) const
{
    if (roomId == 0)
        return false;
    Model *model = m_viewContext->model();
    Engine *engine = model->engine();
    if (engine->roomEngine()->findRoomByRoomId(roomId).isNull())
        return false;
    if (!engine->roomEngine()->isUserInRoom(model->myUserId(), roomId))
        return false;
    if (!isExistingFile(m_filePathName))
        return false;
    // The server decides in the end; the button follows what it would allow.
    return m_attachPermissionWatcher && m_attachPermissionWatcher->permission().isGranted();
}

// The conditions are tested again on the click, as the file can vanish after the button was
// enabled. On refusal the button is brought up to date instead of the box being opened.
void RecordedMeetingDialog::sendRecord()
{
    const qint64 roomId = destinationRoomId();
    if (canSendToRoom(roomId))
        SendToRoomConfirmationBox::popup(roomId, m_viewContext, m_filePathName, this);
    else
        updateSendButton();
}

void RecordedMeetingDialog::updateRoomName()
{
    const QString text = Msg::roomName().arg(m_viewContext->model()->roomDisplayName(m_roomId));
    m_roomLabel->setText(text);
    m_roomLabel->setToolTip(text);
    m_thisRoomChoice->setText(Msg::sendToThisRoom());
    m_thisRoomChoice->setAccessibleName(Msg::sendToThisRoom());
}

// Shows the selector only for the other-room choice and then re-evaluates Send, since the
// destination may have changed.
void RecordedMeetingDialog::updateDestination()
{
    const bool other = m_otherRoomChoice->isChecked();
    m_roomSelector->setEnabled(other);
    m_roomSelector->setVisible(other);
    if (other)
        m_roomSelector->focusFilter();
    updateSendButton();
    updateGeometry();
    // The height is fitted on the next event loop pass, when the selector's new visibility has
    // reached the layout. During construction this also gives popup() time to put the dialog into
    // its window.
    QTimer::singleShot(0, this, &RecordedMeetingDialog::updateWindowHeight);
}

// Keeps one permission watcher, for the current destination, and replaces it only when the room
// changes. A call from the watcher's own signal finds the same room and so does not delete the
// sender. For room 0 there is no watcher and Send is disabled.
void RecordedMeetingDialog::updateSendButton()
{
    const qint64 roomId = destinationRoomId();
    if (!m_attachPermissionWatcher || m_attachPermissionRoomId != roomId) {
        delete m_attachPermissionWatcher;
        m_attachPermissionWatcher = nullptr;
        m_attachPermissionRoomId = roomId;
        if (roomId != 0) {
            Model *model = m_viewContext->model();
            m_attachPermissionWatcher =
                new CreateAttachmentWithNewTextMessagePermissionWatcher(roomId, false, model->myUserId(), model->engine(), this);
            connect(m_attachPermissionWatcher, &PermissionWatcher::changed, this, &RecordedMeetingDialog::updateSendButton);
        }
    }
    m_sendButton->setEnabled(canSendToRoom(roomId));
}

// The icons are coloured separately because they take an explicit colour rather than one from the
// widget palette.
void RecordedMeetingDialog::updateColors()
{
    MPalette *palette = MPalette::instance(this);
    setPalette(palette->qpalette());
    m_checkIcon->setColor(palette->green());
    m_fileTypeIcon->setColor(palette->blue());
}

// Fits the height of the surrounding window to the content after the selector was shown or hidden,
// keeping its position and width.
void RecordedMeetingDialog::updateWindowHeight()
{
    QWidget *window = this->window();
    // There is nothing to fit while the dialog has no visible window around it, and a maximized or
    // full-screen window keeps its size.
    if (window == this || !window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    // Inside the main window a refit would resize the whole application, so only a separate window
    // is changed.
    if (!(window->windowFlags() & Qt::Window) || window == m_viewContext->mainWidget()->window())
        return;
    // Makes the layout apply pending changes, so the sizes read below include the current state of
    // the selector.
    m_dialogLayout->activate();
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int frameExtra = frame.height() - inner.height();
    // The height is asked for a width the layout can really have, even if the dialog is narrower
    // at the moment.
    const int innerWidth = qMax(contentsRect().width(), m_dialogLayout->minimumSize().width());
    const int contentHeight = m_dialogLayout->hasHeightForWidth() ? m_dialogLayout->heightForWidth(innerWidth)
                                                                  : m_dialogLayout->sizeHint().height();
    // The frame around the content is added back: a frame of 640 over an inner height of 600 gives
    // 40, so content of 500 needs a frame of 540.
    QRect target(frame.left(), frame.top(), frame.width(), frameExtra + contentHeight);
    if (QScreen *screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        // Cuts off what would leave the screen: a frame at y 300 with height 900 on a screen area
        // of 0 to 999 is reduced to 700.
        target = target.intersected(available);
    }
    WidgetUtil::setFrameGeometry(window, target);
}

} // namespace meeting_recorder_impl
