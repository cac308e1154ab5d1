#include "../fixtures/EditorFixture.h"

using editor_test::EditorFixture;

namespace {

const QString kSmile = QString::fromUcs4(U"\U0001F642");

class PutBackTest : public EditorFixture
{
};

// Text put back goes in front of what the user typed since the content was last set, in
// the order it was put back, one undo step each, and the user types on where the cursor was.
TEST_F(PutBackTest, InFrontOfWhatWasTypedInOrderAndTheCursorStays)
{
    struct Case
    {
        const char *name;
        QString set;
        QString typed;
        QStringList putBack;
        QString expected;
        QString afterUndo;
        QString afterTypingOn;
    };
    const Case cases[] = {
        {"empty control", "", "", {"r1"}, "r1", "", "r1!"},
        {"in front of the typed text", "", "typed", {"r1"}, "r1\ntyped", "typed", "r1\ntyped!"},
        {"in the order put back", "", "typed", {"r1", "r2"}, "r1\nr2\ntyped", "r1\ntyped", "r1\nr2\ntyped!"},
        {"behind the text set", "set", "", {"r1", "r2"}, "set\nr1\nr2", "set\nr1", "!set\nr1\nr2"},
        {"with an emoticon", "", "typed", {"a " + kSmile + " b", "c"}, "a " + kSmile + " b\nc\ntyped",
         "a " + kSmile + " b\ntyped", "a " + kSmile + " b\nc\ntyped!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_control->setText(c.set);
        type(c.typed);
        for (const QString &text : c.putBack)
            m_control->putBackText(text);
        EXPECT_EQ(m_control->text().toStdString(), c.expected.toStdString());
        expectModelMatchesDocument();
        m_control->undo();
        EXPECT_EQ(m_control->text().toStdString(), c.afterUndo.toStdString());
        m_control->redo();
        EXPECT_EQ(m_control->text().toStdString(), c.expected.toStdString());
        type(QStringLiteral("!"));
        EXPECT_EQ(m_control->text().toStdString(), c.afterTypingOn.toStdString());
        expectModelMatchesDocument();
        m_control->clear();
    }
}

} // namespace
