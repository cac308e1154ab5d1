#pragma once

#include "prime/FlatSet.h"

#include <QMetaObject>
#include <QWidget>

#include <functional>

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
    // Hands the one dialog of the profile to a view that filters by room: the previous
    // opener's connection is dropped, `roomIds` are selected, and from then on each change
    // of the selection goes to `onChanged` only, until another opener (or the same one
    // again) takes the dialog or `opener` is destroyed.
    void setOpener(QObject *opener, const FlatSet<qint64> &roomIds,
                   const std::function<void(const FlatSet<qint64> &)> &onChanged);

signals:
    void accepted();

private:
    void updateWindowTitle();

    SelectRoomsWidget *m_selectRoomsWidget;
    MButton *m_okButton;
    MButton *m_cancelButton;
    QMetaObject::Connection m_openerConnection;
};
