// The picture chosen for a card, and the card shown printed or appended to its text file.
#include <QFileInfo>

#include "base/pictures.h"
#include "editor/kov_general.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/shell_folders.h"
#include "platform/files/names.h"
#include "printing/fichier_recette.h"
#include "printing/imprime_fiche.h"
#include "shell/donnees.h"

using namespace Donnees;
using platform::trimSpaces;
using platform::desktop::MsgBox;
namespace files = platform::files;
namespace forms = platform::forms;

void KovGeneral::AjoutIma_Click() {
    CommonDialog1.Filter = QStringLiteral("Images JPEG (*.jpg *.jpeg)|*.jpg;*.jpeg");
    // The first time, where a user keeps photos; then the folder of the picture chosen last.
    CommonDialog1.InitDir =
        CommonDialog1.FileName.isEmpty()
            ? platform::desktop::specialFolder(platform::desktop::CSIDL_MYPICTURES)
            : QFileInfo(CommonDialog1.FileName).absolutePath();
    // A cancelled dialog leaves the picture shown as it was.
    if (!CommonDialog1.ShowOpen()) {
        return;
    }
    Nom = CommonDialog1.FileName;
    // Read once, scaled and upright: shown now, written when the card is saved.
    try {
        base::ImageLue choisie = base::LitImageChoisie(Nom);
        Image1.setImage(choisie.apercu, Nom);
        ImageChoisie = std::move(choisie.octets);
    } catch (const platform::Error& e) {
        MsgBox(e.description() + QStringLiteral("\nAucune image n'a été ajoutée à la fiche."));
    }
}

void KovGeneral::Imprim_Click() {
    for (forms::TextBox* boite : {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7}) {
        boite->Visible = false;
    }
    for (forms::Label* etiquette : {&Label3, &Label4, &Label5, &Label6, &Label7}) {
        etiquette->Visible = false;
    }
    ImpTitre = trimSpaces(Text1.Text);
    ImpPrepa = trimSpaces(Text2.Text);
    ImpCuisson = trimSpaces(Text3.Text);
    ImpDifficulte = trimSpaces(Text4.Text);
    ImpVin = trimSpaces(Text7.Text);
    Label8.Caption = platform::upperCase(QStringLiteral("I=Imprimante ou T=texte"));
    Text8.Visible = true;
    Text8.Text = QStringLiteral("I");
    Text8.SetFocus();
    // The offered I selected: the letter the user types replaces it.
    Text8.SelStart = 0;
    Text8.SelLength = static_cast<int>(Text8.Text.size());
}

void KovGeneral::Text8_KeyPress(int& KeyAscii) {
    Selection = QString(QChar(KeyAscii));
    KeyAscii = platform::upperCase(Selection).at(0).unicode();
    if (KeyAscii != 13) {
        return;
    }
    Label8.Caption = QStringLiteral("Boisson conseiller");
    if (Text8.Text == QStringLiteral("I")) {
        Origine = 2;
        ImprimeFiche();
        Image1.Clear();
        Lire();
    } else {
        EcritFicheTexte({Text1.Text, Text2.Text, Text3.Text, Text4.Text, Text7.Text, List1, List2});
        Lire();
    }
}
