// The picture of a recipe: a JPEG file of the folder Images of the program's folder, named after
// the recipe's title and found without regard to letter case. Every base of the program folder
// shares that folder, so a picture belongs to a title, whichever base holds the card.
// A title names no picture when it cannot be a file name (a folder separator, "..", a character
// such as : * ? " < > |) or when it is the placeholder's name, PAS: nothing is looked up, written
// or removed under it, and the caller tells the user.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::forms {
class Picture;
}

namespace base {

// The placeholder shown for a recipe without picture, from the working folder.
inline constexpr char16_t ImageAbsente[] = u"Images\\PAS.jpg";

// Why `titre` names no picture, as a French sentence ("Une recette sans nom ne peut pas avoir
// d'image."); empty when it names one.
QString SansImage(const QString& titre);

// Whether `titre` names a picture file.
bool TitreNommeImage(const QString& titre);

// Program folder + "\Images\" + titre + ".jpg": the picture looked for on display.
QString CheminImageDe(const QString& titre);

// Sets Donnees::CheminImage for `titre` and shows that picture in `image` when the file exists,
// else the placeholder. Returns whether the recipe has a picture of its own (the caller then
// offers "Ajout Image" when it has none). A title that names no picture gets an empty
// CheminImage and the placeholder. A file that cannot be read as a picture counts as none (and
// stays as it is); when the placeholder itself is missing or unreadable, `image` is left empty.
bool MontreImage(platform::forms::Picture& image, const QString& titre);

// A picture the user chose for a card: shown at once, written when the card is saved.
struct ImageLue {
    QImage apercu;      // upright, at most MaxPictureSide pixels on its long side
    QByteArray octets;  // the file's own bytes when it is a JPEG within that size, else a JPEG
                        // of `apercu`: a phone's photo is stored at a sensible size
};

// Reads the picture file `nom` (a full name, as the file dialog gives it). Raises "invalid
// picture" with a French sentence for a file that is no picture or too big to be a photo.
ImageLue LitImageChoisie(const QString& nom);

// Writes `octets` as the picture of `titre`, program folder + "\Images\" + titre + ".JPG" (onto
// the file of that title in whatever case it exists), replaced in one rename. Returns false,
// writing nothing, when the title names no picture.
bool EnregistreImage(const QByteArray& octets, const QString& titre);

// What became of a card's picture when its title changed.
enum class ImageRenommee {
    Aucune,  // nothing to carry: no picture under the old title, or the same file
    Copiee,  // the old picture's bytes copied under the new title; the old file stays
    Gardee,  // another card bears the new title: its picture is kept, the old one stays too
};

// After a card's title changed from `ancien` to `nouveau` (both stored, the change committed):
// the picture of `ancien` is copied byte for byte under `nouveau`, unless a picture of
// `nouveau` belongs to another card of a base of the program folder.
ImageRenommee ImageSuitLeTitre(const QString& ancien, const QString& nouveau);

// How many cards of the bases of the program folder bear a title that names the same picture
// file as `titre`. A base that cannot be read (a base of the Windows version not converted yet,
// a damaged one) counts as one such card, so that its pictures are never taken for nobody's.
int FichesDuTitre(const QString& titre);

// Removes "Images\" + titre + ".jpg" when it exists and no card of any base of the program
// folder bears the title any more. Returns whether a file was removed.
bool SupprimeImage(const QString& titre);

}  // namespace base
