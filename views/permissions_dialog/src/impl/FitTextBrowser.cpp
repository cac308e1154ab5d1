/*
 * Fits a text browser to its document: a change of the document's size calls updateGeometry(), so
 * the surrounding layout asks sizeHint() again and gets the new height.
 */
#include "impl/FitTextBrowser.h"

#include "palette/MPalette.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>

#include <cmath>

namespace permissions_dialog_impl {

FitTextBrowser::FitTextBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::NoFocus);
    document()->setDocumentMargin(0);
    setUndoRedoEnabled(false);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
    updateStyleSheet();
}

QSize FitTextBrowser::sizeHint() const
{
    // Rounded up, so a document 33.2 high gets 34 and its last line is not cut. The height adds
    // nothing for a frame, so a user of this widget turns the frame off.
    return QSize(QAbstractScrollArea::sizeHint().width(),
                 int(std::ceil(document()->documentLayout()->documentSize().height())));
}

QSize FitTextBrowser::minimumSizeHint() const
{
    return sizeHint();
}

bool FitTextBrowser::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateStyleSheet();
    return QTextBrowser::event(event);
}

void FitTextBrowser::updateStyleSheet()
{
    document()->setDefaultStyleSheet(QStringLiteral("a { text-decoration: none; color: %1 }")
                                         .arg(MPalette::instance(this)->link().name()));
}

} // namespace permissions_dialog_impl
