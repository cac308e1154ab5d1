/*
 * Holds the state of one strip entry together with the widgets of both its faces. A change of
 * state goes through setState(), whether it comes from a button slot or from a caller, so the
 * visible face, the size hint and the signal stay in agreement.
 */
#pragma once

#include "impl/adjustments/AdjustmentMinifiedViewState.h"
#include "impl/adjustments/AdjustmentView.h"

class MButton;
class MStackedLayout;
class QLabel;
class QSlider;

namespace entity_picture_editor_impl {

// One adjustment in the strip: an icon button that opens its controls (back button,
// name, slider, value, unit) in its place.
class AdjustmentMinifiedView : public AdjustmentView
{
    Q_OBJECT

public:
    AdjustmentMinifiedView(AdjustmentType adjustmentType, Model *model, QWidget *parent);

    QSize sizeHint() const override;
    void refresh() override;

    AdjustmentMinifiedViewState state() const { return m_state; }
    // Does nothing, and emits nothing, when the state is already the current one.
    void setState(AdjustmentMinifiedViewState state);

    MButton *showControlsButton() const { return m_showControlsButton; }
    MButton *backButton() const { return m_backButton; }
    QWidget *controlsWidget() const { return m_controlsWidget; }
    QSlider *slider() const { return m_slider; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *valueLabel() const { return m_valueLabel; }
    QLabel *suffixLabel() const { return m_suffixLabel; }

signals:
    // The type is written with its namespace because moc records the name as spelled, and it has
    // to match the registered one.
    void stateChanged(entity_picture_editor_impl::AdjustmentMinifiedViewState state);

public slots:
    void onShowControlsBtnClicked();
    void onBackBtnClicked();

private:
    // The constructor enables the icon button to match this value; change both together.
    AdjustmentMinifiedViewState m_state = AdjustmentMinifiedViewState::Collapsed;
    MButton *m_showControlsButton;
    QWidget *m_controlsWidget;
    MButton *m_backButton;
    QLabel *m_nameLabel;
    QSlider *m_slider;
    QLabel *m_valueLabel;
    QLabel *m_suffixLabel;
    MStackedLayout *m_stackedLayout;
};

} // namespace entity_picture_editor_impl
