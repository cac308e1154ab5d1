/*
 * Shows one user's picture, a button for the account settings and the editable profile fields in a
 * tool window, and decides when that window may go away. Closing passes through closeEvent(),
 * which lets the window close when nothing is pending, waits while a save is running, and
 * otherwise asks about the edits. m_isClosingAfterSave carries the wish to close over to the
 * answer of the server, which comes back as the saved or saveRefused signal of the fields widget.
 */
#include "impl/user_profile/UserProfileDialog.h"

#include "impl/UserActionsUtil.h"
#include "impl/user_picture/UserPictureControlWidget.h"
#include "impl/user_profile/UserProfileFieldsWidget.h"

#include "Model.h"
#include "UserAccountSettingsContextMenuAction.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "entity_watchers/EntityWatchers.h"
#include "internationalization/TrCommon.h"
#include "prime/StringUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace {

constexpr int WidthInDip = 400;
constexpr int HeightInDip = 640;

} // namespace

UserProfileDialog::UserProfileDialog(qint64 userId, ViewContext *viewContext)
    : m_fieldsWidget(new UserProfileFieldsWidget(userId, viewContext, this))
    , m_pictureControl(new UserPictureControlWidget(userId, viewContext, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(findUser(viewContext, userId).displayName() + QStringLiteral(" - ") + TrCommon::userProfile()
                   + QStringLiteral(" - ") + QGuiApplication::applicationDisplayName());
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignVCenter);
    // The right margin is zero here and set on the top row instead, so that the fields widget
    // reaches the right edge of the window.
    layout->setContentsMargins(dpi.dipToLogicalX(6), dpi.dipToLogicalY(6), 0, dpi.dipToLogicalY(6));
    auto *topRow = new QHBoxLayout;
    topRow->setAlignment(Qt::AlignTop);
    topRow->setContentsMargins(0, 0, dpi.dipToLogicalX(8), 0);
    topRow->addWidget(m_pictureControl);
    auto *settingsAction = new UserAccountSettingsContextMenuAction(userId, viewContext, this);
    auto *settingsButton = new MButton(settingsAction, this);
    settingsButton->setText(settingsAction->text());
    settingsButton->setStyle(MButtonStyleLight::global());
    settingsButton->setObjectName(QStringLiteral("userAccountSettingsButton"));
    topRow->addWidget(settingsButton, 0, Qt::AlignBottom);
    topRow->addStretch();
    layout->addLayout(topRow);
    layout->addWidget(m_fieldsWidget, 0, Qt::AlignTop);
    auto *userWatcher = new UserWatcher(userId, viewContext->model()->engine(), this);
    // deleteLater() does not pass through closeEvent(), so edits on a user who is gone raise no
    // question.
    connect(userWatcher, &UserWatcher::userDeleted, this, &QObject::deleteLater);
    // A save asked for on closing closes the dialog once the server has taken it.
    connect(m_fieldsWidget, &UserProfileFieldsWidget::saved, this, [this] {
        if (m_isClosingAfterSave)
            deleteLater();
    });
    // Without this reset, a later save made with the Save button would close the dialog unasked.
    connect(m_fieldsWidget, &UserProfileFieldsWidget::saveRefused, this, [this] { m_isClosingAfterSave = false; });
}

void UserProfileDialog::popup(qint64 userId, ViewContext *viewContext)
{
    // The key joins class, profile name and user id, so two users, or one user seen from two
    // profiles, get different keys.
    const ToolWidgetKey key(StringUtil::shortClassNameFromFullMethodName(
                                QStringLiteral("static void user_actions_impl::UserProfileDialog::popup(qint64, ViewContext*)")),
                            viewContext->profile()->profileName(), userId);
    ToolWidget::popup([userId, viewContext] { return new UserProfileDialog(userId, viewContext); },
                      viewContext->hostForToolWidget(), key, toolWidgetOptions());
}

QSize UserProfileDialog::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(WidthInDip, HeightInDip));
}

void UserProfileDialog::closeEvent(QCloseEvent *event)
{
    // The test for isSaving() is needed beside hasUnsavedChanges(): during a save the fields
    // widget is disabled, its Save button then reports disabled too, and the edits look as if they
    // were gone.
    if (!m_fieldsWidget->hasUnsavedChanges() || m_fieldsWidget->isSaving()) {
        if (m_fieldsWidget->isSaving()) {
            // The answer decides: closed on success, kept with the edits on a refusal.
            m_isClosingAfterSave = true;
            event->ignore();
            return;
        }
        QWidget::closeEvent(event);
        return;
    }
    // The close is refused first and the question answered later through the done signal, so this
    // method never blocks.
    event->ignore();
    auto *box = new UnsavedChangesBox(this);
    connect(box, &UnsavedChangesBox::done, this, &UserProfileDialog::onUnsavedChangesAnswered);
    box->popup();
}

void UserProfileDialog::onUnsavedChangesAnswered(bool save)
{
    if (!save) {
        // A call of close() would come back to closeEvent() with the edits still there and ask
        // again.
        deleteLater();
        return;
    }
    // Set before the save starts, so the flag is in place whenever the answer comes. If a save is
    // already running, saveChanges() returns at once and the answer to that one closes the dialog.
    m_isClosingAfterSave = true;
    m_fieldsWidget->saveChanges();
}

} // namespace user_actions_impl
