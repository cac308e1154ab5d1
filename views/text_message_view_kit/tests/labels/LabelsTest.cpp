/*
 * Drives the labels of a message view against two clients: bob posts and edits messages, while the
 * widgets under test read alice's side through her view context. Apart from the search and menu
 * checks, which wait, expectations follow directly on post(), edit() or updateUser(), so they rely
 * on the change having reached alice's labels by the time the call returns. The labels are checked
 * on their own, then the quote that combines author and text.
 */
#include "../fixtures/TwoClients.h"

#include "Model.h"
#include "RoomPool.h"
#include "TextMessageQuoteWidget.h"
#include "TextMessageTextLabel.h"
#include "User.h"
#include "UserDisplayNameLabel.h"
#include "UserEngine.h"
#include "impl/TextMessageNumberLabel.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"
#include "widgets/mmenu/MMenu.h"

#include "testkit/LogCapture.h"
#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using namespace text_message_view_kit;
using text_message_view_kit_impl::TextMessageNumberLabel;

class LabelsTest : public kit_test::TwoClients
{
protected:
    ViewContext *aliceContext() const { return alice->viewContext(); }
    TextMessageSearch *aliceSearch() const
    {
        return alice->model()->roomPool()->getOrCreateCRoom(design)->textMessageSearch();
    }
    // Parent for labels built on a test's stack; they die before this fixture member, so it never
    // deletes them. It is never shown, which makes isVisible() false for each child, so the tests
    // ask isHidden(), the label's own flag.
    QWidget host;
};

struct TextCase
{
    TextMarkupType::Value markup;
    QString text;
    QString shown;
};

TEST_F(LabelsTest, TheTextLabelRunsTheTextIntoOneParagraph)
{
    // The mention in the text carries a numeric user id and is shown as a name, so alice's real id
    // has to be looked up at run time.
    const qint64 aliceId = alice->model()->myUserId();
    // Blanks and tabs collapse to one space, but in plain text each line break becomes a space of
    // its own: "one\n\ntwo" keeps two, while "\r\n" counts as a single break. Markup is rendered
    // first, a leading "---" block in Markdown is dropped, and 500 letters are cut to 200 with no
    // ellipsis.
    const QList<TextCase> cases{
        {TextMarkupType::TextPlain, QStringLiteral("a  \t b"), QStringLiteral("a b")},
        {TextMarkupType::TextPlain, QStringLiteral("one\n\ntwo"), QStringLiteral("one  two")},
        {TextMarkupType::TextPlain, QStringLiteral("x\r\ny\rz"), QStringLiteral("x y z")},
        {TextMarkupType::TextHtml, QStringLiteral("<p>Hello <b>world</b></p>"), QStringLiteral("Hello world")},
        {TextMarkupType::TextMarkdown, QStringLiteral("# Title\n\n**bold** text"), QStringLiteral("Title bold text")},
        {TextMarkupType::TextMarkdown, QStringLiteral("---\nk: v\n---\nafter"), QStringLiteral("after")},
        {TextMarkupType::TextPlain, QStringLiteral("hi @user#%1").arg(aliceId), QStringLiteral("hi @alice")},
        {TextMarkupType::TextPlain, QString(500, QLatin1Char('q')), QString(200, QLatin1Char('q'))},
    };
    for (const TextCase &c : cases) {
        const qint64 id = post(*bob, c.text, TextMessageType::Regular, c.markup);
        ASSERT_GT(id, 0);
        TextMessageTextLabel label(id, aliceContext(), &host);
        EXPECT_EQ(label.text(), c.shown) << c.text.toStdString();
        EXPECT_FALSE(label.isHidden());
    }
}

TEST_F(LabelsTest, TheTextLabelFollowsItsMessage)
{
    const qint64 id = post(*bob, QStringLiteral("first"));
    // A second message shows that an edit updates only the label holding that message's id.
    const qint64 other = post(*bob, QStringLiteral("other"));
    TextMessageTextLabel label(id, aliceContext(), &host);
    EXPECT_EQ(label.text(), QStringLiteral("first"));
    ASSERT_TRUE(edit(*bob, other, QStringLiteral("other changed")));
    EXPECT_EQ(label.text(), QStringLiteral("first"));
    ASSERT_TRUE(edit(*bob, id, QStringLiteral("second")));
    EXPECT_EQ(label.text(), QStringLiteral("second"));
    // An empty HTML paragraph renders to no text, which hides the label; the next edit, back in
    // plain markup, must show it again.
    ASSERT_TRUE(edit(*bob, id, QStringLiteral("<p></p>"), TextMarkupType::TextHtml));
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_TRUE(label.isHidden());
    ASSERT_TRUE(edit(*bob, id, QStringLiteral("back"), TextMarkupType::TextPlain));
    EXPECT_EQ(label.text(), QStringLiteral("back"));
    EXPECT_FALSE(label.isHidden());
}

TEST_F(LabelsTest, AnUnknownMessageGivesAnEmptyHiddenLabel)
{
    TextMessageTextLabel label(987654321, aliceContext(), &host);
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_TRUE(label.isHidden());
    // The number label needs no stored message, since its text is just "#" and the id it was
    // given.
    TextMessageNumberLabel number(987654321, aliceContext(), &host);
    EXPECT_EQ(number.text(), QStringLiteral("#987654321"));
    EXPECT_TRUE(number.textHighlights().isEmpty());
}

TEST_F(LabelsTest, TheNumberLabelLightsUpWhileTheSearchFindsTheNumber)
{
    const qint64 id = post(*bob, QStringLiteral("zebra crossing"));
    TextMessageNumberLabel label(id, aliceContext(), &host);
    EXPECT_EQ(label.text(), QLatin1Char('#') + QString::number(id));
    EXPECT_TRUE(label.isClickable());
    EXPECT_TRUE(label.textHighlights().isEmpty());

    TextMessageSearch *search = aliceSearch();
    // Gives a colour only if exactly one highlight covers the whole text, otherwise an invalid
    // QColor, so one comparison checks count, range and colour. For "#12" the range must be 0 to
    // 3, including the "#" that the search text lacks.
    const auto highlightColor = [&] {
        const QList<TextHighlight> highlights = label.textHighlights();
        return highlights.size() == 1 && highlights[0].textStart() == 0
                && highlights[0].textLength() == label.text().size()
            ? highlights[0].textBackgroundColor()
            : QColor();
    };
    search->setSearchOptions(TextMessageSearchCriteria(QString::number(id), false),
                             TextMessageSearchEntityTypes::all());
    ASSERT_TRUE(testkit::waitUntil([&] { return highlightColor().isValid(); }));
    const MPalette *palette = MPalette::instance(&label);
    const TextMessageSearchResult *hit = nullptr;
    // The same message can be found through several entity types, so the result for the id itself
    // is picked out.
    for (const TextMessageSearchResult *result : search->searchResultsByTextMessageId(id)) {
        if (result->entityType() == TextMessageSearchEntityType::TextMessageId)
            hit = result;
    }
    ASSERT_NE(hit, nullptr);
    // Making the hit current switches the label to the palette's current-result colour; index -1
    // leaves no result current and brings back the ordinary one.
    search->setCurrentSearchResultIndex(search->indexOf(hit));
    EXPECT_EQ(highlightColor(), palette->highlightSearch(true));
    search->setCurrentSearchResultIndex(-1);
    EXPECT_EQ(highlightColor(), palette->highlightSearch(false));

    // A search that finds the message only in its text.
    search->setSearchOptions(TextMessageSearchCriteria(QStringLiteral("zebra"), false),
                             TextMessageSearchEntityTypes::all());
    // Without this wait the empty highlights below could merely mean that no results had arrived
    // yet.
    ASSERT_TRUE(testkit::waitUntil([&] { return !search->searchResultsByTextMessageId(id).isEmpty(); }));
    EXPECT_TRUE(label.textHighlights().isEmpty());

    // The number is searched again so that reset() has a highlight to remove.
    search->setSearchOptions(TextMessageSearchCriteria(QString::number(id), false),
                             TextMessageSearchEntityTypes::all());
    ASSERT_TRUE(testkit::waitUntil([&] { return highlightColor().isValid(); }));
    search->reset();
    EXPECT_TRUE(label.textHighlights().isEmpty());
}

TEST_F(LabelsTest, ClickingTheNumberOffersToCopyTheMessagesLink)
{
    const qint64 id = post(*bob, QStringLiteral("link me"));
    alice->mainWindow()->show();
    // The main widget owns the label if a failed ASSERT leaves the test early; should it be
    // destroyed first, the QPointer turns null and the final delete does nothing.
    QPointer<TextMessageNumberLabel> label = new TextMessageNumberLabel(id, aliceContext(), alice->mainWidget());
    label->show();
    testkit::leftClick(label);
    MMenu *menu = nullptr;
    // The label gives no handle to its menu, so the visible MMenu is looked up among all widgets
    // of the application.
    ASSERT_TRUE(testkit::waitUntil([&] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *candidate = qobject_cast<MMenu *>(widget); candidate && candidate->isVisible())
                menu = candidate;
        }
        return menu != nullptr;
    }));
    const QList<QAction *> actions = menu->findChildren<QAction *>();
    QAction *copyLink = nullptr;
    for (QAction *action : actions) {
        if (action->text() == QStringLiteral("Copy Message Link"))
            copyLink = action;
    }
    ASSERT_NE(copyLink, nullptr);
    copyLink->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ombrix:///message/%1").arg(id));
    delete label;
}

TEST_F(LabelsTest, TheQuoteShowsTheAuthorAndFollowsBoth)
{
    // One word of 60 letters and one of 400 are far too long for two lines at a width of 200, so
    // the limit really has to cut.
    const qint64 id = post(*bob, QString(60, QLatin1Char('w')) + QStringLiteral(" ") + QString(400, QLatin1Char('v')));
    TextMessageQuoteWidget quote(id, aliceContext(), &host);
    EXPECT_EQ(quote.userNameLabel()->text(), QStringLiteral("bob"));
    EXPECT_EQ(quote.textLabel()->maxTextLinesCount(), 2);
    EXPECT_TRUE(quote.textLabel()->isTextElidingEnabled());
    EXPECT_TRUE(quote.textLabel()->isWordWrapEnabled());
    EXPECT_EQ(quote.userNameLabel()->textContrastLevel(), 2);
    EXPECT_EQ(quote.textLabel()->textContrastLevel(), 2);
    // heightForWidth() may give zero or a negative value when height does not depend on width; 60
    // is used then.
    quote.resize(200, quote.heightForWidth(200) > 0 ? quote.heightForWidth(200) : 60);
    // Rendering forces the pending layout of a quote that is never shown, so the line count below
    // is up to date.
    quote.grab();
    EXPECT_LE(quote.textLabel()->layoutLineCount(), 2);

    // The author's name changes: the quote follows the engine's update.
    UserEngine *users = alice->engine()->userEngine();
    const User bobUser = users->findUserByUserId(stored(*alice, id).userId());
    UserProperties properties = bobUser.properties();
    properties.setNickname(QStringLiteral("Bobby"));
    // Everything but the properties is copied from the stored user, and the modification time goes
    // up by one so that the update is newer than what alice holds.
    users->updateUser(User(bobUser.userId(), bobUser.userName(), bobUser.passwordHash(), bobUser.status(),
                           bobUser.isAdmin(), properties, bobUser.createdUtcMillis(),
                           bobUser.lastModifiedUtcMillis() + 1));
    EXPECT_EQ(quote.userNameLabel()->text(), QStringLiteral("Bobby"));

    ASSERT_TRUE(edit(*bob, id, QStringLiteral("short now")));
    EXPECT_EQ(quote.textLabel()->text(), QStringLiteral("short now"));
}

TEST_F(LabelsTest, AnUnknownAuthorIsLoggedAndLeavesTheNameEmpty)
{
    // Capture has to start before the label is built, because the failed lookup may already log in
    // the constructor.
    testkit::LogCapture log;
    UserDisplayNameLabel label(424242, aliceContext(), &host);
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("User not found by userId=424242.")));
}

} // namespace
