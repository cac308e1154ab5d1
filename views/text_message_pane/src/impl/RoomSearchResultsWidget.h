#pragma once

#include <QWidget>

class MButton;
class MLabel;
class ModelEvent;
class TextMessageSearch;
class ViewContext;

namespace text_message_pane_impl {

// "Search: n/m" with arrows over the pane's top right corner while the room's search
// has hits. Hits are numbered from the newest message up.
class RoomSearchResultsWidget : public QWidget
{
    Q_OBJECT

public:
    RoomSearchResultsWidget(ViewContext *viewContext, qint64 roomId, QWidget *parent);

    void updateFromModel();
    void requestCurrentSearchResultShow() const;

    MLabel *counterLabel() const { return m_counterLabel; }
    MButton *upButton() const { return m_upButton; }
    MButton *downButton() const { return m_downButton; }

public slots:
    void onPrevSearchResultButtonClicked();
    void onNextSearchResultButtonClicked();
    void onModelEvent(const ModelEvent &event);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextMessageSearch *search() const;

    ViewContext *m_viewContext;
    const qint64 m_roomId;
    MLabel *m_counterLabel;
    MButton *m_upButton;
    MButton *m_downButton;
};

} // namespace text_message_pane_impl
