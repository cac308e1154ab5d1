/*
 * Lets the user pick a camera, watch its picture and take a still from it. Filling the combo box
 * selects the first camera, which starts the preview through onCameraChanged(). The preview's
 * first frame enables the shot button, and a click sends out the frame then held by the preview
 * and removes the dialog. With no camera the box stays empty and the button disabled.
 */
#include "impl/camera/CameraDialog.h"

#include "impl/camera/CameraView.h"
#include "impl/common/Msg.h"

#include "CameraPool.h"
#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/combo_box/MComboBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace entity_picture_editor_impl {

CameraDialog::CameraDialog(Model *model, QWidget *parent)
    : QWidget(parent)
{
    m_cameraView = new CameraView(model, this);
    m_cameraComboBox = new MComboBox(this);
    m_shotButton = new MButton(Msg::shot(), this);
    m_shotButton->setEnabled(false);

    const DpiInfo dpi(this);
    setMinimumSize(dpi.dipToLogicalSize(80));
    // A child widget paints no background by default, so what lies behind the dialog would show
    // through.
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(dpi.dipToLogicalMargins(10));
    column->addStretch();
    column->addWidget(m_cameraView, 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout;
    row->addWidget(m_cameraComboBox, 2, Qt::AlignVCenter);
    row->addWidget(m_shotButton, 1, Qt::AlignVCenter);
    column->addLayout(row);
    column->setAlignment(row, Qt::AlignHCenter);
    column->addStretch();

    // Queued because the first addItem() below makes index 0 current and signals at once, before
    // setItemData() has stored that camera's id and name. Run later from the event loop, the slot
    // finds both.
    connect(m_cameraComboBox, &QComboBox::currentIndexChanged, this, &CameraDialog::onCameraChanged,
            Qt::QueuedConnection);
    connect(m_shotButton, &MButton::clicked, this, &CameraDialog::onShotButtonClicked);
    connect(m_cameraView, &CameraView::firstFrameArrived, m_shotButton, [this] { m_shotButton->setEnabled(true); });

    for (const MediaDeviceInfo &camera : CameraPool::availableCameras()) {
        m_cameraComboBox->addItem(camera.displayName());
        const int last = m_cameraComboBox->count() - 1;
        // The id and the name are what onCameraChanged() rebuilds the device from; the item text
        // serves the user alone.
        m_cameraComboBox->setItemData(last, camera.id(), Qt::UserRole);
        m_cameraComboBox->setItemData(last, camera.name(), Qt::UserRole + 1);
    }
}

void CameraDialog::onCameraChanged(int index)
{
    // The index is -1 when the box has no current item.
    if (index < 0)
        return;
    m_cameraView->setCamera(MediaDeviceInfo(m_cameraComboBox->itemData(index, Qt::UserRole).toString(),
                                            m_cameraComboBox->itemData(index, Qt::UserRole + 1).toString()));
}

void CameraDialog::onShotButtonClicked()
{
    const QImage shot = m_cameraView->frameImage();
    if (shot.isNull())
        return;
    emit imageShotFromCamera(shot);
    // Deferred because this runs inside the clicked signal of a child button, which must not be
    // destroyed before its handler returns.
    deleteLater();
}

} // namespace entity_picture_editor_impl
