// The output of the recipe shown: I for the printed card, anything else for its text file.
#include "platform/core/text.h"
#include "printing/fichier_recette.h"
#include "printing/imprime_fiche.h"
#include "search/kov_recherche.h"
#include "shell/donnees.h"

using namespace Donnees;
using platform::trimSpaces;

// Hides the recipe's times, difficulty, ingredients and method, leaving its title and picture, and
// asks in Text8 for the output letter that Text8_KeyPress reads.
void KovRecherche::Imprime_Click() {
    for (platform::forms::TextBox* boite : {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7}) {
        boite->Visible = false;
    }
    for (platform::forms::Label* etiquette : {&Label3, &Label4, &Label5, &Label6, &Label7}) {
        etiquette->Visible = false;
    }
    Label8.Caption = platform::upperCase(QStringLiteral("I=Imprimante ou T=texte"));
    Text8.Visible = true;
    Text8.Text = QStringLiteral("I");
    Text8.SetFocus();
    // The offered I selected: the letter the user types replaces it.
    Text8.SelStart = 0;
    Text8.SelLength = static_cast<int>(Text8.Text.size());
}

void KovRecherche::Text8_KeyPress(int& KeyAscii) {
    Selection = QString(QChar(KeyAscii));
    // Each typed key is upper-cased before the box takes it, so typing i leaves "I"; Enter (13) is
    // unchanged and starts the output.
    KeyAscii = platform::upperCase(Selection).at(0).unicode();
    if (KeyAscii != 13) {
        return;
    }
    // Only the exact text "I" prints; "T", an empty box or "IT" all write the text file.
    if (Text8.Text == QStringLiteral("I")) {
        ImpTitre = trimSpaces(Text1.Text);
        ImpPrepa = trimSpaces(Text2.Text);
        ImpCuisson = trimSpaces(Text3.Text);
        ImpDifficulte = trimSpaces(Text4.Text);
        ImpVin = trimSpaces(VinDeLaRecette);
        Origine = 1;
        ImprimeFiche();
        Image1.Clear();
        Lire();
    } else {
        // The ingredients and method go as the line lists that MSFlexGrid1_Click filled from Text5
        // and Text6.
        EcritFicheTexte(
            {Text1.Text, Text2.Text, Text3.Text, Text4.Text, VinDeLaRecette, List1, List2});
        Lire();
    }
}
