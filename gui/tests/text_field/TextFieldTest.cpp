/*
 * Drives the text field through a small real window and checks what its overlay shows: asterisk,
 * supporting text and frame colour. Most tests build a form, set a validator or an error text,
 * type or set text, and then compare the overlay with the field's own verdict. Others open the
 * context menu and read it as a list of strings, or follow focus, visibility and deletion from the
 * field to its overlay. Changes that may arrive through the event loop are waited for instead of
 * being checked at once.
 */
#include "input_validators/AbstractInputValidator.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/line_edit/MLineEdit.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/text_field/impl/MTextFieldOverlay.h"

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A validator with fixed requirements and the base length rules.
class LengthValidator : public AbstractInputValidator
{
public:
    LengthValidator(int min, int max, QString requirements = "Say something")
        : AbstractInputValidator(min, max, nullptr)
        , m_requirements(std::move(requirements))
    {
    }
    QString requirements() const override { return m_requirements; }

private:
    QString m_requirements;
};

// A shown window with the field under test and a second line edit to take the focus away from it.
// The window is declared first because the initializer of the other edit needs it as parent; its
// destruction deletes both children.
struct Form
{
    QWidget window;
    MTextField *field;
    QLineEdit *other = new QLineEdit(&window);
    explicit Form(MTextField::EditorType type = MTextField::SingleLineEditor)
    {
        field = new MTextField(type, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.resize(400, 300);
        window.show();
        // Focus changes only take effect in the active window, and the focus test depends on them.
        QApplication::setActiveWindow(&window);
    }
    // Null for a form with the multi-line editor, which is a QTextEdit.
    QLineEdit *line() const { return qobject_cast<QLineEdit *>(field->editor()); }
    MTextFieldOverlay *overlay() const { return field->overlay(); }
};

// Returns the first menu found below the field, so callers close one menu before they open the
// next.
QMenu *openMenu(MTextField *field)
{
    field->createContextMenu(QPoint(10, 10));
    return field->findChild<QMenu *>();
}

// Flattens a menu for comparison: a separator becomes "-" and a disabled action gets " (off)"
// after its text.
QStringList menuLines(QMenu *menu)
{
    QStringList lines;
    for (QAction *action : menu->actions())
        lines << (action->isSeparator() ? QString("-") : action->text() + (action->isEnabled() ? "" : " (off)"));
    return lines;
}

// Matches the whole text exactly and returns null if no action has it.
QAction *actionNamed(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

TEST(LineEdit, FontAndHints)
{
    MLineEdit edit;
    EXPECT_EQ(edit.inputMethodHints(), Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    // The bits are 0x2 for sensitive data, 0x4 for no auto uppercase and 0x40 for no predictive
    // text.
    EXPECT_EQ(int(edit.inputMethodHints()), 0x46);
}

TEST(TextField, RequiredEmptyFieldShowsTheAsteriskThenTheMessage)
{
    Form f;
    f.field->setInputValidator(new LengthValidator(1, 3));
    // The empty text breaks the minimum of 1, so the field is invalid, yet the asterisk alone says
    // so: no message and no error frame.
    EXPECT_TRUE(f.overlay()->isAsteriskDrawn());
    EXPECT_TRUE(f.overlay()->supportBar()->supportingText().isEmpty());
    EXPECT_FALSE(f.overlay()->frameColor().isValid());
    EXPECT_FALSE(f.field->isTextValid());

    QTest::keyClicks(f.line(), "a");
    EXPECT_FALSE(f.overlay()->isAsteriskDrawn());
    EXPECT_TRUE(f.overlay()->supportBar()->supportingText().isEmpty());
    EXPECT_TRUE(f.field->isTextValid());

    // Typing continues after the "a", which makes "abcd": four characters against a maximum of
    // three.
    QTest::keyClicks(f.line(), "bcd");
    EXPECT_EQ(f.overlay()->supportBar()->supportingText(), "Must be max 3 characters long");
    EXPECT_TRUE(f.overlay()->frameColor().isValid());
    EXPECT_FALSE(f.field->isTextValid());
}

TEST(TextField, TextChangedComesAfterTheDisplayIsUpdated)
{
    Form f;
    f.field->setInputValidator(new LengthValidator(1, 3));
    // Holds the asterisk state as seen from inside the signal. Had the signal come before the
    // overlay update, "x" would record true and the empty text false.
    QList<bool> asteriskAtSignal;
    QObject::connect(f.field, &MTextField::textChanged, f.field,
                     [&] { asteriskAtSignal << f.overlay()->isAsteriskDrawn(); });
    f.field->setText("x");
    f.field->setText("");
    EXPECT_EQ(asteriskAtSignal, (QList<bool>{false, true}));
}

TEST(TextField, ErrorTextStaysWithoutValidator)
{
    Form f;
    f.field->setErrorText("Name taken");
    EXPECT_EQ(f.overlay()->supportBar()->supportingText(), "Name taken");
    EXPECT_TRUE(f.overlay()->frameColor().isValid());
    // With no validator there is nothing to judge the new text, so typing must not wipe an error
    // set from outside.
    QTest::keyClicks(f.line(), "abc");
    EXPECT_EQ(f.overlay()->supportBar()->supportingText(), "Name taken");
    f.field->setErrorText(QString());
    EXPECT_TRUE(f.overlay()->supportBar()->supportingText().isEmpty());
    EXPECT_FALSE(f.overlay()->frameColor().isValid());
}

TEST(TextField, SupportingTextShowsOnlyWithFocusButTheFrameStays)
{
    Form f;
    f.field->setErrorText("Wrong");
    MTextFieldSupportBar *bar = f.overlay()->supportBar();
    f.field->setFocus();
    // The overlay's height without supporting text: the editor plus two pixels above and two
    // below.
    const int bare = f.field->editor()->height() + 4;
    EXPECT_TRUE(testkit::waitUntil([&] { return !bar->isCollapsed() && f.overlay()->height() > bare; }));
    EXPECT_TRUE(bar->isVisible());
    // Kept from the expanded state, to show below that the overlay shrinks once the focus has
    // gone.
    const QRect withText = f.overlay()->geometry();
    f.other->setFocus();
    EXPECT_TRUE(testkit::waitUntil([&] { return bar->isCollapsed(); }));
    EXPECT_EQ(bar->heightForWidth(200), 0);
    // Losing the focus hides the explanation but not the fact that the text is wrong.
    EXPECT_TRUE(f.overlay()->frameColor().isValid());
    EXPECT_TRUE(testkit::waitUntil([&] { return f.overlay()->geometry().height() < withText.height(); }));
    // Collapsed, the overlay covers the editor with a 2-pixel margin.
    const QRect editor(f.field->editor()->mapTo(&f.window, QPoint()), f.field->editor()->size());
    EXPECT_EQ(f.overlay()->geometry(), editor.marginsAdded(QMargins(2, 2, 2, 2)));
}

TEST(TextField, RequirementsGoToAnInfoButtonUnlessOneIsSet)
{
    Form f;
    f.field->setInputValidator(new LengthValidator(1, 3, "Three at most"));
    // A QPointer turns null when its object is deleted, so it can show that the second validator's
    // button replaces the first one instead of joining it.
    QPointer<InfoButton> first = qobject_cast<InfoButton *>(f.field->infoWidget());
    ASSERT_TRUE(first);
    f.field->setInputValidator(new LengthValidator(1, 3, "Other rules"));
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(qobject_cast<InfoButton *>(f.field->infoWidget()), nullptr);

    Form g;
    // An info widget set by the caller wins over the button a validator would bring.
    auto *custom = new QWidget;
    g.field->setInfoWidget(custom);
    g.field->setInputValidator(new LengthValidator(1, 3));
    EXPECT_EQ(g.field->infoWidget(), custom);

    // Setting the info text twice must leave one button, not one for each call.
    g.field->setInfoText("one");
    g.field->setInfoText("two");
    EXPECT_EQ(g.field->findChildren<InfoButton *>().size(), 1);
}

TEST(TextField, NullValidatorRemovesTheAsteriskAndKeepsTheText)
{
    Form f;
    // Four characters against a maximum of two give the first message. The next validator, with a
    // minimum of 1, then brings the asterisk, so both kinds of display have been in use before the
    // validator is removed.
    f.field->setInputValidator(new LengthValidator(0, 2));
    f.field->setText("abcd");
    ASSERT_FALSE(f.overlay()->supportBar()->supportingText().isEmpty());
    f.field->setInputValidator(new LengthValidator(1, 10));
    f.field->setText("");
    EXPECT_TRUE(f.overlay()->isAsteriskDrawn());
    f.field->setErrorText("kept");
    f.field->setInputValidator(nullptr);
    EXPECT_FALSE(f.overlay()->isAsteriskDrawn());
    EXPECT_EQ(f.overlay()->supportBar()->supportingText(), "kept");
    // The text is still empty here; without a validator that counts as valid.
    EXPECT_TRUE(f.field->isTextValid());
}

TEST(TextField, PasswordMenuKeepsTheClipboardUntouched)
{
    Form f;
    QApplication::clipboard()->setText("kept");
    f.field->setEchoMode(QLineEdit::Password);
    f.field->setText("secret");
    f.field->selectAll();
    QMenu *menu = openMenu(f.field);
    ASSERT_NE(menu, nullptr);
    QAction *cut = actionNamed(menu, "Cut");
    QAction *copy = actionNamed(menu, "Copy");
    ASSERT_TRUE(cut && copy);
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    // Triggered although disabled: neither action may reach the clipboard or the text, even when
    // called from code.
    cut->trigger();
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    EXPECT_EQ(f.field->text(), "secret");
    menu->close();
}

TEST(TextField, MenuTable)
{
    // One row per menu state. A read-only field has no editing actions at all. Copy needs text but
    // no selection, and Select All is off when the text is empty or already selected.
    const struct
    {
        bool readOnly;
        QString text;
        bool selectAll;
        QStringList expected;
    } cases[] = {
        {true, "abc", false, {"Copy", "-", "Select All"}},
        {true, "", false, {"Copy (off)", "-", "Select All (off)"}},
        {false, "abc", true,
         {"Undo", "Redo (off)", "-", "Cut", "Copy", "Paste", "-", "Select All (off)"}},
        {false, "", false,
         {"Undo (off)", "Redo (off)", "-", "Cut (off)", "Copy (off)", "Paste", "-", "Select All (off)"}},
    };
    // Paste is enabled in the editable rows because the clipboard holds text; it must be filled
    // before a menu opens.
    QApplication::clipboard()->setText("something");
    for (const auto &c : cases) {
        Form f;
        // Typed instead of set, because setText clears the undo history of a QLineEdit and Undo
        // would be off. It has to come before setReadOnly, since a read-only editor ignores keys.
        if (!c.text.isEmpty())
            QTest::keyClicks(f.line(), c.text);
        f.field->setReadOnly(c.readOnly);
        if (c.selectAll)
            f.field->selectAll();
        QMenu *menu = openMenu(f.field);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuLines(menu), c.expected) << menuLines(menu).join(",").toStdString();
        menu->close();
    }
}

TEST(TextField, CopyWithoutSelectionCopiesEverything)
{
    Form f;
    f.field->setText("whole text");
    QMenu *menu = openMenu(f.field);
    actionNamed(menu, "Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "whole text");
    menu->close();
    // Five characters from position 0 are "whole"; with a selection Copy takes just that part.
    f.field->setSelection(0, 5);
    menu = openMenu(f.field);
    actionNamed(menu, "Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "whole");
    menu->close();
}

TEST(TextField, MultiLineKeepsMarkupAsPlainText)
{
    Form f(MTextField::MultiLineEditor);
    ASSERT_NE(qobject_cast<QTextEdit *>(f.field->editor()), nullptr);
    f.field->setText("a <b>b</b>");
    EXPECT_EQ(f.field->text(), "a <b>b</b>");
    // The multi-line editor has no password display, so the request leaves the mode at Normal.
    f.field->setEchoMode(QLineEdit::Password);
    EXPECT_EQ(f.field->echoMode(), QLineEdit::Normal);
    QSignalSpy returns(f.field, &MTextField::returnPressed);
    f.field->setFocus();
    // In this editor Return belongs to the text, so it must not be reported as a finished entry.
    QTest::keyClick(f.field->editor(), Qt::Key_Return);
    EXPECT_EQ(returns.count(), 0);
}

TEST(TextField, ReturnPressedFromTheSingleLineEditor)
{
    Form f;
    QSignalSpy returns(f.field, &MTextField::returnPressed);
    QTest::keyClick(f.line(), Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
}

TEST(TextField, VisibilityCarriesTheOverlay)
{
    Form f;
    f.field->setVisible(false);
    // isHidden tells the overlay's own state and not that of its window, so it shows that the
    // field passed the change on.
    EXPECT_TRUE(f.overlay()->isHidden());
    f.field->setVisible(true);
    EXPECT_FALSE(f.overlay()->isHidden());
}

TEST(TextField, OverlayGoesWithItsField)
{
    QWidget parent;
    auto *field = new MTextField(&parent);
    QPointer<MTextFieldOverlay> overlay = field->overlay();
    delete field;
    // The overlay may go through a deferred deletion, which needs a turn of the event loop.
    EXPECT_TRUE(testkit::waitUntil([&] { return overlay.isNull(); }));
}
