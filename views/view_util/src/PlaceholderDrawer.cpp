/*
 * Builds a transparent canvas, has a TagDrawer render the abbreviated name, and pastes the result
 * in the centre. The colour is hashed from the full text, not from the abbreviation, so names with
 * equal initials can still differ in colour. The abbreviation works on filtered text, first
 * looking for capitals and digits and then falling back to word initials.
 */
#include "PlaceholderDrawer.h"

#include "drawers/TagDrawer.h"

#include <QDebug>
#include <QHash>
#include <QPainter>
#include <QStringView>

#include <array>

namespace {

constexpr int MaxAbbreviationLength = 3;

constexpr std::array<QRgb, 20> TagColors = {
    0xA695E7, 0x7BC862, 0xFAA774, 0x6EC9CB, 0x65AADD, 0xE17076, 0xEE7AAE, 0xEEBA7A, 0x627BC8, 0x62C8AF,
    0x9865DD, 0x7EB77F, 0x7E9AB7, 0xB77EB6, 0xB79C7E, 0x95969E, 0x9E9D95, 0x1B9AAA, 0xC17767, 0xB1C167,
};

// Letters, decimal digits and white space; every UTF-16 unit judged by itself.
QString keptCharacters(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.isLetter() || c.isDigit() || c.isSpace())
            kept.append(c);
    }
    return kept;
}

} // namespace

QImage PlaceholderDrawer::draw(const QString &text, const QSize &imageSize, const QImage &picture)
{
    if (imageSize.width() < 0 || imageSize.height() < 0) {
        qWarning() << "Wrong imageSize:" << imageSize;
        return QImage();
    }
    QImage result(imageSize, QImage::Format_ARGB32_Premultiplied);
    // A zero width or height passes the check above without a warning but makes a null image,
    // which is returned as it is.
    if (result.isNull())
        return result;
    result.fill(0);

    TagDrawer tag;
    tag.setText(abbreviated(text));
    if (picture.isNull()) {
        tag.m_bgColor = tagBgColor(text);
    } else {
        // An invalid colour goes with the picture, so the name's colour is used only without one.
        tag.m_bgColor = QColor();
        tag.m_image = picture;
    }
    tag.setMaxWidth(imageSize.width());
    tag.setHeight(imageSize.height());
    tag.setStrokeSize(0);
    tag.setShadowSize(0);
    const QImage tagImage = tag.toImage();

    QPainter painter(&result);
    painter.drawImage(QPoint((result.width() - tagImage.width()) / 2, (result.height() - tagImage.height()) / 2),
                      tagImage);
    return result;
}

QColor PlaceholderDrawer::tagBgColor(const QString &text)
{
    // The seed is passed explicitly so that the result does not depend on the hash seed Qt picks
    // for each process.
    const quint64 hash = qHash(QStringView(text), 0);
    return QColor(TagColors[hash % TagColors.size()]);
}

QString PlaceholderDrawer::abbreviated(const QString &text)
{
    // Punctuation is dropped without leaving a gap, so "jean-luc" counts as the single word
    // "jeanluc".
    const QString kept = keptCharacters(text);

    QString capitalsAndDigits;
    for (const QChar c : kept) {
        if (c.isUpper() || c.isDigit()) {
            capitalsAndDigits.append(c);
            // Only a full three ends here: "Anna Maria Schmidt" gives "AMS" and "Room 2024" gives
            // "R20".
            if (capitalsAndDigits.size() == MaxAbbreviationLength)
                return capitalsAndDigits;
        }
    }

    // Fewer than three were found, and they are discarded rather than topped up: "John smith" has
    // just "J" and becomes "Js". Text with no letters or digits gives an empty string.
    QString initials;
    bool atWordStart = true;
    for (const QChar c : kept) {
        if (c.isSpace()) {
            // Runs of spaces only set the flag again, so they add no empty words.
            atWordStart = true;
            continue;
        }
        if (atWordStart) {
            initials.append(c);
            if (initials.size() == MaxAbbreviationLength)
                break;
            atWordStart = false;
        }
    }
    return initials;
}
