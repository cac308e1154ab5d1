#pragma once

#include "ScreenCaptureTargetPickerDialog.h"

#include <QMargins>
#include <QPointer>
#include <QRect>

class MButton;
class MScrollArea;

namespace screen_capture_impl {

// The X11 picker: live previews of every screen and window, OK and Cancel.
class ScreenCaptureTargetPickerDialogImpl : public ScreenCaptureTargetPickerDialog
{
    Q_OBJECT
public:
    // The owner is required; the dialog is centred on it and closes when it is destroyed.
    explicit ScreenCaptureTargetPickerDialogImpl(QWidget *owner);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }
    void popup() override;

    MButton *okButton() const { return m_okButton; }
    MButton *cancelButton() const { return m_cancelButton; }
    MScrollArea *scrollArea() const { return m_scrollArea; }

    // The client rectangle centred on the owner and pushed inside the available area,
    // less the window frame.
    static QRect placeInside(const QRect &ownerGeometry, const QSize &outerSize, const QMargins &frameMargins,
                             const QRect &availableGeometry);

private slots:
    void onCaptureTargetSelected(const ScreenCaptureTarget &target);
    void onOkBtnClicked();
    void onCancelBtnClicked();

private:
    QPointer<QWidget> m_owner;
    ScreenCaptureTarget m_selectedTarget;
    MButton *m_okButton;
    MButton *m_cancelButton;
    MScrollArea *m_scrollArea;
};

} // namespace screen_capture_impl
