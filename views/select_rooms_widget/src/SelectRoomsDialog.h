#pragma once

#include <QPointer>
#include <QWidget>

class MButton;
class SelectRoomsWidget;
class ViewContext;

// The room filter dialog: a room picker with OK and Cancel in a single-instance tool
// window of the profile, titled with the number of rooms selected.
class SelectRoomsDialog : public QWidget
{
    Q_OBJECT

public:
    // Shows the profile's dialog, raising the open one, and returns it.
    static SelectRoomsDialog *popup(ViewContext *viewContext);

    SelectRoomsDialog(ViewContext *viewContext, QWidget *parent);

    SelectRoomsWidget *selectRoomsWidget() const { return m_selectRoomsWidget; }
    MButton *okButton() const { return m_okButton; }
    MButton *cancelButton() const { return m_cancelButton; }
    // Shows or hides OK and Cancel together.
    void setControlsVisible(bool visible);
    // Makes the object the one view that follows the picker's selection: every connection
    // from the picker to the previous opener, and to this one, is dropped, so a view
    // connects once after it has loaded its rooms and never hears another view's rooms.
    void setOpener(QObject *opener);
    QObject *opener() const { return m_opener; }

signals:
    void accepted();

private:
    void updateWindowTitle();

    SelectRoomsWidget *m_selectRoomsWidget;
    MButton *m_okButton;
    MButton *m_cancelButton;
    QPointer<QObject> m_opener;
};
