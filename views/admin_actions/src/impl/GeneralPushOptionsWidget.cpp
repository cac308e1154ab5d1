/*
 * Shows two platform flags of a push options record as check boxes, with a box for test
 * notifications below. The owner passes a record to loadFrom to fill the check boxes and later has
 * saveTo put their state back into a record. Edits reach the owner through the changed signal; the
 * check boxes themselves send nothing to the server.
 */
#include "impl/GeneralPushOptionsWidget.h"

#include "impl/PushNotificationInfoButton.h"
#include "impl/TestPushNotificationsBox.h"

#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"

#include <QVBoxLayout>

namespace admin_actions_impl {

namespace {

constexpr int TestBoxGapInDip = 20;

} // namespace

GeneralPushOptionsWidget::GeneralPushOptionsWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_androidCheckBox(new MCheckBox(MCheckBox::CheckBox, QStringLiteral("Enable Push-notifications for Android"), this))
    , m_iosCheckBox(new MCheckBox(MCheckBox::CheckBox, QStringLiteral("Enable Push-notifications for iOS"), this))
    , m_testBox(new TestPushNotificationsBox(viewContext, this))
{
    m_androidCheckBox->setObjectName(QStringLiteral("androidCheckBox"));
    m_iosCheckBox->setObjectName(QStringLiteral("iosCheckBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new PushNotificationInfoButton(this), 0, Qt::AlignRight);
    layout->addWidget(m_androidCheckBox);
    layout->addWidget(m_iosCheckBox);
    layout->addSpacing(DpiInfo(this).dipToLogicalY(TestBoxGapInDip));
    layout->addWidget(m_testBox);
    layout->addStretch();
    auto *watcher = new UiControlChangeWatcher(this);
    // Only the two check boxes are watched, so using the test box does not count as an edit of the
    // options.
    watcher->watch({m_androidCheckBox, m_iosCheckBox});
    connect(watcher, &UiControlChangeWatcher::changed, this, &GeneralPushOptionsWidget::changed);
}

// Setting a check box may itself raise changed, so a caller that tracks edits clears its mark
// after this call, not before.
void GeneralPushOptionsWidget::loadFrom(const ServerPushNotificationOptions &options)
{
    m_androidCheckBox->setChecked(options.isPushNotificationsEnabledForAndroid());
    m_iosCheckBox->setChecked(options.isPushNotificationsEnabledForIOS());
}

// The record is rebuilt as a whole, so the four custom values are read from *options and passed
// through unchanged. With Android checked, iOS unchecked and a custom Android flag of true coming
// in, the new record starts with true, false, true. The pointer must not be null.
void GeneralPushOptionsWidget::saveTo(ServerPushNotificationOptions *options)
{
    *options = ServerPushNotificationOptions(m_androidCheckBox->isChecked(), m_iosCheckBox->isChecked(),
                                             options->isUseCustomPushOptionsForAndroid(),
                                             options->isUseCustomPushOptionsForIOS(),
                                             options->customPushOptionsForAndroid(), options->customPushOptionsForIOS());
}

} // namespace admin_actions_impl
