#pragma once

#include <QWidget>

class MCheckBox;
class ModelEvent;
class ViewContext;

namespace call_wizard_impl {

class BuddyWidget;
class CalleesPileWidget;

// One member of the callee chooser: a check box with the user's picture and names;
// disabled while the user cannot be called, yet still selectable.
class CalleeWidget : public QWidget
{
    Q_OBJECT

public:
    CalleeWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, CalleesPileWidget *pile, QWidget *parent);

    qint64 userId() const { return m_userId; }
    MCheckBox *checkBox() const { return m_checkBox; }
    BuddyWidget *buddyWidget() const { return m_buddy; }

    QSize sizeHint() const override;

private:
    void refresh();
    void onToggled(bool checked);
    void onSelectionChanged();
    void onModelEvent(const ModelEvent &event);

    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
    MCheckBox *m_checkBox;
    BuddyWidget *m_buddy;
    CalleesPileWidget *m_pile;
    bool m_updatingCheckBox = false;
};

} // namespace call_wizard_impl
