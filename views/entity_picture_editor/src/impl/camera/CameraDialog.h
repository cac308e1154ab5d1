#pragma once

#include <QImage>
#include <QWidget>

class MButton;
class MComboBox;

namespace entity_picture_editor_impl {

class CameraView;
class Model;

// A live camera preview with a choice of camera and a "Shot" button. The shot goes out
// through imageShotFromCamera and the dialog removes itself; "Shot" waits for the first
// frame, so a shot is never empty.
class CameraDialog : public QWidget
{
    Q_OBJECT

public:
    CameraDialog(Model *model, QWidget *parent);

    CameraView *cameraView() const { return m_cameraView; }
    MComboBox *cameraComboBox() const { return m_cameraComboBox; }
    MButton *shotButton() const { return m_shotButton; }

signals:
    void imageShotFromCamera(const QImage &image);

public slots:
    void onCameraChanged(int index);
    void onShotButtonClicked();

private:
    CameraView *m_cameraView;
    MComboBox *m_cameraComboBox;
    MButton *m_shotButton;
};

} // namespace entity_picture_editor_impl
