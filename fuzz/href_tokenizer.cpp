// Link tokenizer: any text (the bytes read as UTF-16, lone surrogates included) is
// cut into tokens that give the text back exactly.
#include "href_tokenizer/HrefTokenizer.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    static const HrefTokenizer tokenizer;
    const QList<HrefToken> tokens = tokenizer.tokenize(text);
    int position = 0;
    for (const HrefToken &token : tokens) {
        if (token.startIndex() != position || token.text().isEmpty()
            || QStringView(text).mid(position, token.text().size()) != token.text()) {
            std::abort();
        }
        position = token.endIndex();
        (void)token.toHtml(QStringLiteral("#0000ff"));
    }
    if (position != text.size())
        std::abort();
    return 0;
}
