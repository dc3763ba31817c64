// Fitting a one-line caption into the room it has.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// Width of a one-line text as a label lays it out.
int OneLineWidth(const QString &text, const QFont &font);

// The font `text` is shown in so that it is at most `room` pixels wide on
// one line: `font` itself where the text fits; else, at the same character
// height, the widest of `faces` with which it fits; else the largest
// character height at which it fits, with `font`'s face where that does as
// well as any of `faces`.
QFont FitOneLine(const QString &text, const QFont &font, int room, const QStringList &faces);

// The sans-serif faces with Cyrillic glyphs installed here, among those
// common on Linux desktops.
QStringList InstalledSansFaces();

} // namespace platform
