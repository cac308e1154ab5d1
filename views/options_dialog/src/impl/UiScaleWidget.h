#pragma once

#include <QList>
#include <QWidget>

class MButton;
class MButtonBar;

namespace options_dialog_impl {

// The user interface scale as one toggle button per allowed percentage; exactly one
// button is checked, the one of the current percentage.
class UiScaleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UiScaleWidget(QWidget *parent);

    // Rounded to the nearest allowed percentage; announced only when it changes.
    void setUiScalePercent(int percent);
    int uiScalePercent() const { return m_uiScalePercent; }

    MButtonBar *buttonBar() const { return m_buttonBar; }
    QList<MButton *> buttons() const;

signals:
    void uiScaleInPercentsChanged();

private slots:
    void onButtonClicked();

private:
    MButtonBar *m_buttonBar;
    int m_uiScalePercent = 100;
};

} // namespace options_dialog_impl
