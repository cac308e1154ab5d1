// SSCE engine lexicons and suggestion buffers: the first byte chooses how the rest is
// read (as a text or compact lexicon file, or as a suggestion buffer of 16-bit units).
// A lexicon that parses answers for every word it holds; a buffer parses within its
// size.
#include "impl/SsceUtil.h"
#include "impl/ssce/SsceLexicon.h"
#include "impl/ssce/SsceSession.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
    case 1: {
        auto lexicon = std::make_shared<ssce_impl::SsceLexicon>();
        if (ssce_impl::SsceLexicon::parse(bytes, data[0] % 3 == 0, lexicon.get()) != 0)
            return 0;
        ssce_impl::SsceSession session;
        session.addLexicon(lexicon);
        session.setOption(0x8000, true);
        session.setOption(0x1000, true);
        for (const auto &entry : lexicon->entries()) {
            if (!lexicon->contains(entry.word) || !session.checkWord(entry.word))
                std::abort();
        }
        if (!lexicon->entries().isEmpty())
            (void)session.suggest(lexicon->entries().first().word + QLatin1Char('x'), 50, 20);
        break;
    }
    default: {
        std::vector<SSCE_CHAR> units(bytes.size() / 2);
        std::memcpy(units.data(), bytes.constData(), units.size() * 2);
        for (const QString &s : spell_checker_impl::SsceUtil::parseSuggestionBuffer(units.data(), qsizetype(units.size()))) {
            if (s.isEmpty() || s.contains(QChar(0)))
                std::abort();
        }
        break;
    }
    }
    return 0;
}
