/*
 * Builds the emoticon set from the compiled-in table and answers look-ups in it. The constructor
 * makes the emoticons in table order, groups them into categories and collects those with signs in
 * a second, sorted list. The look-ups are linear scans that return the first match, or null when
 * there is none. Nothing changes after construction, so they need no lock.
 */
#include "impl/EmoticonListImpl.h"

#include "Emoticon.h"
#include "impl/EmoticonCategoryImpl.h"
#include "impl/EmoticonDraft.h"
#include "impl/Msg.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

// Declared outside the namespace because Qt's resource compiler defines the function globally;
// inside, the name would refer to another function.
int qInitResources_svg_emoticons_impl();

namespace emoticons_impl {

namespace {

struct CategoryTitle
{
    const char *name;
    QString (*displayName)();
};

// Holds functions rather than texts, so translation waits until the list is built. The order here
// has no effect on the order of the categories, which comes from the table.
constexpr CategoryTitle kCategoryTitles[] = {
    {"01-smiles", &Msg::category_smiles},
    {"08-hand-signs", &Msg::category_hand_signs},
    {"02-animals-and-nature", &Msg::category_animals_and_nature},
    {"03-food-and-drink", &Msg::category_food_and_drink},
    {"04-travel-and-places", &Msg::category_travel_and_places},
    {"05-activities", &Msg::category_activities},
    {"06-objects", &Msg::category_objects},
    {"07-symbols", &Msg::category_symbols},
};

} // namespace

EmoticonListImpl::EmoticonListImpl()
{
    // The start-up registration may not have run yet; registering twice is harmless.
    qInitResources_svg_emoticons_impl();

    // Display names are fixed in the language shown now.
    QMap<QString, QString> displayNames;
    for (const CategoryTitle &title : kCategoryTitles)
        displayNames.insert(QString::fromUtf8(title.name), title.displayName());

    EmoticonCategoryImpl *current = nullptr;
    for (const EmoticonDraft &draft : emoticonTable()) {
        const Emoticon *emoticon = draft.createEmoticon();
        m_emoticonsAll.append(emoticon);
        // A change of name starts a new category, so the rows of a category must be contiguous.
        // Rows A, A, B give two categories, but A, B, A would give three, and findCategoryByName()
        // would find just the first A.
        if (!current || current->name() != emoticon->categoryName()) {
            current = new EmoticonCategoryImpl(emoticon->categoryName(), displayNames.value(emoticon->categoryName()));
            m_categories.append(current);
        }
        current->appendEmoticon(emoticon);
        if (!emoticon->signInfo().isNull())
            m_emoticonsWithSigns.append(emoticon);
    }
    // std::sort is not stable, so emoticons with the same order would end up in an unspecified
    // sequence.
    std::sort(m_emoticonsWithSigns.begin(), m_emoticonsWithSigns.end(), &EmoticonListImpl::emoticonWithSignLessThan);
}

EmoticonListImpl::~EmoticonListImpl()
{
    // This list and m_categories own their objects; the lists in the categories and
    // m_emoticonsWithSigns share the same emoticon pointers and must not delete them.
    qDeleteAll(m_emoticonsAll);
    qDeleteAll(m_categories);
}

EmoticonListImpl *EmoticonListImpl::instance()
{
    // C++ makes the initialisation of a local static thread-safe, so threads calling this for the
    // first time at once still get one list.
    static EmoticonListImpl list;
    return &list;
}

bool EmoticonListImpl::emoticonWithSignLessThan(const Emoticon *a, const Emoticon *b)
{
    return a->signInfo().order() < b->signInfo().order();
}

const QString &EmoticonListImpl::htmlTagPattern() const
{
    static const QString pattern = QStringLiteral(R"x(<img src=\"([^\"]+\/room\/smile\/[^>]+)>)x");
    return pattern;
}

// Compares the whole text, so an emoji followed by a variation selector is not found unless the
// caller removes the selector first.
const Emoticon *EmoticonListImpl::emoticonByUnicodeCharacter(const QString &text) const
{
    for (const Emoticon *emoticon : m_emoticonsAll) {
        if (emoticon->unicodeText() == text)
            return emoticon;
    }
    return nullptr;
}

const Emoticon *EmoticonListImpl::emoticonBySign(const QString &sign) const
{
    // Scans by ascending order, so if two emoticons shared a sign, the one with the lower order
    // would win.
    for (const Emoticon *emoticon : m_emoticonsWithSigns) {
        if (emoticon->signInfo().signs().contains(sign))
            return emoticon;
    }
    return nullptr;
}

const Emoticon *EmoticonListImpl::emoticonByHtmlTag(const QString &tag) const
{
    // Captures what lies between "smile/" and the next dot: ".../room/smile/happy.png" gives
    // "happy".
    static const QRegularExpression expression(QStringLiteral(R"(smile\/([^\.]+))"));
    // With this match type a name that runs to the end of the text without a dot is a partial
    // match, which captures no group, so the result is null.
    const QRegularExpressionMatch match =
        expression.match(tag, 0, QRegularExpression::PartialPreferFirstMatch, QRegularExpression::NoMatchOption);
    const QString name = match.captured(1);
    // Emoticons without sign information have an empty tag name, so an empty name would match the
    // first of them.
    if (name.isEmpty())
        return nullptr;
    for (const Emoticon *emoticon : m_emoticonsAll) {
        if (emoticon->signInfo().htmlTagName() == name)
            return emoticon;
    }
    return nullptr;
}

QStringList EmoticonListImpl::categoryNames() const
{
    QStringList names;
    for (const EmoticonCategory *category : m_categories)
        names.append(category->name());
    return names;
}

const EmoticonCategory *EmoticonListImpl::findCategoryByName(const QString &name) const
{
    for (const EmoticonCategory *category : m_categories) {
        if (category->name() == name)
            return category;
    }
    return nullptr;
}

const QList<const Emoticon *> &EmoticonListImpl::emoticonsByCategory(const QString &name) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const QList<const Emoticon *> empty;
    const EmoticonCategory *category = findCategoryByName(name);
    return category ? category->emoticons() : empty;
}

} // namespace emoticons_impl
