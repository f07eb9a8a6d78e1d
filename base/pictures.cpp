#include "base/pictures.h"

#include "base/recipe_table.h"
#include "platform/core/error.h"
#include "platform/data/column_reader.h"
#include "platform/files/listing.h"
#include "platform/files/names.h"
#include "platform/files/operations.h"
#include "platform/forms/picture.h"
#include "platform/forms/picture_file.h"
#include "shell/donnees.h"

namespace base {

namespace files = platform::files;

namespace {

// The placeholder's own name: a card of that title would write over it, and its deletion would
// take the placeholder of every card.
const QString NomReserve = QStringLiteral("PAS");

QString NomDansImages(const QString& titre, const char16_t* extension) {
    return QStringLiteral("Images\\") + titre + QString::fromUtf16(extension);
}

}  // namespace

QString SansImage(const QString& titre) {
    if (titre.isEmpty()) {
        return QStringLiteral("Une recette sans nom ne peut pas avoir d'image.");
    }
    if (!files::isPlainFileName(titre)) {
        return QStringLiteral(
                   "Son nom « %1 » ne peut pas servir de nom de fichier : pour lui donner une "
                   "image, ou l'écrire dans un fichier texte, ôtez-en les caractères \\ / : * ? "
                   "\" < > | (un nom ne peut pas non plus être « . » ni « .. »).")
            .arg(titre);
    }
    if (files::sameName(titre, NomReserve)) {
        return QStringLiteral(
                   "« %1 » est le nom de l'image montrée pour les recettes qui n'en ont pas : "
                   "pour lui donner une image, changez son nom.")
            .arg(titre);
    }
    return {};
}

bool TitreNommeImage(const QString& titre) {
    return SansImage(titre).isEmpty();
}

QString CheminImageDe(const QString& titre) {
    return files::programFolder() + u'\\' + NomDansImages(titre, u".jpg");
}

bool MontreImage(platform::forms::Picture& image, const QString& titre) {
    Donnees::CheminImage = TitreNommeImage(titre) ? CheminImageDe(titre) : QString();
    if (!Donnees::CheminImage.isEmpty() && files::exists(Donnees::CheminImage) &&
        platform::ignoreErrors([&] { image.LoadPicture(Donnees::CheminImage); })) {
        return true;
    }
    // A file that is no picture is shown as the placeholder too, so that the recipe itself
    // still shows; without a usable placeholder the box stays empty.
    if (!platform::ignoreErrors([&] { image.LoadPicture(QString::fromUtf16(ImageAbsente)); })) {
        image.Clear();
    }
    return false;
}

ImageLue LitImageChoisie(const QString& nom) {
    platform::forms::PictureFile lue =
        platform::forms::readPictureFile(files::resolve(nom), platform::forms::Storing::yes);
    return {std::move(lue.image), std::move(lue.stored)};
}

bool EnregistreImage(const QByteArray& octets, const QString& titre) {
    if (!TitreNommeImage(titre)) {
        return false;
    }
    files::writeWholeFile(files::programFolder() + u'\\' + NomDansImages(titre, u".JPG"), octets);
    return true;
}

ImageRenommee ImageSuitLeTitre(const QString& ancien, const QString& nouveau) {
    if (!TitreNommeImage(ancien) || !TitreNommeImage(nouveau) || files::sameName(ancien, nouveau)) {
        return ImageRenommee::Aucune;
    }
    const QString source = NomDansImages(ancien, u".jpg");
    if (!files::exists(source)) {
        return ImageRenommee::Aucune;
    }
    // The card renamed bears the new title already: any other card that bears it owns the
    // picture found under it.
    if (files::exists(NomDansImages(nouveau, u".jpg")) && FichesDuTitre(nouveau) > 1) {
        return ImageRenommee::Gardee;
    }
    files::copyFile(source, files::programFolder() + u'\\' + NomDansImages(nouveau, u".JPG"));
    return ImageRenommee::Copiee;
}

int FichesDuTitre(const QString& titre) {
    const QString cherche = files::foldedName(titre);
    int fiches = 0;
    for (const QString& base : files::listFiles(files::programFolder(), QStringLiteral("*.mdb"))) {
        try {
            const QStringList titres =
                platform::data::readColumn(files::programFolder() + u'/' + base,
                                           QStringLiteral("Cuisine"), ChampTitre.toString());
            for (const QString& porte : titres) {
                fiches += files::foldedName(porte) == cherche ? 1 : 0;
            }
        } catch (const platform::Error&) {
            ++fiches;
        }
    }
    return fiches;
}

bool SupprimeImage(const QString& titre) {
    if (!TitreNommeImage(titre)) {
        return false;
    }
    const QString nom = NomDansImages(titre, u".jpg");
    if (!files::exists(nom) || FichesDuTitre(titre) > 0) {
        return false;
    }
    files::removeFile(nom);
    return true;
}

}  // namespace base
