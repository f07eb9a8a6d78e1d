// Creating a card, the two "Enregistre" commands, and the boxes that upper-case what is typed.
#include "base/catalogue.h"
#include "base/pictures.h"
#include "base/recipe_table.h"
#include "editor/kov_general.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/desktop/desktop.h"
#include "platform/files/names.h"
#include "shell/donnees.h"

using namespace Donnees;
using platform::upperCase;
using platform::desktop::MsgBox;
namespace forms = platform::forms;

namespace {

const QString ExisteDeja = QStringLiteral("Cette recette existe déjà");

// A field of the record being added or changed in Rs.
platform::data::Field champ(QStringView nom) {
    return Rs.Fields(nom.toString());
}

// "?" stands for a cooking time or a drink left empty.
QString ouInconnu(const QString& texte) {
    return texte.isEmpty() ? QStringLiteral("?") : texte;
}

void fermeRs() {
    Rs.Close();
    Rs = {};
}

// The key typed, upper-cased; a key without an upper-case form passes unchanged.
void Majuscule(int& KeyAscii) {
    KeyAscii = upperCase(QString(QChar(static_cast<char16_t>(KeyAscii))))[0].unicode();
}

}  // namespace

void KovGeneral::Creer_Click() {
    if (!AbandonAccepte()) {
        return;
    }
    Image1.Clear();
    Image1.Visible = true;
    AjoutIma.Visible = true;
    for (Item* commande : {&Enregistre, &Efface, &Enreg, &Imprim, &creer}) {
        commande->Visible = false;
    }
    MSFlexGrid1.Visible = false;
    Enreg.Visible = true;
    for (forms::Label* etiquette : Etiquettes()) {
        etiquette->Visible = true;
    }
    for (forms::TextBox* boite : Boites()) {
        boite->Visible = true;
        boite->Text.clear();
    }
    RetientFiche();
}

bool KovGeneral::ControleFiche() {
    if (platform::trimSpaces(Text4.Text).isEmpty()) {
        MsgBox(QStringLiteral("Dificulté doit etre servis"));
        return false;
    }
    if (platform::trimSpaces(Text5.Text).isEmpty()) {
        MsgBox(QStringLiteral("Ingrédiant doit etre servis"));
        return false;
    }
    if (platform::trimSpaces(Text6.Text).isEmpty()) {
        MsgBox(QStringLiteral("Préparation doit etre servis"));
        return false;
    }
    // A title that cannot name a file is no reason to lose the card: it is saved without
    // picture (EcritImage says so).
    return true;
}

void KovGeneral::Enreg_Click() {
    if (!ControleFiche()) {
        return;
    }
    Requete = base::RequeteToutes();
    Rs = Db.OpenRecordset(Requete);
    // The limit is the count of cards, whatever their numbers.
    if (base::TablePleine()) {
        fermeRs();
        MsgBox(
            QStringLiteral("La base contient déjà 32767 fiches, le plus grand nombre qu'elle "
                           "puisse tenir : effacez-en une avant d'en créer une autre."));
        return;
    }
    if (base::TitreExiste(Text1.Text)) {
        fermeRs();
        // The typed card stays on screen: only its title needs changing.
        MsgBox(ExisteDeja);
        return;
    }
    // After the title check, since it may number the cards anew: a refused card changes none.
    base::NumeroNouvelleRecette();
    Rs.AddNew();
    champ(base::ChampNumero) = platform::Value(static_cast<long long>(NbRecettes));
    champ(base::ChampCategorie) = platform::Value(CodeCategorie);
    EcritChamps();
    Rs.Update();
    // Committed before the picture is written, so that a picture that cannot be written never
    // takes the card with it.
    fermeRs();
    EcritImage(QString());
    Lire();
}

void KovGeneral::Enregistre_Click() {
    if (!ControleFiche()) {
        return;
    }
    Requete = base::RequeteToutes();
    Rs = Db.OpenRecordset(Requete);
    if (!base::TrouveNumero()) {
        fermeRs();
        Lire();
        return;
    }
    // Two cards of one title would share, and overwrite, one picture file: a card may keep the
    // title it has, but not take another card's, even one that differs only as file names do.
    const QString titreEnregistre = champ(base::ChampTitre).Value().toText();
    if (!platform::files::sameName(upperCase(Text1.Text), titreEnregistre)) {
        if (base::TitreExiste(Text1.Text)) {
            fermeRs();
            MsgBox(ExisteDeja);
            return;
        }
        base::TrouveNumero();
    }
    Rs.Edit();
    EcritChamps();
    Rs.Update();
    fermeRs();
    EcritImage(titreEnregistre);
    Image1.Clear();
    Lire();
}

void KovGeneral::EcritChamps() {
    champ(base::ChampTitre) = platform::Value(upperCase(Text1.Text));
    champ(base::ChampTempPrepa) = platform::Value(upperCase(Text2.Text));
    champ(base::ChampTempCuisson) = platform::Value(ouInconnu(upperCase(Text3.Text)));
    champ(base::ChampVin) = platform::Value(ouInconnu(Text7.Text));
    champ(base::ChampDifficulte) = platform::Value(Text4.Text);
    champ(base::ChampIngrediant) = platform::Value(Text5.Text);
    champ(base::ChampPreparation) = platform::Value(Text6.Text);
}

void KovGeneral::EcritImage(const QString& ancienTitre) {
    const QString sansImage = base::SansImage(Text1.Text);
    if (!sansImage.isEmpty()) {
        MsgBox(QStringLiteral("La fiche est enregistrée, sans image.\n") + sansImage);
        return;
    }
    try {
        if (!ImageChoisie.isEmpty()) {
            base::EnregistreImage(ImageChoisie, Text1.Text);
        } else if (!ancienTitre.isNull() &&
                   base::ImageSuitLeTitre(ancienTitre, Text1.Text) == base::ImageRenommee::Gardee) {
            MsgBox(QStringLiteral("La fiche est enregistrée. Une autre fiche porte déjà le nom "
                                  "« %1 » et son image : cette image est gardée, et celle de "
                                  "« %2 » reste sous son ancien nom.")
                       .arg(upperCase(Text1.Text), ancienTitre));
        }
    } catch (const platform::Error& e) {
        MsgBox(
            QStringLiteral("La fiche est enregistrée, mais son image n'a pas pu être écrite.\n") +
            e.description());
    }
}

void KovGeneral::Text1_KeyPress(int& KeyAscii) {
    Majuscule(KeyAscii);
}

void KovGeneral::Text2_KeyPress(int& KeyAscii) {
    Majuscule(KeyAscii);
}

void KovGeneral::Text3_KeyPress(int& KeyAscii) {
    Majuscule(KeyAscii);
}
