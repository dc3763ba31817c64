/*
 * Finds a font for a caption by measuring candidates in order of preference: the given font, other
 * faces at the same height, then ever smaller heights. FitOneLine relies on OneLineWidth for each
 * measurement, and InstalledSansFaces can supply the faces to try.
 */
#include "fittext.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace platform {

int OneLineWidth(const QString &text, const QFont &font)
{
    // As QLabel measures its text (plain, left and top aligned, no wrap).
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, text)
        .width();
}

QFont FitOneLine(const QString &text, const QFont &font, int room, const QStringList &faces)
{
    if (OneLineWidth(text, font) <= room)
        return font;
    const auto inFace = [&font](const QString &face, int pixels) {
        QFont f = font;
        f.setFamilies({face});
        f.setPixelSize(pixels);
        return f;
    };
    // The font must have been sized in pixels; for one sized in points Qt returns -1 here.
    const int height = font.pixelSize();

    int widest = -1;
    QFont best;
    for (const QString &face : faces) {
        const QFont candidate = inFace(face, height);
        const int width = OneLineWidth(text, candidate);
        // The strict comparison keeps the face listed earlier when two are equally wide.
        if (width <= room && width > widest) {
            widest = width;
            best = candidate;
        }
    }
    if (widest >= 0)
        return best;

    // The first fit on the way down is the largest. At each height the font's own face goes first,
    // then the faces in list order, without looking for the widest.
    for (int pixels = height - 1; pixels > 1; --pixels) {
        QFont smaller = font;
        smaller.setPixelSize(pixels);
        if (OneLineWidth(text, smaller) <= room)
            return smaller;
        for (const QString &face : faces) {
            const QFont candidate = inFace(face, pixels);
            if (OneLineWidth(text, candidate) <= room)
                return candidate;
        }
    }
    // Height 1 is the last resort and is returned unmeasured, so the text may still be wider than
    // the room.
    QFont smallest = font;
    smallest.setPixelSize(1);
    return smallest;
}

// The result keeps the order of this list; the installed fonts are looked up anew on each call.
QStringList InstalledSansFaces()
{
    static const QStringList known = {
        QStringLiteral("DejaVu Sans"),     QStringLiteral("DejaVu Sans Condensed"),
        QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Sans Narrow"),
        QStringLiteral("Noto Sans"),       QStringLiteral("Cantarell"),
        QStringLiteral("Arimo"),           QStringLiteral("Open Sans"),
        QStringLiteral("PT Sans"),         QStringLiteral("Roboto"),
        QStringLiteral("Ubuntu"),          QStringLiteral("Fira Sans"),
        QStringLiteral("Carlito"),         QStringLiteral("FreeSans"),
    };
    QStringList installed;
    for (const QString &face : known) {
        if (QFontDatabase::hasFamily(face)
            && QFontDatabase::writingSystems(face).contains(QFontDatabase::Cyrillic))
            installed << face;
    }
    return installed;
}

} // namespace platform
