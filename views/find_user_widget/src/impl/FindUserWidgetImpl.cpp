#include "impl/FindUserWidgetImpl.h"

#include "impl/FoundUserRow.h"
#include "impl/Msg.h"

#include "Engine.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"

#include <QVBoxLayout>

namespace find_user_widget_impl {

namespace {

constexpr int RowSpacingInDip = 6;

} // namespace

FindUserWidgetImpl::FindUserWidgetImpl(ViewContext *viewContext, QWidget *parent)
    : FindUserWidget(parent)
    , m_viewContext(viewContext)
{
    auto *caption = new MLabel(Msg::caption(), this);
    caption->setTextElidingEnabled(true);
    m_searchField = new MLineEdit(this);
    m_searchField->setPlaceholderText(TrCommon::search() + QStringLiteral("..."));
    setFocusProxy(m_searchField);
    m_list = new QWidget();
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(DpiInfo(this).dipToLogicalY(RowSpacingInDip));
    m_listLayout->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(caption);
    layout->addWidget(m_searchField);
    layout->addWidget(new MScrollArea(m_list, this), 1);
    connect(m_searchField, &MLineEdit::textChanged, this,
            [this](const QString &text) { setSearchPhrase(text.trimmed()); });
    // Rows ask their host for actions, which connects after construction.
    QMetaObject::invokeMethod(this, [this] { setSearchPhrase(m_searchField->text().trimmed()); }, Qt::QueuedConnection);
}

void FindUserWidgetImpl::setSearchPhrase(const QString &phrase)
{
    qDeleteAll(m_rows);
    m_rows.clear();
    const qint64 myUserId = m_viewContext->model()->myUserId();
    for (const User &user : m_viewContext->model()->engine()->userEngine()->allUsers()) {
        if (user.userId() == myUserId)
            continue;
        if (!phrase.isEmpty() && !user.displayName().contains(phrase, Qt::CaseInsensitive)
            && !user.userName().contains(phrase, Qt::CaseInsensitive))
            continue;
        QList<QAction *> actions;
        emit createUserActionsRequested(user.userId(), &actions);
        auto *row = new FoundUserRow(user, actions, m_list);
        m_listLayout->insertWidget(int(m_rows.size()), row);
        m_rows.append(row);
    }
}

} // namespace find_user_widget_impl
