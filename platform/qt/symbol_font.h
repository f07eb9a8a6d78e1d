// The symbol font of the difficulty box: each character typed stands for the pictogram that font
// draws for it. Where the font is not installed, the box shows those pictograms themselves, as
// Unicode encodes them, and the model keeps the characters typed.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::qt {

// Whether a box in font `family` shows the pictograms in place of the characters (the family is
// the symbol font and the desktop does not have it).
bool showsPictograms(const QString& family);

// The families a control in font `family` is drawn with: after the symbol font, Symbola, which
// draws every pictogram shown in its place (most are not in the desktop's usual fonts).
QStringList fontFamilies(const QString& family);

// Typed characters to pictograms and back, one code point at a time (most pictograms lie outside
// the basic plane, two UTF-16 units each). A character the symbol font draws nothing for (one
// outside cp1252, a control) passes unchanged both ways.
QString toPictograms(const QString& typed);
QString fromPictograms(const QString& shown);

}  // namespace platform::qt
