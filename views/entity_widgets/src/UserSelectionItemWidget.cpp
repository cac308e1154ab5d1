/*
 * Builds one row of check box, picture and name and routes its clicks. A left click goes from the
 * click watcher to the check box's toggle, and the box's toggled signal is passed on as the item's
 * own. setCheckable makes or cuts both links and shows or hides the box; the constructor calls it
 * last, when the parts it touches exist.
 */
#include "UserSelectionItemWidget.h"

#include "UserDisplayNameLabel.h"
#include "UserPictureWidget.h"
#include "dpi/DpiInfo.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/check/MCheckBox.h"

#include <QHBoxLayout>

UserSelectionItemWidget::UserSelectionItemWidget(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
{
    m_checkBox = new MCheckBox(this);
    m_picture = new UserPictureWidget(m_userId, -1, m_viewContext, this);
    m_picture->setRoundAvatar(true);
    m_nameLabel = new UserDisplayNameLabel(m_userId, m_viewContext, this);
    m_clickWatcher = new MouseClickWatcher(this);
    // The watcher provides the hover and press highlight, so the check box's own hover highlight
    // is switched off below.
    m_clickWatcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    m_clickWatcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    m_clickWatcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    m_checkBox->setBackgroundHighlightOnMouseHoverEnabled(false);

    const DpiInfo dpiInfo(this);
    m_picture->setFixedSize(dpiInfo.dipToLogicalSize(40));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpiInfo.dipToLogicalMargins(5, 4, 5, 4));
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->setSpacing(dpiInfo.dipToLogicalX(5));
    layout->addWidget(m_checkBox, 0, Qt::AlignVCenter);
    layout->addWidget(m_picture, 0, Qt::AlignVCenter);
    // Stretch 1 gives spare width to the name, while box and picture have stretch 0.
    layout->addWidget(m_nameLabel, 1, Qt::AlignVCenter);
    setCheckable(true);
}

void UserSelectionItemWidget::setCheckable(bool checkable)
{
    m_checkBox->setVisible(checkable);
    if (checkable) {
        // UniqueConnection makes a repeated call with true harmless. With a second connection one
        // click would toggle the box twice and leave it as it was.
        connect(m_checkBox, &MCheckBox::toggled, this, &UserSelectionItemWidget::toggled, Qt::UniqueConnection);
        connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, m_checkBox, &MCheckBox::toggle,
                Qt::UniqueConnection);
    } else {
        disconnect(m_checkBox, &MCheckBox::toggled, this, &UserSelectionItemWidget::toggled);
        disconnect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, m_checkBox, &MCheckBox::toggle);
    }
}
