// The contact labels of a user: kept current from the engine, and what a click hands to
// the desktop (captured here by URL handlers).

#include "Engine.h"
#include "Model.h"
#include "User.h"
#include "UserEmailAddressLabel.h"
#include "UserEngine.h"
#include "UserJobTitleLabel.h"
#include "UserPhoneNumberLabel.h"
#include "UserProperties.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "misc/HostPort.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ViewClientProfile.h"

#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the links that would otherwise go to the desktop. QDesktopServices calls the handler by
// its slot name, so open must remain a slot that takes a QUrl, and the class needs its
// meta-object.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// Gives each test a client profile whose engine is filled directly with users, and catches mailto
// and tel links. Tests store a user, create labels on it, and then look at the label texts or at
// catcher.opened.
class ContactLabelsTest : public testkit::ConfigFixture
{
protected:
    static constexpr qint64 Ann = 1;
    static constexpr qint64 Bob = 2;

    void SetUp() override
    {
        // The base fixture is set up first, because the profile below is built from config().
        ConfigFixture::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("tel"), &catcher, "open");
        ann = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                           QStringLiteral("ann"), config());
        storeUser(Ann, QStringLiteral("ann"), UserProperties());
        // Tests start only once the model reports Ann as its own user, which needs her record
        // stored first.
        ASSERT_TRUE(testkit::waitUntil([&] { return ann->model()->myUserId() == Ann; }));
    }

    void TearDown() override
    {
        // The handlers are removed while the catcher still exists, since QDesktopServices holds a
        // bare pointer to it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
        // The profile was built from the fixture's config, so it goes before the base class tears
        // down.
        ann.reset();
        ConfigFixture::TearDown();
    }

    // Creates the user on the first call for an id and updates it on later ones. A second call for
    // Bob therefore takes the update path that the labels listen to.
    void storeUser(qint64 id, const QString &name, const UserProperties &properties)
    {
        const User user(id, name, QStringLiteral("hash"), UserStatus::Active, false, properties, 1000, 1000);
        UserEngine *users = ann->engine()->userEngine();
        if (users->findUserByUserId(id).isNull())
            users->createUser(user);
        else
            users->updateUser(user);
    }

    static UserProperties contact(const QString &jobTitle, const QStringList &emails, const QStringList &phones)
    {
        UserProperties properties;
        properties.setJobTitle(jobTitle);
        properties.setEmailAddresses(emails);
        properties.setPhoneNumbers(phones);
        return properties;
    }

    LinkCatcher catcher;
    std::unique_ptr<testkit::ViewClientProfile> ann;
};

// Covers the first fill, a refill after an update, clicks on emptied labels and an unknown user.
TEST_F(ContactLabelsTest, LabelsShowTheFieldsAndFollowUpdatesOfTheirUser)
{
    storeUser(Bob, QStringLiteral("bob"),
              contact(QStringLiteral("Engineer"), {QStringLiteral("bob@example.org"), QStringLiteral("b@x.org")},
                      {QStringLiteral("+1 555"), QStringLiteral("777")}));
    // The host is declared before the labels, so they are destroyed first and leave its child
    // list; otherwise the host would delete objects that live on the stack.
    QWidget host;
    UserJobTitleLabel job(Bob, ann->viewContext(), &host);
    UserEmailAddressLabel email(Bob, ann->viewContext(), &host);
    UserPhoneNumberLabel phone(Bob, ann->viewContext(), &host);
    EXPECT_EQ(job.text(), QStringLiteral("Engineer"));
    EXPECT_EQ(email.text(), QStringLiteral("bob@example.org")) << "the first address";
    EXPECT_EQ(phone.text(), QStringLiteral("+1 555, 777"));

    // The empty lists check that fields which vanish from the profile also vanish from the labels.
    storeUser(Bob, QStringLiteral("bob"), contact(QStringLiteral("Lead"), {}, {}));
    // The three labels follow the same update, so once the job title has changed the other two are
    // read without a wait of their own.
    EXPECT_TRUE(testkit::waitUntil([&] { return job.text() == QStringLiteral("Lead"); }));
    EXPECT_EQ(email.text(), QString());
    EXPECT_EQ(phone.text(), QString());

    // An empty label opens nothing.
    emit email.clicked();
    emit phone.clicked();
    EXPECT_TRUE(catcher.opened.isEmpty());

    // An unknown user: the engine's not-found text, an empty label.
    testkit::LogCapture log;
    // Created after the log capture begins, because the lookup that logs the miss runs in the
    // constructor.
    UserJobTitleLabel unknown(-1, ann->viewContext(), &host);
    EXPECT_TRUE(unknown.text().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("User not found by userId=-1.")));
}

// Checks the link rules on a table of texts, then one real click from a stored user to the caught
// link.
TEST_F(ContactLabelsTest, OnlyAPlainAddressBecomesAMailLink)
{
    struct Case
    {
        const char *text;
        const char *link; // empty: refused
    };
    // Apart from the two accepted addresses, the rows cover separate reasons for refusal: a
    // character that ends or extends the address, white space, an escape, and a missing, leading
    // or repeated at sign.
    const Case cases[] = {
        {"bob@example.org", "mailto:bob@example.org"},
        {"first.last+tag@mail.example.co.uk", "mailto:first.last+tag@mail.example.co.uk"},
        {"bob@example.org?subject=hi&body=run", ""},
        {"bob@example.org&cc=eve@example.org", ""},
        {"bob@example.org#frag", ""},
        {"bob@example.org eve@example.org", ""},
        {"bob@example.org,eve@example.org", ""},
        {"bob@example.org\nBcc: eve@example.org", ""},
        {"bob@example.org%0Abcc:eve", ""},
        {"two@at@example.org", ""},
        {"no-at-sign", ""},
        {"@example.org", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A refused text must give a default QUrl, which is what an empty link stands for in the
        // table.
        EXPECT_EQ(UserEmailAddressLabel::linkForText(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.link).isEmpty() ? QUrl() : QUrl(QString::fromUtf8(c.link)));
    }

    storeUser(Bob, QStringLiteral("bob"), contact(QString(), {QStringLiteral("bob@example.org")}, {}));
    QWidget host;
    UserEmailAddressLabel email(Bob, ann->viewContext(), &host);
    // Emitting the signal, not calling the slot, also checks the connection made in the
    // constructor.
    emit email.clicked();
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:bob@example.org"))});
}

// Checks the reduction to digits on a table of texts, then a click on a label with two numbers.
TEST_F(ContactLabelsTest, PhoneLinksDialTheFirstNumberReducedToItsDigits)
{
    struct Case
    {
        const char *text;
        const char *link; // empty: nothing to dial
    };
    // The first row shows that the second number is dropped, and "030 / 12 34" that no plus is
    // added where the text has none. In "ext. 12; call me" the letters and the semicolon are
    // skipped, as only a comma ends the number.
    const Case cases[] = {
        {"+49 (30) 123-456, +1 555 0100", "tel:+4930123456"},
        {"  +7 900 000", "tel:+7900000"},
        {"030 / 12 34", "tel:0301234"},
        {"\xd9\xa1\xd9\xa2\xd9\xa3", "tel:\xd9\xa1\xd9\xa2\xd9\xa3"}, // Arabic-Indic digits are digits too
        {"ext. 12; call me", "tel:12"},
        {", 555", ""},
        {"+", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString link = QString::fromUtf8(c.link);
        // Parsed in the same mode as in linkForText, so that both sides treat the non-ASCII digits
        // alike.
        EXPECT_EQ(UserPhoneNumberLabel::linkForText(QString::fromUtf8(c.text)),
                  link.isEmpty() ? QUrl() : QUrl(link, QUrl::TolerantMode));
    }

    // The label joins these to "+1 (555) 0100, 42"; the cut at the comma leaves +15550100, and 42
    // is not dialled.
    storeUser(Bob, QStringLiteral("bob"), contact(QString(), {}, {QStringLiteral("+1 (555) 0100"), QStringLiteral("42")}));
    QWidget host;
    UserPhoneNumberLabel phone(Bob, ann->viewContext(), &host);
    phone.onClicked();
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("tel:+15550100"))});
}

} // namespace

#include "ContactLabelsTest.moc"
