/*
 * Keeps one choice, the kind of room to open, and combines it with two room ids set from outside
 * to answer which room that is. Clicking the button builds a fresh menu from the kinds that
 * currently have a room; triggering an entry stores the choice, renames the button and emits the
 * change signal. The intercom settings live in a child widget whose own changes are passed on
 * through the same signal, so an owner has one signal to follow.
 */
#include "impl/AfterLoginBehaviorWidget.h"

#include "impl/IntercomSettingsWidget.h"
#include "impl/Msg.h"

#include "dpi/DpiInfo.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/mmenu/MMenu.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace user_creation_wizard_impl {

namespace {

constexpr int SpacingInDip = 12;
// Carries the enum value on a menu entry; onRoomTypeToOpenButtonClicked writes it and
// onMenuActionTriggered reads it back.
const char *const RoomTypeProperty = "RoomTypeToOpen";

} // namespace

// The button's text is read from m_roomTypeToOpen, which works because that member is declared,
// and therefore constructed, before m_choiceButton. Keep this order in the header.
AfterLoginBehaviorWidget::AfterLoginBehaviorWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_choiceButton(new MButton(m_roomTypeToOpen.displayName(), this))
    , m_intercomSettingsWidget(new IntercomSettingsWidget(this))
{
    auto *label = new QLabel(Msg::behaviorAfterLogin() + QStringLiteral(":"), this);
    label->setWordWrap(true);
    m_choiceButton->setStyle(MButtonStyleLink::global());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalY(SpacingInDip));
    layout->addWidget(label);
    layout->addWidget(m_choiceButton, 0, Qt::AlignLeft);
    layout->addWidget(m_intercomSettingsWidget);
    connect(m_choiceButton, &MButton::clicked, this, &AfterLoginBehaviorWidget::onRoomTypeToOpenButtonClicked);
    connect(m_intercomSettingsWidget, &IntercomSettingsWidget::changed, this, &AfterLoginBehaviorWidget::changed);
    // With no room known yet the widget starts hidden, until an owner passes at least one id other
    // than -1.
    setRoomsToChooseFrom(-1, -1);
}

void AfterLoginBehaviorWidget::setRoomsToChooseFrom(qint64 privateRoomId, qint64 publicRoomId)
{
    m_privateRoomId = privateRoomId;
    m_publicRoomId = publicRoomId;
    adjustControls();
}

// Entries are held by QPointer, so those destroyed together with their menu have become null and
// are left out here.
QList<QAction *> AfterLoginBehaviorWidget::menuActions() const
{
    QList<QAction *> actions;
    for (const QPointer<QAction> &action : m_menuActions) {
        if (action)
            actions.append(action);
    }
    return actions;
}

// Returns -1 when there is nothing to open. That covers DoNothing and also a chosen kind whose id
// is -1: with ids 7 and -1, Private gives 7 and Public gives -1.
qint64 AfterLoginBehaviorWidget::roomIdToOpen() const
{
    switch (m_roomTypeToOpen.value()) {
    case RoomTypeToOpen::DoNothing:
        return -1;
    case RoomTypeToOpen::Private:
        return m_privateRoomId;
    case RoomTypeToOpen::Public:
        return m_publicRoomId;
    }
    qCritical().noquote() << "Unhandled case: " + m_roomTypeToOpen.name();
    return -1;
}

IntercomSettings AfterLoginBehaviorWidget::intercomSettings() const
{
    return m_intercomSettingsWidget->intercomSettings();
}

void AfterLoginBehaviorWidget::onRoomTypeToOpenButtonClicked()
{
    auto *menu = new MMenu(this);
    m_menu = menu;
    // Forgets the entries of an earlier menu, so menuActions describes the latest one.
    m_menuActions.clear();
    for (const RoomTypeToOpen &type : RoomTypeToOpen::all()) {
        // Kinds without a room are left out: with ids 7 and -1 the menu has no Public entry.
        // DoNothing is never filtered.
        if ((type == RoomTypeToOpen::Private && m_privateRoomId == -1)
            || (type == RoomTypeToOpen::Public && m_publicRoomId == -1))
            continue;
        MAction *action = menu->addAction(type.displayName());
        action->setProperty(RoomTypeProperty, int(type.value()));
        // The current choice stays in the menu but is disabled, which shows the selection without
        // letting it be picked again.
        action->setEnabled(type != m_roomTypeToOpen);
        connect(action, &QAction::triggered, this, &AfterLoginBehaviorWidget::onMenuActionTriggered);
        m_menuActions.append(action);
    }
    menu->popup();
}

void AfterLoginBehaviorWidget::onMenuActionTriggered()
{
    // sender() yields an object only while a signal is being delivered, so calling this slot
    // directly ends in the error branch.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action) {
        qCritical() << "Unexpected sender type";
        return;
    }
    const RoomTypeToOpen type = RoomTypeToOpen::fromInt(action->property(RoomTypeProperty).toInt());
    if (type != m_roomTypeToOpen) {
        m_roomTypeToOpen = type;
        m_choiceButton->setText(type.displayName());
        emit changed();
    }
    adjustControls();
}

void AfterLoginBehaviorWidget::adjustControls()
{
    // One known room is enough to show the widget. The intercom settings apply to an opened room,
    // so they are disabled while none is to be opened.
    setVisible(m_privateRoomId != -1 || m_publicRoomId != -1);
    m_intercomSettingsWidget->setEnabled(m_roomTypeToOpen != RoomTypeToOpen::DoNothing);
}

} // namespace user_creation_wizard_impl
