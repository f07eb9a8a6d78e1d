#include "backup/kov_sauvegarde.h"

#include <optional>

#include "backup/fichiers.h"
#include "backup/repere.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/data/base_files.h"
#include "platform/desktop/desktop.h"
#include "platform/files/cp1252.h"
#include "platform/files/disk_names.h"
#include "platform/files/names.h"
#include "platform/files/operations.h"
#include "platform/files/working_files.h"
#include "platform/forms/instances.h"
#include "shell/donnees.h"
#include "shell/kov_depart.h"
#include "shell/mod_form_zoomed.h"

using namespace Donnees;
using namespace ModFormZoomed;
using platform::ignoreErrors;
using platform::trimSpaces;
using platform::desktop::DoEvents;
using platform::desktop::MsgBox;
namespace files = platform::files;
namespace forms = platform::forms;

namespace {

const QString incomplete = QStringLiteral(
    "\n\nLa sauvegarde est incomplète ; les fichiers du dossier du programme "
    "n'ont pas été modifiés.");

// The program folder as the user knows it ("C:\Orvale\Recette").
QString DossierDuProgramme() {
    return files::windowsName(files::programFolder());
}

// Whether two names designate one folder; a name that cannot be resolved designates none.
bool MemeDossier(const QString& a, const QString& b) {
    bool meme = false;
    ignoreErrors([&] { meme = files::resolve(a) == files::resolve(b); });
    return meme;
}

// Through the platform, which finds a folder whose name is not UTF-8 (an old key's, in Latin-1).
bool DossierExiste(const QString& nom) {
    bool existe = false;
    ignoreErrors([&] { existe = files::kindOf(files::resolve(nom)) == files::Kind::Folder; });
    return existe;
}

// The characters of `texte` that the code page of the marker cannot hold, each once.
QString HorsDuRepere(const QString& texte) {
    QString horsCode;
    for (const QChar c : texte) {
        if (!files::fitsCp1252(QString(c)) && !horsCode.contains(c)) {
            horsCode += c;
        }
    }
    return horsCode;
}

// The base that was open before the copies, open again. When it cannot be, the user is told and
// no base is open.
bool RouvreLaBase(bool baseOuverte) {
    if (!baseOuverte) {
        return true;
    }
    try {
        Db = platform::data::DBEngine::OpenDatabase(NomBase);
        return true;
    } catch (const platform::Error& e) {
        Db = {};
        MsgBox(QStringLiteral("La base %1 ne peut pas être rouverte.\n%2")
                   .arg(NomBase, e.description()));
        return false;
    }
}

}  // namespace

KovSauvegarde::KovSauvegarde() : Form(QStringLiteral("KovSauvegarde")) {
    Caption = QStringLiteral("Sauvegarde");
    Label2.place(1500, 500, 9000, 400);
    Label2.Alignment = forms::Center;
    Drive1.place(1500, 1400, 4200, 400);
    Dir1.place(1500, 2000, 4200, 4800);
    Text1.place(6300, 1400, 4200, 400);
    Label1.place(6300, 2200, 4200, 500);
    Label1.Alignment = forms::Center;
    Frame1.place(6300, 3000, 4200, 1800);
    ProgressBar1.place(6600, 3900, 3600, 400);
    // The list the copies walk; the user never sees it.
    File1.place(6300, 5200, 4200, 1600);
    File1.Visible = false;
    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
    Sauve.Click = [this] { Sauve_Click(); };
    Restor.Click = [this] { Restor_Click(); };
    Qite.Click = [this] { Qite_Click(); };
    // Closing by the frame is "Quitter", which is refused while the copies run.
    closeCommand = [this] {
        if (Qite.Visible) {
            Qite_Click();
        }
    };
}

void KovSauvegarde::Form_Load() {
    CadreDeConception(*this);
    AgranditFenetre(*this, 10);
    Show();
    Choix();
    Label2.Caption = QStringLiteral("DERNIERE SAUVEGARDE");
    Frame1.Visible = false;
    ProgressBar1.Visible = false;  // the bar lies in the frame
    std::optional<QStringList> lignes = Repere::Lignes();
    if (!lignes) {
        // No marker, or one that is no marker: the defaults of a first use.
        lignes = Repere::ParDefaut();
        Repere::Ecrit(*lignes);
        Label2.Caption = QStringLiteral("PREMIERE SAUVEGARDE");
    } else if (Repere::PremiereUtilisation(*lignes)) {
        // Written by an opening, not by a backup: its date is no backup's. The marker of an
        // older first use, which proposed the root of C:, proposes today's folder.
        if (Repere::Dossier(*lignes) != Repere::Dossier(Repere::ParDefaut())) {
            Repere::Ecrit(Repere::ParDefaut());
        }
        lignes = Repere::ParDefaut();
        Label2.Caption = QStringLiteral("PREMIERE SAUVEGARDE");
    }
    LitLeRepere(*lignes);
}

void KovSauvegarde::LitLeRepere(const QStringList& lignes) {
    Selection = lignes[0];
    Label2.Caption = Label2.Caption + QStringLiteral(" ") + Selection;
    Lecteur = lignes[1];
    Chemin = lignes[2];
    Text1.Text = Lecteur + Chemin;
    const QString dossierDuRepere = Text1.Text;
    // What another drive picked proposes after its root: the rest of the folder the copies used,
    // as a folder typed with spaces around it is kept in the marker as typed.
    Chemin = trimSpaces(dossierDuRepere).mid(3);
    try {
        // A folder typed with spaces around it is remembered as typed, and selected trimmed.
        Drive1.setDrive(trimSpaces(dossierDuRepere));
        Dir1.setPath(trimSpaces(dossierDuRepere));
    } catch (const platform::Error&) {
        // The drive of the last backup is absent (a key not plugged in) or its folder has gone,
        // or is yet to be made (a first use): the marker is kept, so that the folder and the
        // date of that backup are not forgotten, and the folder list shows its drive's root.
        ignoreErrors([&] { Dir1.setPath(trimSpaces(dossierDuRepere).left(3)); });
        Text1.Text = dossierDuRepere;
    }
}

void KovSauvegarde::Choix() {
    Label1.Visible = false;
    Dir1.Visible = true;
    Drive1.Visible = true;
    Sauve.Visible = true;
    Restor.Visible = true;
    Qite.Visible = true;
}

void KovSauvegarde::EnCours(const QString& operation) {
    Label1.Caption = operation;
    Label1.Visible = true;
    Dir1.Visible = false;
    Drive1.Visible = false;
    Sauve.Visible = false;
    Restor.Visible = false;
    Qite.Visible = false;  // nothing to choose until the copies end
}

void KovSauvegarde::Drive1_Change() {
    Lecteur = platform::upperCase(Drive1.drive().left(2));
    Dir1.setPath(Lecteur);
    Text1.Text = Lecteur + Chemin;
}

void KovSauvegarde::Dir1_Change() {
    Lecteur = Dir1.path().left(3);
    Text1.Text = Dir1.path();
}

void KovSauvegarde::Sauve_Click() {
    const QString F = trimSpaces(Text1.Text);
    if (F.isEmpty()) {
        MsgBox(QStringLiteral("Indiquez le dossier de la sauvegarde."));
        return;
    }
    if (MemeDossier(F, DossierDuProgramme())) {
        MsgBox(
            QStringLiteral("La sauvegarde ne peut pas se faire dans le dossier du programme "
                           "lui-même : choisissez un autre dossier."));
        return;
    }
    // The marker keeps the folder in the system's code page: one it cannot hold could never be
    // found again by a restore.
    if (const QString horsCode = HorsDuRepere(Text1.Text); !horsCode.isEmpty()) {
        MsgBox(
            QStringLiteral("Le nom du dossier %1 contient des caractères (%2) que le fichier "
                           "Sauve.kov ne peut pas garder : cette sauvegarde ne pourrait pas être "
                           "restaurée. Choisissez un dossier dont le nom n'en contient pas.")
                .arg(F, horsCode));
        return;
    }
    try {
        Prepare(F);
    } catch (const platform::Error& e) {
        MsgBox(QStringLiteral("La sauvegarde n'a pas été faite : rien n'a été copié.\n") +
               e.description());
        return;
    }
    const bool baseOuverte = Db.isSet();
    ignoreErrors([] { Db.Close(); });
    EnCours(QStringLiteral("SAUVEGARDE"));
    Source.clear();
    try {
        Copies(F);
    } catch (const platform::Error& e) {
        // The marker is written last: a backup that fails leaves it telling the one before.
        Frame1.Visible = false;
        ProgressBar1.Visible = false;
        if (Source.isEmpty()) {
            MsgBox(QStringLiteral("La sauvegarde n'a pas pu se terminer :\n") + e.description() +
                   incomplete);
        } else {
            MsgBox(QStringLiteral("La sauvegarde s'est arrêtée sur le fichier %1 :\n%2")
                       .arg(Source, e.description()) +
                   incomplete);
        }
        Choix();
        RouvreLaBase(baseOuverte);
        return;
    }
    Frame1.Visible = false;
    ProgressBar1.Visible = false;
    Qite.Visible = true;
    Text1.Text = QStringLiteral("C'EST FINI");
    RouvreLaBase(baseOuverte);
}

void KovSauvegarde::Prepare(const QString& F) {
    files::resolve(F);  // a drive that is not there (a key not plugged in) is said at once
    const files::FolderListingScope listes;  // each folder read once for thousands of names
    const QString programme = DossierDuProgramme();
    const QString images = programme + QStringLiteral("\\Images");
    // The file list is given the folder itself, so the working folder never has to move.
    File1.setPattern(Fichiers::motifs);
    File1.setPath(programme);
    Fichiers::VerifieLesNoms(File1.items(), programme);
    fichiers_ = Fichiers::ACopier(File1);
    avecImages_ = DossierExiste(images);
    images_.clear();
    if (avecImages_) {
        File1.setPattern(QStringLiteral("*.*"));
        File1.setPath(images);
        Fichiers::VerifieLesNoms(File1.items(), images);
        images_ = Fichiers::ACopier(File1);
    }
    // A folder that holds no backup of this program is someone else's: nothing of it is
    // replaced, not even a file of the same name (a photo, a shopping list).
    if (!Repere::DossierDeSauvegarde(F)) {
        Fichiers::VerifieLaPlace(fichiers_ + QStringList{Repere::nom}, F);
        Fichiers::VerifieLaPlace(images_, F + QStringLiteral("\\Images"));
    }
}

void KovSauvegarde::Copies(const QString& F) {
    // Thousands of new names in one folder: each folder is read once, not once per copy.
    const files::FolderListingScope listes;
    // Folder creation, errors ignored: an existing folder is none, and a parent that cannot be
    // made shows at the first copy.
    if (F.contains(u'\\')) {
        ignoreErrors([&] { files::makeFolder(F.left(F.lastIndexOf(u'\\'))); });
    }
    ignoreErrors([&] { files::makeFolder(F); });
    // What killed backups left there is the program's own, and only takes room.
    files::removeLeftoverWorkingFiles(F);
    // The folder is marked as a backup folder before anything else is written there: a backup
    // cut short can be made again into it. Its date comes once the backup is whole.
    Repere::Ecrit(Repere::SauvegardeCommencee(Text1.Text), F + QStringLiteral("\\") + Repere::nom);
    const QString programme = DossierDuProgramme();
    CopieLesFichiers(programme, fichiers_, F, platform::data::copyBaseOrFile);
    // The pictures go into the backup folder's Images, made here when it is missing.
    const QString images = F + QStringLiteral("\\Images");
    ignoreErrors([&] { files::makeFolder(images); });
    files::removeLeftoverWorkingFiles(images);
    if (avecImages_) {
        CopieLesFichiers(programme + QStringLiteral("\\Images"), images_, images, files::copyFile);
    }
    // "C'EST FINI" only once the copies are on the disk: a key may be pulled out right after.
    Source.clear();
    files::flushFileSystem(F);
    // Then the marker, which tells that the backup is whole: its dated copy in the backup
    // folder, and the program folder's, which names that folder as the last backup's.
    const QStringList lignes = Repere::Sauvegarde(Text1.Text);
    Repere::Ecrit(lignes, F + QStringLiteral("\\") + Repere::nom);
    Repere::Ecrit(lignes);
}

void KovSauvegarde::CopieLesFichiers(const QString& dossier, const QStringList& noms,
                                     const QString& destination, Copie copie) {
    Frame1.Visible = true;
    ProgressBar1.Visible = true;
    DoEvents();
    ProgressBar1.setValue(0);
    Dernier = noms.size() - 1;
    ProgressBar1.Max = Dernier + 1;
    for (Indice = 0; Indice <= Dernier; Indice = Indice + 1) {
        const QString& nom = noms[Indice];
        ProgressBar1.setValue(Indice);
        Frame1.Caption = nom;
        DoEvents();
        Source = dossier + QStringLiteral("\\") + nom;
        Destination = destination + QStringLiteral("\\") + nom;
        if (nom.compare(Repere::nom, Qt::CaseInsensitive) == 0) {
            continue;  // written once every copy is on the disk
        }
        // One flush of the whole backup at its end, not one per file: thousands of pictures.
        copie(Source, Destination, files::Flush::Later);
    }
}

void KovSauvegarde::Restor_Click() {
    const std::optional<QStringList> lignes = Repere::Lignes();
    if (!lignes) {
        MsgBox(
            QStringLiteral("Le fichier Sauve.kov, qui indique le dossier de la dernière "
                           "sauvegarde, ne peut pas être lu : rien n'a été restauré."));
        return;
    }
    Selection = (*lignes)[0];
    Lecteur = (*lignes)[1];
    Chemin = (*lignes)[2];
    const QString B = Repere::Dossier(*lignes);
    // Always into the program folder that runs: the one line 4 remembers may have moved since,
    // or be another's.
    const QString P = DossierDuProgramme();
    if (!RestaurationPossible(*lignes, B, P)) {
        return;
    }
    QStringList noms;
    try {
        // Only what a backup writes: never a program, a help file or a hidden file that lies
        // beside the backup (the root of a key).
        File1.setPattern(Fichiers::motifs);
        File1.setPath(B);
        Fichiers::VerifieLesNoms(File1.items(), B);
        noms = Fichiers::ACopier(File1);
    } catch (const platform::Error& e) {
        MsgBox(QStringLiteral("La restauration n'a pas pu se faire : rien n'a été "
                              "restauré.\n") +
               e.description());
        return;
    }
    // Every base is replaced by its copy: what was done since that backup is lost. The date is
    // that of the backup made there, which the marker of the program folder may not know.
    const std::optional<QString> faite = Repere::DateDeLaSauvegarde(B);
    if (MsgBox(QStringLiteral("Restaurer la sauvegarde du %1, qui se trouve dans le dossier %2 ?"
                              "\n\nLes bases et les fichiers du programme seront remplacés par "
                              "ceux de la sauvegarde : ce qui a été fait depuis sera perdu.")
                   .arg(faite.value_or(Selection), B),
               platform::desktop::Buttons::YesNoDefaultNo) != platform::desktop::vbYes) {
        return;
    }
    const bool baseOuverte = Db.isSet();
    ignoreErrors([] { Db.Close(); });
    EnCours(QStringLiteral("RESTORATION"));
    Source.clear();
    try {
        Dernier = noms.size() - 1;
        for (Indice = 0; Indice <= Dernier; Indice = Indice + 1) {
            Source = B + QStringLiteral("\\") + noms[Indice];
            Destination = P + QStringLiteral("\\") + noms[Indice];
            if (noms[Indice].compare(Repere::nom, Qt::CaseInsensitive) == 0 && !faite) {
                continue;  // the marker of a backup that never ended tells no backup
            }
            // Each file whole on the disk before it replaces the program folder's; a base as
            // its last committed state, over a name whose journal is settled first.
            platform::data::copyBaseOrFile(Source, Destination);
        }
    } catch (const platform::Error& e) {
        MsgBox(QStringLiteral("La restauration s'est arrêtée sur le fichier %1 :\n%2\n\n"
                              "Les fichiers copiés avant lui sont restaurés ; les autres sont "
                              "restés tels qu'ils étaient.")
                   .arg(Source, e.description()));
    }
    KovDepart& depart = forms::Instance<KovDepart>();
    bool rouverte = RouvreLaBase(baseOuverte);
    if (rouverte && baseOuverte) {
        rouverte =
            ignoreErrors([] { Db.OpenRecordset(QStringLiteral("Select * from Cuisine")).Close(); });
        if (!rouverte) {
            MsgBox(QStringLiteral("La base %1 restaurée ne peut pas être lue.").arg(NomBase));
        }
    }
    if (rouverte) {
        depart.Visible = true;  // which counts the recipes of the restored base
    } else {
        depart.Lire();  // back to the list of the bases
    }
    forms::Unload(*this);
}

bool KovSauvegarde::RestaurationPossible(const QStringList& lignes, const QString& B,
                                         const QString& P) {
    if (Repere::PremiereUtilisation(lignes)) {
        MsgBox(
            QStringLiteral("Aucune sauvegarde n'a encore été faite : il n'y a rien à "
                           "restaurer."));
        return false;
    }
    bool base = false;
    ignoreErrors([&] { base = files::exists(B + QStringLiteral("\\*.mdb")); });
    if (!base) {
        MsgBox(QStringLiteral("Le dossier %1 ne contient aucune base de recettes : rien n'a été "
                              "restauré.\nVérifiez que le support de la sauvegarde est branché.")
                   .arg(B));
        return false;
    }
    if (MemeDossier(B, P)) {
        MsgBox(QStringLiteral("Le dossier de la sauvegarde %1 est le dossier du programme : rien "
                              "n'a été restauré.")
                   .arg(B));
        return false;
    }
    return true;
}

void KovSauvegarde::Qite_Click() {
    forms::Instance<KovDepart>().Visible = true;
    forms::Unload(*this);
}
