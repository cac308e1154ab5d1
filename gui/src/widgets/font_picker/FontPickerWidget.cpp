/*
 * Shows the chosen font family as a sample in that font and opens the family selection on a click.
 * A pick in the dialog arrives at setFontFamily(), which stores it, redraws the sample through
 * adjustControls() and emits fontFamilyChanged(). The zoom takes the same path but affects only
 * the sample and emits nothing.
 */
#include "widgets/font_picker/FontPickerWidget.h"

#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "palette/MPalette.h"
#include "prime/StringUtil.h"
#include "typography/FontUtil.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/font_picker/SelectFontFamilyDialog.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>

// The start family comes from QFontInfo, which gives the family really in use and not merely the
// one requested.
FontPickerWidget::FontPickerWidget(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_fontFamily(QFontInfo(QApplication::font()).family())
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &FontPickerWidget::onClicked);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(DpiInfo(this).dipToLogical(QMargins(4, 4, 4, 4)));
    layout->addWidget(m_label);
    adjustControls();
}

void FontPickerWidget::setFontFamily(const QString &family)
{
    // An unchanged family returns early, so picking the current one again emits no signal.
    if (family == m_fontFamily)
        return;
    m_fontFamily = family;
    adjustControls();
    emit fontFamilyChanged();
}

void FontPickerWidget::setFontZoomPercent(int percent)
{
    if (percent == m_fontZoomPercent)
        return;
    m_fontZoomPercent = percent;
    adjustControls();
}

void FontPickerWidget::setMonospacedFontsOnly(bool only)
{
    // No refresh is needed: the flag is read at the next click, and a dialog that is already open
    // keeps its list.
    m_monospacedFontsOnly = only;
}

void FontPickerWidget::adjustControls()
{
    // Starts from the application font each time, so repeated zoom changes do not build up. At 150
    // percent the factor is 1.5 and the text starts with "150% ".
    QFont font = QApplication::font();
    font.setFamily(m_fontFamily);
    FontUtil::scaleFontSize(m_fontZoomPercent / 100.0, &font);
    m_label->setFont(font);
    m_label->setText(QString::number(m_fontZoomPercent) + QStringLiteral("% ") + font.family());
}

void FontPickerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PainterUtil::drawOnePhysicalPixelEdges(MPalette::instance(this)->frame(), &painter);
}

void FontPickerWidget::onClicked()
{
    // The factory lambda holds a guarded pointer, which turns null if the picker is destroyed,
    // instead of a raw this.
    QPointer<FontPickerWidget> self(this);
    // Copied now, so the lambda does not have to read the picker for it.
    const bool monospaced = m_monospacedFontsOnly;
    ToolWidget::popup(
        [self, monospaced]() -> QWidget * {
            auto *dialog = new SelectFontFamilyDialog(monospaced, self);
            // The chosen family goes straight into the setter; with the picker as receiver, the
            // connection ends when the picker is destroyed.
            QObject::connect(dialog, &SelectFontFamilyDialog::done, self, &FontPickerWidget::setFontFamily);
            return dialog;
        },
        window(), ToolWidgetKey(StringUtil::fullClassNameFromFullMethodName("void FontPickerWidget::onClicked()")),
        ToolWidgetOptions());
}
