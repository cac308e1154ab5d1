#pragma once

#include <QWidget>

class MButton;

namespace entity_picture_editor_impl {

class Model;
class ModelEvent;

// The narrow arrangement's choice between the adjustments and the filters.
class CurrentViewToolbar : public QWidget
{
    Q_OBJECT

public:
    CurrentViewToolbar(Model *model, QWidget *parent);

    // 0 while the adjustments are shown, 1 while the filters are.
    int currentView() const;
    void adjustControls();
    void onPaletteChanged();

    MButton *adjustButton() const { return m_adjustButton; }
    MButton *filterButton() const { return m_filterButton; }

signals:
    void currentViewChanged();

public slots:
    void onModelEvent(const entity_picture_editor_impl::ModelEvent &event);

private:
    Model *m_model;
    MButton *m_adjustButton;
    MButton *m_filterButton;
};

} // namespace entity_picture_editor_impl
