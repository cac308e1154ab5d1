/*
 * Gives the tokenizer implementation the behaviour of a value: a copy clones it and so keeps its
 * own reading place. A default-constructed tokenizer has no implementation, which the methods
 * check before forwarding.
 */
#include "SpellCheckerTextTokenizer.h"

#include "impl/SpellCheckerTextTokenizerImpl.h"

using spell_checker_impl::SpellCheckerTextTokenizerImpl;

SpellCheckerTextTokenizer::SpellCheckerTextTokenizer() = default;

SpellCheckerTextTokenizer::SpellCheckerTextTokenizer(const QString &text, int cursorPosition)
    : m_impl(std::make_unique<SpellCheckerTextTokenizerImpl>(text, cursorPosition))
{
}

SpellCheckerTextTokenizer::SpellCheckerTextTokenizer(const SpellCheckerTextTokenizer &other)
    : m_impl(other.m_impl ? std::make_unique<SpellCheckerTextTokenizerImpl>(*other.m_impl) : nullptr)
{
}

SpellCheckerTextTokenizer &SpellCheckerTextTokenizer::operator=(const SpellCheckerTextTokenizer &other)
{
    // The clone is complete before the old implementation is released; the self-check merely
    // spares a needless copy.
    if (this != &other)
        m_impl = other.m_impl ? std::make_unique<SpellCheckerTextTokenizerImpl>(*other.m_impl) : nullptr;
    return *this;
}

// Defined here because unique_ptr needs the complete implementation type to delete it, and the
// header only declares that type.
SpellCheckerTextTokenizer::~SpellCheckerTextTokenizer() = default;

const QString &SpellCheckerTextTokenizer::text() const
{
    // Static because a reference is returned, which must outlive the call.
    static const QString nullText;
    return m_impl ? m_impl->text() : nullText;
}

int SpellCheckerTextTokenizer::position() const
{
    return m_impl ? m_impl->position() : 0;
}

bool SpellCheckerTextTokenizer::hasNextToken() const
{
    return m_impl && m_impl->hasNextToken();
}

SpellCheckerTextToken SpellCheckerTextTokenizer::nextToken()
{
    return m_impl ? m_impl->nextToken() : SpellCheckerTextToken();
}

void SpellCheckerTextTokenizer::stepBack()
{
    if (m_impl)
        m_impl->stepBack();
}

bool SpellCheckerTextTokenizer::isSeparator(char16_t unit)
{
    return SpellCheckerTextTokenizerImpl::isSeparator(unit);
}
