/*
 * Hosts one of two presentations of the adjustments and replaces it when the mode changes. No
 * values have to be carried over, because the controls write their edits into the model as they
 * happen.
 */
#include "impl/adjustments/AdjustmentsView.h"

#include "impl/adjustments/AdjustmentsDefaultView.h"
#include "impl/adjustments/AdjustmentsMinifiedView.h"

#include <QVBoxLayout>

namespace entity_picture_editor_impl {

AdjustmentsView::AdjustmentsView(Model *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    recreateView();
}

void AdjustmentsView::setMinifiedView(bool minified)
{
    if (minified == m_isMinifiedView)
        return;
    // Set before the rebuild, which picks the presentation from this flag.
    m_isMinifiedView = minified;
    recreateView();
}

void AdjustmentsView::recreateView()
{
    // The old layout must go before a new one can be installed, and deleting it does not delete
    // the view, hence the second delete. On the first call both pointers are null, which delete
    // accepts.
    delete layout();
    delete m_view;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_isMinifiedView)
        m_view = new AdjustmentsMinifiedView(m_model, this);
    else
        m_view = new AdjustmentsDefaultView(m_model, this);
    column->addWidget(m_view, 0);
}

} // namespace entity_picture_editor_impl
