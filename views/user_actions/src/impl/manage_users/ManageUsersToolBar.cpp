/*
 * Lays out the import and create buttons and the search field in one row. The buttons get their
 * behavior from action instances looked up by view context, while the search text leaves through
 * searchPhraseChanged for the owner to connect.
 */
#include "impl/manage_users/ManageUsersToolBar.h"

#include "impl/CreateUserAction.h"
#include "impl/Msg.h"
#include "impl/import_users/ImportUsersAction.h"

#include "dpi/DpiInfo.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/line_edit/MLineEdit.h"

#include <QHBoxLayout>

namespace user_actions_impl {

namespace {

constexpr int SearchFieldMaxWidthInDip = 200;

} // namespace

ManageUsersToolBar::ManageUsersToolBar(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_importButton(new MButton(this))
    , m_createButton(new MButton(this))
    , m_searchField(new MLineEdit(this))
{
    m_importButton->setAction(ImportUsersAction::instance(viewContext));
    m_createButton->setAction(CreateUserAction::instance(viewContext));
    m_importButton->setStyle(MButtonStyleLight::global());
    m_createButton->setStyle(MButtonStyleLight::global());
    m_searchField->setPlaceholderText(Msg::search());
    m_searchField->setMaximumWidth(DpiInfo(this).dipToLogicalX(SearchFieldMaxWidthInDip));
    m_searchField->setClearButtonEnabled(true);
    // Signal to signal: each edit is passed on at once, and clearing the field sends an empty
    // phrase.
    connect(m_searchField, &MLineEdit::textChanged, this, &ManageUsersToolBar::searchPhraseChanged);
    auto *layout = new QHBoxLayout(this);
    // This stretch has factor 0 and the search field has 1, so the field grows first; once it is
    // at its maximum width, the stretch takes the rest and keeps the row to the right.
    layout->addStretch();
    layout->addWidget(m_importButton);
    layout->addWidget(m_createButton);
    layout->addWidget(m_searchField, 1);
}

} // namespace user_actions_impl
