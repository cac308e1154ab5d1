#pragma once

#include "AbstractIndicatorWidget.h"

class Model;
class ModelEvent;

namespace navigation_pane_impl {

// A tag with the number of message-search hits in a room; hidden without hits.
class SearchEntriesCountIndicatorWidget : public AbstractIndicatorWidget
{
public:
    SearchEntriesCountIndicatorWidget(qint64 roomId, Model *model, QWidget *parent);

    void updateFromSearchEngine();
    void onModelEvent(const ModelEvent &event);
    QImage drawImage() const override;

private:
    qint64 hitCount() const;

    qint64 m_roomId;
    Model *m_model;
};

} // namespace navigation_pane_impl
