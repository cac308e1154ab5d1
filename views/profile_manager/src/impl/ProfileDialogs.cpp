/*
 * Two small windows that ask for a profile name, one to create a profile and one to rename it.
 * Each popup() gives ToolWidget a factory and a key, and the button and the Return key of a dialog
 * both lead to one commit slot. That slot checks the field again and calls ApplicationConfig; on
 * failure it puts an error into the field and stays open, otherwise it ends the dialog with
 * deleteLater(). adjustControls() ties the button to the validity of the field, once during
 * construction and then on each text change.
 */
#include "impl/ProfileDialogs.h"

#include "impl/Msg.h"
#include "impl/ProfileNameField.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"
#include "widgets/window/WidgetUtil.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QTimer>

#include <algorithm>

namespace profile_manager_impl {

namespace {

// The focus reason carries the direction of travel to the receiving widget. When the search yields
// no widget, the focus stays where it is.
void focusNext(QWidget *dialog, bool next)
{
    if (QWidget *widget = WidgetUtil::nextFocusWidget(dialog, nullptr, next, true))
        widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

CreateProfileDialog::CreateProfileDialog(ProfileManagerNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_nameField(new ProfileNameField(ProfileNameField::Create, needs, this))
    , m_createButton(new MButton(TrCommon::create(), this))
    , m_layout(new QGridLayout(this))
{
    setWindowTitle(actionText());
    m_createButton->setStyle(MButtonStyleBase::global());
    m_layout->setAlignment(Qt::AlignVCenter);
    m_layout->addWidget(m_nameField, 0, 0, 1, 2);
    // Row 1 holds no widget. Its minimum height is the gap between the field in row 0 and the
    // button in row 2, and makeRoomForTheMessage() raises it when a message needs more.
    m_layout->setRowMinimumHeight(1, DpiInfo(this).dipToLogicalY(MessageGapDip));
    m_layout->addWidget(m_createButton, 2, 0, 1, 2, Qt::AlignCenter);
    connect(m_nameField, &MTextField::supportingTextHeightChanged, this, &CreateProfileDialog::makeRoomForTheMessage);
    // No text change has been signalled yet, so the button takes its first state from the field
    // here.
    adjustControls();
    connect(m_nameField, &ProfileNameField::textChanged, this, &CreateProfileDialog::adjustControls);
    connect(m_nameField, &ProfileNameField::returnPressed, this, &CreateProfileDialog::onCreateProfileButtonClicked);
    connect(m_createButton, &QAbstractButton::clicked, this, &CreateProfileDialog::onCreateProfileButtonClicked);
    // Runs on a later turn of the event loop, once the constructor has returned and the caller can
    // show the dialog. With the field as context object, the call is dropped if the field is
    // destroyed first. qOverload picks the setFocus() without a reason argument.
    QTimer::singleShot(0, m_nameField, qOverload<>(&QWidget::setFocus));
}

QString CreateProfileDialog::actionText()
{
    return Msg::create_a_new_profile();
}

void CreateProfileDialog::popup(ProfileManagerNeeds *needs, QWidget *host)
{
    // The key carries no profile name, unlike that of the rename dialog, because nothing tells two
    // create dialogs apart.
    ToolWidget::popup([needs] { return new CreateProfileDialog(needs, nullptr); }, host,
                      ToolWidgetKey(QStringLiteral("profile_manager_impl::CreateProfileDialog")), ToolWidgetOptions());
}

void CreateProfileDialog::adjustControls()
{
    m_createButton->setEnabled(m_nameField->isTextValid());
}

void CreateProfileDialog::makeRoomForTheMessage()
{
    const DpiInfo dpi(this);
    // At a scale of 1, a message 20 high gives max(16, 20 + 6) = 26, while one 8 high gives
    // max(16, 14) = 16, so the plain gap remains.
    const int room = std::max(dpi.dipToLogicalY(MessageGapDip),
                              m_nameField->supportingTextHeight() + dpi.dipToLogicalY(MessageMarginDip));
    if (m_layout->rowMinimumHeight(1) == room)
        return;
    m_layout->setRowMinimumHeight(1, room);
    // Redoes the layout now instead of on a later layout event, so that the size hint read below
    // includes the new row height.
    m_layout->activate();
    // The dialog may sit inside another window, so the top-level widget is the one to enlarge. It
    // is only ever enlarged: a shorter message shrinks the row but leaves the window height alone.
    QWidget *top = window();
    const int needed = top->sizeHint().height();
    if (top->height() < needed)
        top->resize(top->width(), needed);
}

void CreateProfileDialog::onCreateProfileButtonClicked()
{
    // The Return key does not go through the button, so the disabled button does not stop an
    // invalid name on that path.
    if (!m_nameField->isTextValid())
        return;
    // A null result keeps the dialog open with the typed name still in the field, ready for
    // another try.
    if (!ApplicationConfig::global()->getOrCreateProfile(m_nameField->text())) {
        m_nameField->setErrorText(Msg::profile_not_saved());
        return;
    }
    // The slot runs inside a signal of a child widget, so deleting the dialog directly would
    // destroy the sender while it is still emitting.
    deleteLater();
}

QSize CreateProfileDialog::sizeHint() const
{
    // Only the width is fixed. The height comes from the layout, which is how a taller row 1
    // reaches the window's size hint.
    return QSize(DpiInfo(this).dipToLogicalX(240), QWidget::sizeHint().height());
}

bool CreateProfileDialog::focusNextPrevChild(bool next)
{
    // Returning true tells Qt that the key was handled, even when no widget took the focus, so
    // QWidget's own search does not run.
    focusNext(this, next);
    return true;
}

RenameProfileDialog::RenameProfileDialog(const QString &profileName, ProfileManagerNeeds *needs)
    : QWidget(nullptr)
    , m_profileName(profileName)
    , m_nameField(new ProfileNameField(ProfileNameField::Rename, needs, this))
    , m_renameButton(new MButton(TrCommon::rename(), this))
    , m_guard(new UnsavedChangesGuard(this))
{
    setWindowTitle(profileName + QStringLiteral(" - ") + actionText());
    m_renameButton->setStyle(MButtonStyleBase::global());
    // Filled in before the guard starts to watch the editor, so the initial name is not a change
    // made under its watch.
    m_nameField->setText(profileName);
    m_nameField->selectAll();
    connect(m_nameField, &ProfileNameField::textChanged, this, &RenameProfileDialog::adjustControls);
    connect(m_nameField, &ProfileNameField::returnPressed, this, &RenameProfileDialog::saveAndClose);
    connect(m_renameButton, &QAbstractButton::clicked, this, &RenameProfileDialog::saveAndClose);
    m_guard->watch(m_nameField->editor());
    // Saving on the guard's request takes the same path as the button, including the validity
    // check and the error message.
    connect(m_guard, &UnsavedChangesGuard::saveRequested, this, &RenameProfileDialog::saveAndClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_nameField);
    layout->addWidget(m_renameButton, 0, Qt::AlignCenter);
    // The validator reports names of existing profiles as in use. That includes the prefilled one,
    // so the button starts disabled until the name is changed.
    adjustControls();
    QTimer::singleShot(0, m_nameField, qOverload<>(&QWidget::setFocus));
}

QString RenameProfileDialog::actionText()
{
    return Msg::rename_profile();
}

void RenameProfileDialog::popup(const QString &profileName, ProfileManagerNeeds *needs, QWidget *host)
{
    // The name is captured by value, so the factory does not depend on the lifetime of the
    // caller's string. It is also part of the key, which tells the dialogs of different profiles
    // apart.
    ToolWidget::popup([profileName, needs] { return new RenameProfileDialog(profileName, needs); }, host,
                      ToolWidgetKey(QStringLiteral("profile_manager_impl::RenameProfileDialog"), profileName),
                      ToolWidgetOptions());
}

void RenameProfileDialog::adjustControls()
{
    m_renameButton->setEnabled(m_nameField->isTextValid());
}

void RenameProfileDialog::saveAndClose()
{
    if (!m_nameField->isTextValid())
        return;
    ApplicationConfig *config = ApplicationConfig::global();
    // A null result alone is not treated as a failure. If the old name is no longer found either,
    // there is nothing left to rename and the dialog closes.
    if (!config->renameProfile(m_profileName, m_nameField->text()) && config->findProfile(m_profileName)) {
        // The store refused or could not write: the profile keeps its old name.
        m_nameField->setErrorText(Msg::profile_not_saved());
        return;
    }
    // Switched off before the dialog goes, so that the guard does not ask about an edit that has
    // just been dealt with.
    m_guard->setUnsavedChangesBoxRequired(false);
    deleteLater();
}

QSize RenameProfileDialog::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(295, 130);
}

bool RenameProfileDialog::focusNextPrevChild(bool next)
{
    focusNext(this, next);
    return true;
}

} // namespace profile_manager_impl
