#pragma once

#include "widgets/mmenu/MMenu.h"

class MAction;

namespace room_widget_impl {

// Tells that the desktop started nothing for a downloaded file, and where the file lies.
class OpenFileFailedBox : public MMenu
{
    Q_OBJECT

public:
    OpenFileFailedBox(const QString &filePathName, QWidget *parent);

    MAction *okAction() const { return m_okAction; }

private:
    MAction *m_okAction;
};

// Hands the file to the desktop's default application; when the desktop starts nothing,
// the box tells so in the window. False then.
bool openWithDesktopApplication(const QString &filePathName, QWidget *window);

} // namespace room_widget_impl
