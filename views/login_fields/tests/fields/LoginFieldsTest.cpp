/*
 * Checks the login form fields as a user meets them: which texts they accept, which caption and
 * help text they carry, and which language these take. A template runs a table of texts through a
 * field, and a second table pairs the fields with their English texts. The last test takes a
 * profile from a config fixture and follows a click on the proxy link to the signal that the
 * profile emits.
 */
#include "LoginHelp.h"
#include "OmbrixLoginAdvancedOptionsWidget.h"
#include "OmbrixServerHostField.h"
#include "OmbrixServerPortField.h"
#include "OmbrixUserNameField.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "internationalization/Tr.h"
#include "widgets/check/MCheckBoxesGroup.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"

#include "testkit/ConfigFixture.h"
#include "testkit/WidgetClick.h"

#include <QSignalSpy>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    // The words of the link are joined by a no-break space, which would not equal the plain space
    // in the expected text.
    return document.toPlainText().replace(QChar::Nbsp, u' ');
}

struct FieldCase
{
    QString text;
    bool isValid;
};

// One field serves the whole table, so a row also replaces the text of the row before it. A
// failing text is printed in quotes, which makes an empty one visible.
template<typename Field>
void expectValidity(const std::vector<FieldCase> &cases)
{
    Field field(nullptr);
    for (const FieldCase &c : cases) {
        field.setText(c.text);
        EXPECT_EQ(field.isTextValid(), c.isValid) << '"' << c.text.toStdString() << '"';
    }
}

TEST(LoginFieldsTest, EachFieldChecksItsText)
{
    // An empty label between two dots, at the start or at the end fails, as do a blank and a text
    // of 254 characters; a Cyrillic name and a short IPv6 address pass.
    expectValidity<OmbrixServerHostField>({
        {QStringLiteral("chat.example.org"), true},
        {QStringLiteral("127.0.0.1"), true},
        {QStringLiteral("::1"), true},
        {QStringLiteral("Сервер.пример"), true},
        {QString(), false},
        {QStringLiteral("chat..example.org"), false},
        {QStringLiteral(".example.org"), false},
        {QStringLiteral("example.org."), false},
        {QStringLiteral("chat example.org"), false},
        {QString(254, u'a'), false},
    });
    // Both ends of the range are tried from either side: 1 and 65535 pass, 0 and 65536 fail.
    // Leading zeros do no harm, so 00080 passes.
    expectValidity<OmbrixServerPortField>({
        {QStringLiteral("7777"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("65535"), true},
        {QStringLiteral("00080"), true},
        {QStringLiteral("0"), false},
        {QStringLiteral("65536"), false},
        {QStringLiteral("123456"), false},
        {QStringLiteral("77a"), false},
        {QString(), false},
    });
    // The length limit is tried on both sides: 128 characters pass, 129 fail.
    expectValidity<OmbrixUserNameField>({
        {QStringLiteral("alice"), true},
        {QStringLiteral("Alice_1.-@x"), true},
        {QString(128, u'a'), true},
        {QString(129, u'a'), false},
        {QStringLiteral("two words"), false},
        {QStringLiteral("j\u00f6rg"), false},
        {QString(), false},
    });
}

TEST(LoginFieldsTest, CaptionsAndHelpTextsWithTheLearnMoreLink)
{
    const struct
    {
        std::unique_ptr<MTextField> field;
        const char *caption;
        const char *sentences;
    } cases[] = {
        {std::make_unique<OmbrixServerHostField>(nullptr), "Server Host",
         "Enter the server host name or IP address. For the first administrator login, use the address specified "
         "during server setup (for example, 127.0.0.1)."},
        {std::make_unique<OmbrixServerPortField>(nullptr), "Server Port",
         "Enter the server port. For the first administrator login, use the port specified during server setup (for "
         "example, 7777)."},
        {std::make_unique<OmbrixUserNameField>(nullptr), "Username",
         "Enter your username. For the first administrator login, use admin."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.field->caption()->text(), QLatin1String(c.caption));
        auto *info = qobject_cast<InfoButton *>(c.field->infoWidget());
        ASSERT_NE(info, nullptr) << c.caption;
        EXPECT_EQ(plainText(info->text()).toStdString(), std::string(c.sentences) + " Learn more");
        // The plain text loses the link target, so the end of the markup is compared as well.
        EXPECT_TRUE(info->text().endsWith(QStringLiteral(" <a href=\"") + QLatin1String(LoginHelp::LoginHelpUrl)
                                          + QStringLiteral("\">Learn&nbsp;more</a>")));
    }
    // The sentences are text, not markup.
    EXPECT_TRUE(LoginHelp::infoText(QStringLiteral("a <b>")).startsWith(QStringLiteral("a &lt;b&gt; <a ")));
}

TEST(LoginFieldsTest, TextsFollowTheDisplayLanguage)
{
    const Tr::LanguageId before = Tr::displayLanguage();
    Tr::setDisplayLanguage(Tr::German);
    OmbrixServerPortField port(nullptr);
    // The language is shared by later tests, so it goes back at once; the caption stays German
    // because the field took its text while being built.
    Tr::setDisplayLanguage(before);
    EXPECT_EQ(port.caption()->text(), QStringLiteral("Server-Port"));
}

class AdvancedOptionsTest : public testkit::ConfigFixture
{
};

TEST_F(AdvancedOptionsTest, TheProxyLinkShowsWhenExpandedAndOpensTheProxyPage)
{
    Profile *profile = config()->getOrCreateProfile(QStringLiteral("work"));
    QSignalSpy requested(profile, &Profile::showOptionsWidgetRequested);
    QWidget window;
    auto *widget = new OmbrixLoginAdvancedOptionsWidget(profile, &window);
    // isVisible() is true only while the ancestors are shown too, so without this the link would
    // count as hidden even when expanded.
    window.show();

    EXPECT_EQ(widget->accordion()->text(), QStringLiteral("Advanced Options"));
    EXPECT_FALSE(widget->accordion()->isChecked());
    EXPECT_FALSE(widget->openProxySettingsLabel()->isVisible());
    widget->accordion()->setChecked(true);
    EXPECT_TRUE(widget->openProxySettingsLabel()->isVisible());
    EXPECT_EQ(widget->openProxySettingsLabel()->text(), QStringLiteral("Proxy settings"));
    EXPECT_TRUE(widget->openProxySettingsLabel()->isTextElidingEnabled());

    testkit::leftClick(widget->openProxySettingsLabel());
    // at(0) below needs an emission, so a missing one ends the test here.
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).value<Profile *>(), profile);
    EXPECT_EQ(requested.at(0).at(1).toString(), QStringLiteral("options_dialog_impl::NetworkProxyOptionsPage"));

    widget->accordion()->setChecked(false);
    EXPECT_FALSE(widget->openProxySettingsLabel()->isVisible());
}

} // namespace
