#pragma once

#include <QWidget>

class MButton;
class QVBoxLayout;

namespace screen_sharing_gui_impl {

class ScreenSharingControlImpl;
class StartupWidgetButtonStyle;

// The column of large buttons in the middle of a frame that shares nothing yet.
class StartupWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StartupWidget(ScreenSharingControlImpl *control);

    QList<MButton *> buttons() const;

private:
    QVBoxLayout *m_layout;
    StartupWidgetButtonStyle *m_style;
};

} // namespace screen_sharing_gui_impl
