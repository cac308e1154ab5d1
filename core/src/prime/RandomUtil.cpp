/*
 * Draws random bytes, passwords and yes/no decisions; the first two use the system generator, the
 * last the global one.
 */
#include "prime/RandomUtil.h"

#include <QRandomGenerator>
#include <QRandomGenerator64>

#include <algorithm>
#include <cmath>

QByteArray RandomUtil::randomByteArray(int length)
{
    QByteArray bytes;
    if (length <= 0)
        return bytes;
    bytes.resize(length);
    QRandomGenerator *generator = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(generator->generate() & 0xFF);
    return bytes;
}

QString RandomUtil::randomPassword(int length)
{
    static const QString lookAlikes = QStringLiteral("1IlLO0");
    QString text;
    if (length <= 0)
        return text;
    QRandomGenerator *generator = QRandomGenerator::system();
    // Scales 32 random bits to 0..n-1: for n = 26, the middle value 2^31 gives 13. The product
    // needs 64 bits.
    auto below = [generator](quint64 n) { return int((quint64(generator->generate()) * n) >> 32); };
    text.reserve(length);
    while (text.size() < length) {
        QChar c;
        bool isDigit = false;
        switch (below(3)) {
        case 0: c = QLatin1Char(char('a' + below(26))); break;
        case 1: c = QLatin1Char(char('A' + below(26))); break;
        default:
            c = QLatin1Char(char('0' + below(10)));
            isDigit = true;
            break;
        }
        // A refused character is drawn again, so the text still reaches the full length.
        if (lookAlikes.contains(c) || (isDigit && text.isEmpty()))
            continue;
        text += c;
    }
    return text;
}

bool RandomUtil::randomDecision(double probability)
{
    // Handled before the clamp, which would let NaN through.
    if (std::isnan(probability))
        probability = 0.0;
    probability = std::clamp(probability, 0.0, 1.0);
    // The draw lies in [0, 1), so with the strict comparison 0 never succeeds and 1 always does.
    return probability > QRandomGenerator64::global()->generateDouble();
}
