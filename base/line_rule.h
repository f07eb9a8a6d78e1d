// The rule that splits a multi-line field (ingredients, preparation) into the lines that the
// hidden line lists hold, and that the printed card and the text file read back.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::forms {
class ListBox;
}

namespace base {

// The lines of `texte`, each ended by a line feed or by the end of the text: "a\r\nb" and
// "a\r\nb\r\n" both give "a", "b"; a final line break adds no empty line. The carriage return
// before each line feed is dropped.
QStringList Lignes(const QString& texte);

// Appends the lines of `texte` to `liste`.
void RemplitLignes(platform::forms::ListBox& liste, const QString& texte);

}  // namespace base
