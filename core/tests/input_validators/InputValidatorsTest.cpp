#include "input_validators/AbstractInputValidator.h"
#include "input_validators/EmailAddressInputValidator.h"
#include "input_validators/ExistingFilePathNameValidator.h"
#include "input_validators/FileNameInputValidator.h"
#include "input_validators/HostNameInputValidator.h"
#include "input_validators/PortNumberInputValidator.h"
#include "input_validators/UserNameInputValidator.h"
#include "internationalization/Tr.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Red = QStringLiteral("#ff0000");

// Restores English after a test that switches the display language.
class DisplayLanguage
{
public:
    explicit DisplayLanguage(Tr::LanguageId id)
        : m_previous(Tr::displayLanguage())
    {
        Tr::setDisplayLanguage(id);
    }
    ~DisplayLanguage() { Tr::setDisplayLanguage(m_previous); }

private:
    Tr::LanguageId m_previous;
};

struct Case
{
    const char *input;
    bool valid;
    const char *message;     // English
    const char *replacement; // nullptr: the input itself
};

void expectCases(const AbstractInputValidator &validator, std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        const QString input = QString::fromUtf8(c.input);
        const InputValidationResult r = validator.validate(input);
        SCOPED_TRACE(c.input);
        EXPECT_EQ(r.isValid(), c.valid);
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(r.autoreplaceText(), c.replacement ? QString::fromUtf8(c.replacement) : input);
        EXPECT_EQ(r.color(), Red);
    }
}

} // namespace

TEST(InputValidationResultTest, DefaultAndDebugText)
{
    const InputValidationResult null;
    EXPECT_FALSE(null.isValid());
    EXPECT_TRUE(null.autoreplaceText().isNull());
    EXPECT_TRUE(null.message().isNull());
    EXPECT_TRUE(null.color().isNull());

    const InputValidationResult r(true, QStringLiteral("abc"), QString(), Red);
    EXPECT_EQ(r.toString(),
              QStringLiteral("QString InputValidationResult[m_isValid=true, m_autoreplaceText=abc, m_message=, "
                             "m_color=#ff0000]"));
}

TEST(AbstractInputValidatorTest, LengthLimitsInUtf16Units)
{
    const AbstractInputValidator validator(2, 4, nullptr);
    expectCases(validator, {
                               {"", false, "Must be at least 2 characters", nullptr},
                               {"a", false, "Must be at least 2 characters", nullptr},
                               {"ab", true, "", nullptr},
                               {"  a ", true, "", nullptr}, // not trimmed
                               {"abcd", true, "", nullptr},
                               {"abcde", false, "Must be max 4 characters long", nullptr},
                               {"a\xF0\x9F\x98\x80" "b", true, "", nullptr},       // emoji = 2 units, 4 in all
                               {"ab\xF0\x9F\x98\x80" "c", false, "Must be max 4 characters long", nullptr},
                           });
    EXPECT_EQ(validator.requirements(), QStringLiteral("Field must be between 2 and 4 characters long"));
    EXPECT_EQ(validator.minLength(), 2);

    // Null text counts as empty.
    EXPECT_FALSE(validator.validate(QString()).isValid());
}

TEST(AbstractInputValidatorTest, MessagesInOtherLanguages)
{
    const AbstractInputValidator validator(1, 3, nullptr);
    {
        DisplayLanguage german(Tr::German);
        EXPECT_EQ(validator.validate(QString()).message(), QStringLiteral("Muss mindestens 1 Zeichen enthalten"));
        EXPECT_EQ(validator.validate(QStringLiteral("abcd")).message(),
                  QStringLiteral("Darf höchstens 3 Zeichen lang sein"));
        EXPECT_EQ(validator.requirements(), QStringLiteral("Das Feld muss zwischen 1 und 3 Zeichen lang sein"));
    }
    {
        DisplayLanguage chinese(Tr::Chinese);
        EXPECT_EQ(validator.validate(QString()).message(), QStringLiteral("必须至少包含1个字符"));
    }
    {
        // No Vietnamese entry: English shows.
        DisplayLanguage vietnamese(Tr::Vietnamese);
        EXPECT_EQ(validator.validate(QString()).message(), QStringLiteral("Must be at least 1 characters"));
    }
}

TEST(EmailAddressInputValidatorTest, Table)
{
    const EmailAddressInputValidator validator;
    const char *invalid = "Invalid email address format";
    expectCases(validator, {
                               {"john.doe@example.com", true, "", nullptr},
                               {"a+b_c-d@sub-domain.example.org", true, "", nullptr},
                               {"x@a--b.co", true, "", nullptr},
                               {"x@localhost", false, invalid, nullptr},       // no dot in the domain
                               {"x@example.c", false, invalid, nullptr},       // one-letter last label
                               {"x@example.c0m", false, invalid, nullptr},     // digit in the last label
                               {"john..doe@example.com", false, invalid, nullptr},
                               {".john@example.com", false, invalid, nullptr},
                               {"x@-example.com", false, invalid, nullptr},
                               {"x@example-.com", false, invalid, nullptr},
                               {"x@example.com ", false, invalid, nullptr},   // anchored at both ends
                               {"see x@example.com", false, invalid, nullptr},
                               {"", false, invalid, nullptr},
                               {"j\xC3\xB6rg@example.com", false, invalid, nullptr},
                           });
    EXPECT_EQ(validator.requirements(), QStringLiteral("Field must be between 1 and 253 characters long"));

    // No length check: a matching address longer than 253 characters is accepted.
    const QString longAddress = QString(300, u'a') + QStringLiteral("@example.com");
    EXPECT_TRUE(validator.validate(longAddress).isValid());

    DisplayLanguage french(Tr::French);
    EXPECT_EQ(validator.validate(QStringLiteral("x")).message(), QStringLiteral("Format d’adresse e-mail invalide"));
}

TEST(ExistingFilePathNameValidatorTest, OnlyExistingRegularFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));

    const ExistingFilePathNameValidator validator;
    const char *notFound = "File not found at specified path";
    expectCases(validator, {
                               {file.toUtf8().constData(), true, "", ""},
                               {link.toUtf8().constData(), true, "", ""}, // links are followed
                               {dir.path().toUtf8().constData(), false, notFound, ""},
                               {(file + QStringLiteral(".missing")).toUtf8().constData(), false, notFound, ""},
                               {"", false, notFound, ""},
                           });
    EXPECT_EQ(validator.requirements(), QStringLiteral("The path must point to an existing file"));

    // A relative path counts from the working folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(validator.validate(QStringLiteral("file.txt")).isValid());
    QDir::setCurrent(previous);
}

TEST(FileNameInputValidatorTest, Table)
{
    const FileNameInputValidator validator;
    EXPECT_EQ(FileNameInputValidator::InvalidChars, QStringLiteral("\\/:*?\"<>|"));
    const QString forbidden = QStringLiteral("File name cannot contain the following characters \\/:*?\"<>| "
                                             "or control characters");
    const QByteArray forbiddenUtf8 = forbidden.toUtf8();
    expectCases(validator,
                {
                    {"", false, "Must be at least 1 characters", ""},
                    {"   ", false, "File name must contain at least one printable character", ""},
                    {"  report.pdf \t", true, "", "report.pdf"},
                    {"a:b.", false, forbiddenUtf8.constData(), "ab."}, // first rule only
                    {"a/b\\c*d?e\"f<g>h|i", false, forbiddenUtf8.constData(), "abcdefghi"},
                    {"tab\x01" "x\x7F" "y", false, forbiddenUtf8.constData(), "tabxy"},
                    {"name...", false, "File name must not end with a dot", "name"},
                    {"name. ", false, "File name must not end with a dot", "name"},
                    {"...", false, "File name must not end with a dot", ""},
                    {".hidden", true, "", ".hidden"},
                    {"Ünïcödé 文件", true, "", "Ünïcödé 文件"},
                });
    EXPECT_FALSE(validator.validate(QString(4097, u'a')).isValid());
    EXPECT_TRUE(validator.validate(QString(4096, u'a')).isValid());
    EXPECT_EQ(validator.requirements(),
              QStringLiteral("The valid file name must be 1 to 4096 characters long, include at least one printable "
                             "character, not end with a dot, contain no control characters, and must not include the "
                             "following characters: \\/:*?\"<>|"));

    DisplayLanguage russian(Tr::Russian);
    EXPECT_EQ(validator.validate(QStringLiteral("a|b")).message(),
              QStringLiteral("Имя файла не может содержать следующие символы \\/:*?\"<>| или управляющие символы"));
    EXPECT_EQ(validator.validate(QStringLiteral("a.")).message(), QStringLiteral("Имя файла не должно заканчиваться точкой"));
}

TEST(HostNameInputValidatorTest, Table)
{
    const HostNameInputValidator validator;
    const char *chars = "Use only letters, numbers, dashes and dots in the host name";
    const char *dots = "Multiple consecutive dots are not allowed in the host name";
    const char *leading = "Dots at the beginning of the host name are not allowed";
    const char *trailing = "Dots at the end of the host name are not allowed";
    expectCases(validator, {
                               {"Chat.Example.COM", true, "", "chat.example.com"},
                               {"localhost", true, "", nullptr},
                               {"10.0.0.1", true, "", nullptr},
                               {"[::1]", false, chars, "::1"},
                               {"fe80::1", true, "", nullptr}, // colons pass
                               {"my-host", true, "", nullptr},
                               {"a..b", false, dots, "a.b"},
                               {".a.", false, leading, nullptr},
                               {"_.a.", false, chars, ".a."},    // single characters come first
                               {"a.", false, trailing, nullptr},
                               {"ПРИМЕР.рф", true, "", "пример.рф"},
                               {"host name", false, chars, "hostname"},
                               {"a\xD9\xA3" "b", true, "", nullptr}, // Arabic-Indic digit
                           });
    // Three dots in a row add the message twice; the replacement keeps one dot.
    const InputValidationResult r = validator.validate(QStringLiteral("a...b"));
    EXPECT_EQ(r.autoreplaceText(), QStringLiteral("a.b"));
    EXPECT_EQ(r.message(), QString::fromUtf8(dots));

    EXPECT_TRUE(validator.validate(QString(253, u'a')).isValid());
    EXPECT_EQ(validator.validate(QString(254, u'a')).message(), QStringLiteral("Must be max 253 characters long"));
    EXPECT_EQ(validator.requirements(), QStringLiteral("Field must be between 1 and 253 characters long"));

    DisplayLanguage turkish(Tr::Turkish);
    EXPECT_EQ(validator.validate(QStringLiteral("a..b")).message(),
              QStringLiteral("Ana bilgisayar adında ardışık birden fazla nokta kullanılamaz"));
}

TEST(PortNumberInputValidatorTest, Table)
{
    const PortNumberInputValidator validator;
    const char *range = "The port number must be between 1 and 65535";
    const char *numbers = "Use numbers only";
    expectCases(validator, {
                               {"443", true, "", nullptr},
                               {"080", true, "", nullptr},
                               {"1", true, "", nullptr},
                               {"65535", true, "", nullptr},
                               {"0", false, range, nullptr},
                               {"65536", false, range, nullptr},
                               {"80a", false, numbers, "80"},
                               {"abc", false, numbers, ""},
                               {"8 0", false, numbers, "80"},
                               {"123456", false, "Must be max 5 characters long", nullptr},
                               {"", false, "Must be at least 1 characters", nullptr},
                               {"\xD9\xA8\xD9\xA0", false, range, nullptr}, // Arabic-Indic 80: kept, not converted
                           });
    EXPECT_TRUE(PortNumberInputValidator::isValid(1));
    EXPECT_TRUE(PortNumberInputValidator::isValid(65535));
    EXPECT_FALSE(PortNumberInputValidator::isValid(0));
    EXPECT_FALSE(PortNumberInputValidator::isValid(-1));
    EXPECT_FALSE(PortNumberInputValidator::isValid(65536));
    EXPECT_EQ(validator.requirements(), QStringLiteral("Field must be between 1 and 5 characters long"));

    DisplayLanguage spanish(Tr::Spanish);
    EXPECT_EQ(validator.validate(QStringLiteral("x")).message(), QStringLiteral("Use solo números"));
    EXPECT_EQ(validator.validate(QStringLiteral("0")).message(),
              QStringLiteral("El número de puerto debe estar entre 1 y 65535"));
}

TEST(UserNameInputValidatorTest, Table)
{
    const UserNameInputValidator validator;
    const char *ascii = "Use ASCII printable characters only";
    expectCases(validator, {
                               {"JohnDoe", true, "", "johndoe"},
                               {"john.doe+1@x", true, "", nullptr},
                               {"john  doe x", false, ascii, "johndoex"},
                               {"J\xC3\xB6rg", false, ascii, "jrg"},
                               {"tab\there", false, ascii, "tabhere"},
                           });
    EXPECT_EQ(validator.validate(QString(129, u'a')).message(), QStringLiteral("Must be max 128 characters long"));
    EXPECT_EQ(validator.requirements(),
              QStringLiteral("The username must be unique, 1 to 128 characters long, and contain only printable ASCII "
                             "characters"));

    DisplayLanguage ukrainian(Tr::Ukrainian);
    EXPECT_EQ(validator.validate(QStringLiteral("a b")).message(), QStringLiteral("Використовуйте лише друковані ASCII-символи"));
}

TEST(InputValidatorTest, ParentOwnsValidator)
{
    auto parent = std::make_unique<QObject>();
    QPointer<HostNameInputValidator> validator = new HostNameInputValidator(parent.get());
    EXPECT_EQ(validator->parent(), parent.get());
    parent.reset();
    EXPECT_TRUE(validator.isNull());
}
