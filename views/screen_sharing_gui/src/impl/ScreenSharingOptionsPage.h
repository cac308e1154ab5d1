/*
 * Options page whose sliders hold the values being edited: load() fills them, save() stores them,
 * and one slot serves them all.
 */
#pragma once

#include "OptionsPage.h"

#include <QColor>

class QSlider;

namespace screen_sharing_gui_impl {

class HueSlider;
class RemoteCursorPreviewWidget;

// The "Screen Sharing" page: the remote pointer's size and highlight spot, with a live
// preview.
class ScreenSharingOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit ScreenSharingOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;

    // The widget accessors return null until buildControls() has run.
    QSlider *cursorSizeSlider() const { return m_cursorSizeSlider; }
    QSlider *spotSizeSlider() const { return m_spotSizeSlider; }
    HueSlider *hueSlider() const { return m_hueSlider; }
    QSlider *opacitySlider() const { return m_opacitySlider; }
    RemoteCursorPreviewWidget *preview() const { return m_preview; }

    // Combines the hue slider's colour with the opacity slider's alpha, so both must exist.
    QColor currentCursorHighlightSpotColor() const;

private slots:
    void onCursorStyleOptionChanged();

private:
    void buildControls() override;
    // These widgets are owned through their Qt parents, not deleted here.
    RemoteCursorPreviewWidget *m_preview = nullptr;
    QSlider *m_cursorSizeSlider = nullptr;
    QSlider *m_spotSizeSlider = nullptr;
    HueSlider *m_hueSlider = nullptr;
    QSlider *m_opacitySlider = nullptr;
};

} // namespace screen_sharing_gui_impl
