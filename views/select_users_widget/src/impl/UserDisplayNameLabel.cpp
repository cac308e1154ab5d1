/*
 * Reads the search phrase once, at construction; a new phrase shows because the list and table
 * rebuild their rows.
 */
#include "impl/UserDisplayNameLabel.h"

#include "impl/ViewModel.h"

namespace select_users_widget_impl {

UserDisplayNameLabel::UserDisplayNameLabel(ViewModel *viewModel, qint64 userId, QWidget *parent)
    : ::UserDisplayNameLabel(userId, viewModel->viewContext(), parent)
{
    setTextHighlight(viewModel->searchPhrase(), Qt::CaseInsensitive);
    setWordWrapEnabled(false);
}

} // namespace select_users_widget_impl
