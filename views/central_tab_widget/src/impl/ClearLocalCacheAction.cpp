/*
 * A menu action that clears a profile's local storage after a confirmation. Triggering it only
 * composes the question and opens the box; the main widget is told to close and clean up from the
 * box's confirmed signal, so dismissing the box changes nothing.
 */
#include "impl/ClearLocalCacheAction.h"

#include "impl/Msg.h"

#include "MainWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "widgets/mmenu/MConfirmationBox.h"

#include <QLabel>
#include <QPointer>

namespace central_tab_widget_impl {

ClearLocalCacheAction::ClearLocalCacheAction(MainWidget *mainWidget, QObject *parent)
    : MAction(Glyphs::clearDisk(), Msg::clear_local_cache(), parent)
    , m_mainWidget(mainWidget)
{
    connect(this, &QAction::triggered, this, &ClearLocalCacheAction::onTriggered);
}

QString ClearLocalCacheAction::questionText(const QString &profileName)
{
    QString text = Msg::clear_local_cache_question();
    // The line breaks follow each full stop, here the Latin one and below the ideographic one, so
    // both kinds of translation split into paragraphs. The name goes in escaped, because the label
    // would otherwise read characters such as an ampersand in it as rich text.
    text.replace(QStringLiteral("."), QStringLiteral(".<br><br>"));
    text.replace(QStringLiteral("\u3002"), QStringLiteral("\u3002<br><br>"));
    // After the full stops, so that a dot in the name stays as it is.
    text.replace(QStringLiteral("%1"), QStringLiteral("<b>") + profileName.toHtmlEscaped() + QStringLiteral("</b>"));
    return text + TrCommon::areYouSure().toHtmlEscaped();
}

void ClearLocalCacheAction::onTriggered()
{
    const QString profileName = m_mainWidget->viewContext()->profile()->profileName();
    auto *box = new MConfirmationBox(text(), QString(), m_mainWidget);
    // The toolkit's body is plain text; this question is composed as rich text.
    box->body()->textLabel()->setTextFormat(Qt::RichText);
    box->body()->textLabel()->setText(questionText(profileName));
    box->setDestructive(true);
    // The lambda holds a guarded pointer that turns null when the main widget is destroyed, so a
    // confirmation arriving after that does nothing. With the box as context, the connection ends
    // with the box.
    QPointer<MainWidget> mainWidget(m_mainWidget);
    connect(box, &MConfirmationBox::confirmed, box, [mainWidget] {
        if (mainWidget)
            mainWidget->closeAndCleanupLocalStorage();
    });
    box->popup();
}

} // namespace central_tab_widget_impl
