/*
 * Ties a search field to the list of found users. Each edit passes the trimmed phrase to the list,
 * which sends the request and shows the answer. The list's requests for user actions are passed on
 * to the host through the panel's own signal. The phrase is read from the profile's preferences on
 * construction and written back on destruction.
 */
#include "impl/FindUserWidgetImpl.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "impl/UserListWidget.h"
#include "internationalization/TrCommon.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"
#include "widgets/window/UiPrefs.h"

#include <QVBoxLayout>

namespace find_user_widget_impl {

namespace {

const QString SearchPhraseKey = QStringLiteral("searchPhrase");

UiPrefs uiPrefs(ViewContext *viewContext)
{
    return UiPrefs(viewContext->profile()->profileName(), QStringLiteral("find_user_widget_impl::FindUserWidgetImpl"));
}

} // namespace

FindUserWidgetImpl::FindUserWidgetImpl(ViewContext *viewContext, QWidget *parent)
    : FindUserWidget(parent)
    , m_viewContext(viewContext)
    , m_caption(new MLabel(Msg::caption(), this))
    , m_searchField(new MLineEdit(this))
    , m_userListWidget(new UserListWidget(viewContext, nullptr))
{
    m_caption->setTextElidingEnabled(true);
    m_searchField->setPlaceholderText(TrCommon::search() + QStringLiteral("..."));
    setFocusProxy(m_searchField);
    connect(m_searchField, &MLineEdit::textChanged, this,
            [this](const QString &text) { m_userListWidget->setSearchPhrase(text.trimmed()); });
    // The chained signal has to run synchronously, because the list reads the filled actions as
    // soon as its emit returns.
    connect(m_userListWidget, &UserListWidget::createUserActionsRequested, this,
            &FindUserWidget::createUserActionsRequested);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(m_caption);
    layout->addWidget(m_searchField);
    layout->addWidget(new MScrollArea(m_userListWidget, this), 1);

    // Set after the connections above, so that a restored phrase starts a search just like typed
    // text.
    m_searchField->setText(uiPrefs(viewContext).getValue(SearchPhraseKey, QString()).toString());
    m_searchField->selectAll();
}

FindUserWidgetImpl::~FindUserWidgetImpl()
{
    // The field is a child widget and is deleted only later, by the QWidget destructor, so its
    // text can still be read here.
    uiPrefs(m_viewContext).setValue(SearchPhraseKey, m_searchField->text());
}

} // namespace find_user_widget_impl
