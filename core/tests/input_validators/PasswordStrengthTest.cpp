/*
 * Checks password scoring from the bottom up: character pools, entropy in bits, the step from bits
 * to a strength level, and the message and colour a validator derives from that level. The
 * expected bits follow one rule: the effective length times log2 of the combined size of the pools
 * in use, where a run of one repeated character counts once. The texts are compared literally, so
 * the tests need English as the starting language. A test that switches the language changes
 * shared state and must put it back before the next English check.
 */
#include "input_validators/PasswordInputValidator.h"
#include "input_validators/PasswordStrength.h"
#include "input_validators/PasswordValidationMath.h"
#include "internationalization/Tr.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Switches the shared display language for one scope. The old language is read in the member
// initializer, before the constructor body sets the new one, and the destructor restores it, so
// nested or repeated use unwinds in order.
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

// The first n characters of the pool, all different.
QString take(const QString &pool, int n)
{
    // left() returns the whole pool when n is larger than its size, so n has to stay within the
    // pool for the expected bits to hold.
    return pool.left(n);
}

} // namespace

TEST(PasswordValidationMathTest, Pools)
{
    EXPECT_EQ(PasswordValidationMath::AsciiDigits.size(), 10);
    EXPECT_EQ(PasswordValidationMath::AsciiUppercaseLetters.size(), 26);
    EXPECT_EQ(PasswordValidationMath::AsciiLowercaseLetters.size(), 26);
    EXPECT_EQ(PasswordValidationMath::AsciiSpecialCharacters,
              QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"));
    // The sizes add up to 10 + 26 + 26 + 32 = 94, exactly the number of codes from 0x21 to 0x7E.
    // Finding each code once therefore proves that the pools neither overlap nor leave a gap; an
    // overlap would count a character towards two pools. The blank, 0x20, belongs to none.
    const QString all = PasswordValidationMath::AsciiDigits + PasswordValidationMath::AsciiUppercaseLetters
        + PasswordValidationMath::AsciiLowercaseLetters + PasswordValidationMath::AsciiSpecialCharacters;
    for (char16_t u = 0x21; u <= 0x7E; ++u)
        EXPECT_EQ(all.count(QChar(u)), 1) << int(u);

    // One shared character is enough, the comparison is case-sensitive, and empty text shares
    // nothing.
    EXPECT_TRUE(PasswordValidationMath::containsOneOrMoreChars(QStringLiteral("xyz1"), QStringLiteral("0123")));
    EXPECT_FALSE(PasswordValidationMath::containsOneOrMoreChars(QStringLiteral("ABC"), QStringLiteral("abc")));
    EXPECT_FALSE(PasswordValidationMath::containsOneOrMoreChars(QString(), QStringLiteral("abc")));
}

TEST(PasswordValidationMathTest, EntropyTable)
{
    const QString lower = PasswordValidationMath::AsciiLowercaseLetters;
    const QString digits = PasswordValidationMath::AsciiDigits;
    const QString special = PasswordValidationMath::AsciiSpecialCharacters;
    const QString mixed = QStringLiteral("aB3$cD4%eF5&");    // all four pools, 12 different
    const QString alnum = QStringLiteral("aB3cD4eF5gH6");    // pool 62

    struct Case
    {
        QString password;
        double bits;
        PasswordStrength::Value level;
    };
    // The pool size depends on which kinds of characters occur, not on how many of each: eight
    // characters from all four pools give 8 * log2(94) = 52.44 bits, while ten digits give 10 *
    // log2(10) = 33.22. Only neighbouring repeats collapse, so "abba" counts as three characters
    // and its second "a" still adds bits.
    const Case cases[] = {
        {QString(12, u'a'), 4.7004397181410926, PasswordStrength::VeryWeak},     // collapses to one unit
        {take(lower, 12), 56.40527661769311, PasswordStrength::Reasonable},
        {mixed.left(8), 52.4367108134211, PasswordStrength::Reasonable},
        {mixed, 78.65506622013166, PasswordStrength::VeryStrong},
        {take(digits, 10), 33.219280948873624, PasswordStrength::Weak},
        {take(digits, 6), 19.931568569324174, PasswordStrength::VeryWeak},
        {alnum.left(11), 65.49615941425563, PasswordStrength::Strong},
        {alnum.left(10), 59.54196310386876, PasswordStrength::Reasonable},
        {QStringLiteral("abba"), 3 * std::log2(26.0), PasswordStrength::VeryWeak}, // aba
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        EXPECT_NEAR(PasswordValidationMath::passwordEntropy(c.password), c.bits, 1e-9);
        EXPECT_EQ(PasswordValidationMath::passwordStrength(c.password).value(), c.level);
    }

    // Empty text needs an exact 0, since a length of zero times the log2 of an empty pool would be
    // NaN. Blanks use no pool either but do have a length, which gives minus infinity; that lies
    // below every threshold and so still rates as VeryWeak.
    EXPECT_EQ(PasswordValidationMath::passwordEntropy(QString()), 0.0);
    EXPECT_TRUE(std::isinf(PasswordValidationMath::passwordEntropy(QStringLiteral("   "))));
    EXPECT_LT(PasswordValidationMath::passwordEntropy(QStringLiteral("   ")), 0);
    EXPECT_EQ(PasswordValidationMath::passwordStrength(QString()).value(), PasswordStrength::VeryWeak);
    EXPECT_EQ(PasswordValidationMath::passwordStrength(QStringLiteral("   ")).value(), PasswordStrength::VeryWeak);
    // Characters outside every pool add nothing to the pool.
    EXPECT_NEAR(PasswordValidationMath::passwordEntropy(QStringLiteral("a é")), 3 * std::log2(26.0), 1e-9);
}

// With the pool of 32 special characters every level boundary is an exact number of bits.
TEST(PasswordValidationMathTest, StrengthExactlyAtEachThreshold)
{
    const QString special = PasswordValidationMath::AsciiSpecialCharacters;
    struct Case
    {
        int length;
        double bits;
        PasswordStrength::Value level;
    };
    // Each character is worth log2(32) = 5 bits, so the rows step across the boundaries: 25 to 30
    // enters Weak, 40 to 45 Reasonable, 55 to 60 Strong and 70 to 75 VeryStrong. Exactly 60 bits
    // already counts as Strong, so that lower bound is inclusive.
    const Case cases[] = {
        {2, 10, PasswordStrength::VeryWeak}, {3, 15, PasswordStrength::VeryWeak},
        {5, 25, PasswordStrength::VeryWeak}, {6, 30, PasswordStrength::Weak},
        {8, 40, PasswordStrength::Weak},     {9, 45, PasswordStrength::Reasonable},
        {11, 55, PasswordStrength::Reasonable}, {12, 60, PasswordStrength::Strong},
        {14, 70, PasswordStrength::Strong},  {15, 75, PasswordStrength::VeryStrong},
        {32, 160, PasswordStrength::VeryStrong},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        // The special characters are all different, so no prefix has neighbouring repeats and the
        // effective length equals c.length.
        const QString password = special.left(c.length);
        EXPECT_NEAR(PasswordValidationMath::passwordEntropy(password), c.bits, 1e-9);
        EXPECT_EQ(PasswordValidationMath::passwordStrength(password).value(), c.level);
    }
}

TEST(PasswordValidationMathTest, VeryLongTextDoesNotOverflow)
{
    QString text;
    // The alphabet cycles, so neighbours always differ, even where "z" is followed by "a", and all
    // 5000 characters count.
    for (int i = 0; i < 5000; ++i)
        text += QChar(u'a' + i % 26);
    // About 23502 bits. The number of combinations, 26 to the power of 5000, is far beyond the
    // range of a double, so the result has to come from multiplying the logarithm by the length.
    const double bits = PasswordValidationMath::passwordEntropy(text);
    EXPECT_NEAR(bits, 5000 * std::log2(26.0), 1e-6);
    EXPECT_EQ(PasswordValidationMath::passwordStrength(text).value(), PasswordStrength::VeryStrong);
}

TEST(PasswordStrengthTest, NamesColoursAndFallback)
{
    struct Row
    {
        int number;
        const char *name;
        const char *color;
        const char *english;
        const char *german;
    };
    // The numbers are pinned along with the texts because fromInt turns plain integers into
    // levels; reordering the enum would change what a given number means.
    const Row rows[] = {
        {0, "Unacceptable", "#ff0000", "Unacceptably weak", "Unakzeptabel schwach"},
        {1, "VeryWeak", "#ff8000", "Very weak", "Sehr schwach"},
        {2, "Weak", "#ffb000", "Weak", "Schwach"},
        {3, "Reasonable", "#d8d800", "Moderate", "Mittel"},
        {4, "Strong", "#a8f000", "Strong", "Stark"},
        {5, "VeryStrong", "#00e000", "Very strong", "Sehr stark"},
    };
    for (const Row &row : rows) {
        const PasswordStrength strength = PasswordStrength::fromInt(row.number);
        EXPECT_EQ(int(strength.value()), row.number);
        EXPECT_EQ(strength.name(), QString::fromUtf8(row.name));
        EXPECT_EQ(strength.colorName(), QString::fromUtf8(row.color));
        EXPECT_EQ(strength.displayName(), QString::fromUtf8(row.english));
        // Declared after the English check and destroyed at the end of each pass, so the next row
        // starts in English again. The same strength object then answers in German, which means
        // the name is looked up at the call.
        DisplayLanguage german(Tr::German);
        EXPECT_EQ(strength.displayName(), QString::fromUtf8(row.german));
    }

    // The nearest integers outside 0 to 5. Both fall back to the lowest level and leave a log
    // entry with the rejected number.
    for (int bad : {6, -1}) {
        testkit::LogCapture log;
        const PasswordStrength strength = PasswordStrength::fromInt(bad);
        EXPECT_EQ(strength.value(), PasswordStrength::Unacceptable);
        EXPECT_EQ(strength.colorName(), QStringLiteral("#ff0000"));
        EXPECT_TRUE(log.contains(QStringLiteral("Unexpected value: %1").arg(bad)));
    }

    testkit::LogCapture log;
    // A cast bypasses the range check in fromInt, so the value 9 is kept: both names become the
    // bare number, the colour is empty and the log reports it.
    const PasswordStrength cast(static_cast<PasswordStrength::Value>(9));
    EXPECT_EQ(cast.name(), QStringLiteral("9"));
    EXPECT_EQ(cast.displayName(), QStringLiteral("9"));
    EXPECT_TRUE(cast.colorName().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected m_value: \"9\"")));
}

TEST(PasswordInputValidatorTest, ExistingPasswordChecksLengthOnly)
{
    // This mode applies no character rule and gives no rating: blanks and umlauts pass, and a
    // valid result has an empty message.
    const PasswordInputValidator validator(PasswordInputValidator::ExistingPassword);
    for (const QString &password : {QStringLiteral("with blanks inside"), QStringLiteral("pässwörd"),
                                    QStringLiteral("a")}) {
        const InputValidationResult r = validator.validate(password);
        EXPECT_TRUE(r.isValid());
        EXPECT_TRUE(r.message().isEmpty());
        EXPECT_EQ(r.autoreplaceText(), password);
    }
    // The limits are inclusive: 1 and 128 characters pass, 0 and 129 fail.
    EXPECT_EQ(validator.validate(QString()).message(), QStringLiteral("Must be at least 1 characters"));
    EXPECT_EQ(validator.validate(QString(129, u'a')).message(), QStringLiteral("Must be max 128 characters long"));
    EXPECT_TRUE(validator.validate(QString(128, u'a')).isValid());
}

TEST(PasswordInputValidatorTest, NewPasswordRatesStrength)
{
    const PasswordInputValidator validator(PasswordInputValidator::NewPassword);
    struct Case
    {
        QString password;
        bool valid;
        QString message;
        QString color;
    };
    const QString refused = QStringLiteral("Use Latin letters, numbers, and special characters");
    // A weak password is still valid; the level only shapes the message and colour. A character
    // outside the pools refuses the text whatever its entropy: "pass word" would reach 8 * 4.70 =
    // 37.6 bits, which is Weak, yet it is invalid and gets the colour of Unacceptable. Empty text
    // reports the length error instead.
    const Case cases[] = {
        {QStringLiteral("a"), true, QStringLiteral("Strength: Very weak"), QStringLiteral("#ff8000")},
        {QStringLiteral("0123456789"), true, QStringLiteral("Strength: Weak"), QStringLiteral("#ffb000")},
        {QStringLiteral("abcdefghijkl"), true, QStringLiteral("Strength: Moderate"), QStringLiteral("#d8d800")},
        {QStringLiteral("aB3cD4eF5gH"), true, QStringLiteral("Strength: Strong"), QStringLiteral("#a8f000")},
        {QStringLiteral("aB3$cD4%eF5&"), true, QStringLiteral("Strength: Very strong"), QStringLiteral("#00e000")},
        {QStringLiteral("pass word"), false, refused, QStringLiteral("#ff0000")},
        {QStringLiteral("pässword"), false, refused, QStringLiteral("#ff0000")},
        {QStringLiteral("tab\tx"), false, refused, QStringLiteral("#ff0000")},
        {QString(), false, QStringLiteral("Must be at least 1 characters"), QStringLiteral("#ff0000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        const InputValidationResult r = validator.validate(c.password);
        EXPECT_EQ(r.isValid(), c.valid);
        EXPECT_EQ(r.message(), c.message);
        EXPECT_EQ(r.color(), c.color);
        EXPECT_EQ(r.autoreplaceText(), c.password);
    }

    // Any mode other than 0 behaves as a new password.
    const PasswordInputValidator other(static_cast<PasswordInputValidator::ValidationMode>(7));
    // The blank tells the modes apart, since ExistingPassword would accept this text.
    EXPECT_FALSE(other.validate(QStringLiteral("a b")).isValid());

    const QString requirements = QStringLiteral(
        "Password must be between 1 and 128 characters long. It should contain a mix of upper and lower case Latin "
        "letters, numbers, and special characters.");
    // The requirements text does not depend on the mode, although ExistingPassword enforces only
    // the length.
    EXPECT_EQ(validator.requirements(), requirements);
    EXPECT_EQ(PasswordInputValidator(PasswordInputValidator::ExistingPassword).requirements(), requirements);
}

TEST(PasswordInputValidatorTest, NewPasswordMessageInOtherLanguages)
{
    // Built before any language switch, so the messages below must not be fixed at construction.
    const PasswordInputValidator validator(PasswordInputValidator::NewPassword);
    {
        DisplayLanguage german(Tr::German);
        EXPECT_EQ(validator.validate(QStringLiteral("abcdefghijkl")).message(), QStringLiteral("Stärke: Mittel"));
        EXPECT_EQ(validator.validate(QStringLiteral("a b")).message(),
                  QStringLiteral("Verwenden Sie lateinische Buchstaben, Zahlen und Sonderzeichen"));
    }
    {
        // Both the prefix and the level name come out in English under this language.
        DisplayLanguage vietnamese(Tr::Vietnamese);
        EXPECT_EQ(validator.validate(QStringLiteral("a")).message(), QStringLiteral("Strength: Very weak"));
    }
}
