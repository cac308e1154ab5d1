/*
 * Pins down how CommandLineArgs cleans URL commands, collects them and blanks passwords, mostly
 * through tables of input and expected text. The collecting test passes whole argument lists to
 * the constructor, so normalizing, filtering and option parsing are checked together. The blanking
 * test builds a writable argv of its own, since blankPasswords changes the strings it is given.
 */
#include "CommandLineArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLineArgsTest, quotesAndEscapedAmpersandsAreTakenOff)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    // The third case needs three rounds: single quotes, double quotes, then the inner single
    // quotes, with white space trimmed after each. The last one shows that only the lower-case
    // "&amp;" is replaced.
    const Case cases[] = {
        {"ombrix://command?action=activate", "ombrix://command?action=activate"},
        {"  \"ombrix://a?x=1&amp;y=2\"  ", "ombrix://a?x=1&y=2"},
        {"'\" ' ombrix://a ' \"'", "ombrix://a"},
        {"\"ombrix://a'", "\"ombrix://a'"},    // different quotes stay
        {"\"", "\""},                          // one character is not quoted
        {"\"\"", ""},
        {"ombrix://a?x=&AMP;", "ombrix://a?x=&AMP;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommandLineArgs::normalizeUrlCommand(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(CommandLineArgsTest, urlCommandsAreCollectedOnceInOrderAndFlagsRead)
{
    const CommandLineArgs args({QStringLiteral("/usr/bin/ombrix-client"), QStringLiteral("--clear-cache"),
                                QStringLiteral("OMBRIX://command?action=activate"),
                                QStringLiteral("\"ombrix://command?action=login&amp;un=a\""),
                                QStringLiteral("OMBRIX://command?action=activate"), QStringLiteral("https://example.org"),
                                QStringLiteral("xombrix:nothing")});
    // Five candidates give two commands: the repeated OMBRIX one counts once, the quoted one is
    // stored without quotes and with a plain "&", and the https and xombrix texts do not match.
    // The case of the scheme is kept as typed.
    EXPECT_EQ(args.urlCommands(), (QStringList{QStringLiteral("OMBRIX://command?action=activate"),
                                               QStringLiteral("ombrix://command?action=login&un=a")}));
    EXPECT_TRUE(args.isClearCache());
    EXPECT_FALSE(args.isAutostart());
    EXPECT_FALSE(args.isSelfRestart());

    const CommandLineArgs flags(
        {QStringLiteral("ombrix-client"), QStringLiteral("--autostart"), QStringLiteral("--is-self-restart")});
    EXPECT_TRUE(flags.isAutostart());
    EXPECT_TRUE(flags.isSelfRestart());
    EXPECT_FALSE(flags.isClearCache());
    EXPECT_TRUE(flags.urlCommands().isEmpty());
}

TEST(CommandLineArgsTest, passwordsAreBlankedInTheProcessArguments)
{
    struct Case
    {
        const char *argument;
        const char *expected;
    };
    // A key counts only at the start or after '?', '&' or ';'. In "mypw=keep" the letters "pw"
    // follow 'y', and in "un=pw=x" they follow '=', so both values stay. An empty value has
    // nothing to overwrite.
    const Case cases[] = {
        {"ombrix://command?action=login&un=a&pw=secret&host=h", "ombrix://command?action=login&un=a&pw=******&host=h"},
        {"ombrix://command?pw=s&xpw=proxy", "ombrix://command?pw=*&xpw=*****"},
        {"\"ombrix://command?action=login&amp;pw=abc\"", "\"ombrix://command?action=login&amp;pw=***\""},
        {"ombrix://command?mypw=keep&un=pw=x", "ombrix://command?mypw=keep&un=pw=x"},
        {"pw=top", "pw=***"},
        {"--clear-cache", "--clear-cache"},
        {"ombrix://command?pw=", "ombrix://command?pw="},
    };
    std::vector<std::string> storage{"ombrix-client pw=program"};
    for (const Case &c : cases)
        storage.emplace_back(c.argument);
    // The pointers are taken only after storage is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<char *> argv;
    for (std::string &text : storage)
        argv.push_back(text.data());
    // Ends the array with a null pointer as a real argv does; the count passed below leaves it
    // out.
    argv.push_back(nullptr);

    CommandLineArgs::blankPasswords(int(storage.size()), argv.data());

    EXPECT_EQ(storage[0], "ombrix-client pw=program") << "the program path stays";
    // storage[0] is the program, so case i sits at i + 1.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(storage[i + 1], cases[i].expected) << cases[i].argument;
}

} // namespace
