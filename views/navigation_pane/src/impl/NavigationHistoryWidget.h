#pragma once

#include <QWidget>

class MButton;
class ModelEvent;
class ViewContext;

namespace navigation_pane_impl {

// Back and forward over the model's navigation history; a move shows the entry that
// became current.
class NavigationHistoryWidget : public QWidget
{
public:
    NavigationHistoryWidget(ViewContext *viewContext, QWidget *parent);

    MButton *backButton() const { return m_back; }
    MButton *forwardButton() const { return m_forward; }

    void adjust();
    void onModelEvent(const ModelEvent &event);

private:
    ViewContext *m_viewContext;
    MButton *m_back;
    MButton *m_forward;
};

} // namespace navigation_pane_impl
