/*
 * Builds one preview per capture target, leaving out windows of this program that carry an
 * exclusion property, and keeps at most one preview selected. User clicks and
 * selectCaptureTarget() share one path, which updates the flags of all cells before it emits
 * captureTargetSelected. Clearing the selection, or an error in the selected preview, emits the
 * same signal with a default-constructed target. No separate record of the selection exists: it is
 * read back from the previews in the layout.
 */
#include "impl/PreviewsWidget.h"

#include "impl/PreviewWidgetBase.h"
#include "prime/FlatSet.h"
#include "widgets/layout/HorizontalFlowLayout.h"

#include <QApplication>
#include <QVariant>

namespace screen_capture_impl {

namespace {

// Native ids of the program's own windows that must never be offered for capture.
FlatSet<quint64> ignoredWindowIds()
{
    FlatSet<quint64> ids;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A widget without the property yields an invalid QVariant, which reads as false. A window
        // must therefore set it before the grid is built, as the ids are collected once in the
        // constructor.
        if (widget->property("excludedFromCapturableWindowsList").toBool())
            ids.insert(quint64(widget->winId()));
    }
    return ids;
}

} // namespace

PreviewsWidget::PreviewsWidget(const QList<ScreenCaptureTarget> &targets, QWidget *parent)
    : ScreenCaptureTargetsPreviewWidget(parent)
    , m_layout(new HorizontalFlowLayout(this))
{
    setObjectName(QStringLiteral("PreviewsWidget"));
    m_layout->setContentMarginsInDip(10, 10, 10, 10);
    m_layout->setHorizontalSpacingInDip(5);
    m_layout->setVerticalSpacingInDip(5);
    const FlatSet<quint64> ignored = ignoredWindowIds();
    for (const ScreenCaptureTarget &target : targets) {
        // Ids are compared for window targets only; a screen target is kept whatever its id.
        if (target.type() == ScreenCaptureTarget::Window && ignored.contains(quint64(target.windowId())))
            continue;
        PreviewWidgetBase *preview = PreviewWidgetBase::create(target, false, this);
        connect(preview, &PreviewWidgetBase::clicked, this, &PreviewsWidget::onPreviewClicked);
        connect(preview, &PreviewWidgetBase::errorOccured, this, &PreviewsWidget::onPreviewError);
        m_layout->addWidget(preview);
    }
}

PreviewsWidget *PreviewsWidget::create(const QList<ScreenCaptureTarget::Type> &types, QWidget *parent)
{
    QList<ScreenCaptureTarget> targets;
    // The filter keeps the order of capturableTargets(), and the previews follow that order, not
    // the order of types.
    for (const ScreenCaptureTarget &target : ScreenCaptureTarget::capturableTargets()) {
        if (types.contains(target.type()))
            targets.append(target);
    }
    return new PreviewsWidget(targets, parent);
}

PreviewsWidget *PreviewsWidget::create(const QList<ScreenCaptureTarget> &targets, QWidget *parent)
{
    return new PreviewsWidget(targets, parent);
}

QList<PreviewWidgetBase *> PreviewsWidget::previews() const
{
    QList<PreviewWidgetBase *> list;
    for (int i = 0; i < m_layout->count(); ++i) {
        // Layout items that hold no preview are skipped.
        if (auto *preview = qobject_cast<PreviewWidgetBase *>(m_layout->itemAt(i)->widget()))
            list.append(preview);
    }
    return list;
}

ScreenCaptureTarget PreviewsWidget::selectedCaptureTarget() const
{
    for (PreviewWidgetBase *preview : previews()) {
        if (preview->isSelected())
            return preview->captureTarget();
    }
    return {};
}

QList<ScreenCaptureTarget> PreviewsWidget::captureTargets() const
{
    QList<ScreenCaptureTarget> targets;
    for (PreviewWidgetBase *preview : previews())
        targets.append(preview->captureTarget());
    return targets;
}

void PreviewsWidget::selectCaptureTarget(const ScreenCaptureTarget &target)
{
    for (PreviewWidgetBase *preview : previews()) {
        if (preview->captureTarget() == target) {
            // Going through the click slot means that a target already selected emits nothing. If
            // no preview matches, the loop ends and the old selection stays.
            onPreviewClicked(preview);
            return;
        }
    }
}

void PreviewsWidget::clearSelectedTarget()
{
    // Remembered before the flags are cleared, so that listeners hear of it only if something was
    // selected.
    bool hadSelection = false;
    for (PreviewWidgetBase *preview : previews()) {
        hadSelection = hadSelection || preview->isSelected();
        preview->setSelected(false);
    }
    if (hadSelection)
        emit captureTargetSelected(ScreenCaptureTarget());
}

void PreviewsWidget::setTargetTitlesEnabled(bool enabled)
{
    for (PreviewWidgetBase *preview : previews())
        preview->setTargetTitlesEnabled(enabled);
}

void PreviewsWidget::setPreviewSizeInDip(const QSize &size)
{
    for (PreviewWidgetBase *preview : previews())
        preview->setPreviewSizeHintInDip(size);
}

void PreviewsWidget::onPreviewClicked(PreviewWidgetBase *preview)
{
    if (preview->isSelected())
        return;
    for (PreviewWidgetBase *each : previews())
        each->setSelected(each == preview);
    // Emitted after the loop, so a listener that calls selectedCaptureTarget() already gets the
    // new target.
    emit captureTargetSelected(preview->captureTarget());
}

void PreviewsWidget::onPreviewError(PreviewWidgetBase *preview)
{
    // The selection is withdrawn first, so that listeners do not hold on to a target whose preview
    // has failed.
    if (preview->isSelected()) {
        preview->setSelected(false);
        emit captureTargetSelected(ScreenCaptureTarget());
    }
    preview->hide();
    // Deletion is deferred because this slot runs inside a signal of that same preview, whose code
    // still has to return.
    preview->deleteLater();
}

} // namespace screen_capture_impl
