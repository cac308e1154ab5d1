#pragma once

#include <QWidget>

class ModelEvent;
class ViewContext;

// The sessions my user has open on the server, each with a button that ends it; rebuilt
// whenever the model's list changes. One per profile.
class UserSessionInfosDialog : public QWidget
{
public:
    explicit UserSessionInfosDialog(ViewContext *viewContext);

    // Raises the profile's open dialog, else opens one.
    static void popup(ViewContext *viewContext);

    void refresh();
    void onModelEvent(const ModelEvent &event);

    QSize sizeHint() const override;

private:
    ViewContext *m_viewContext;
};
