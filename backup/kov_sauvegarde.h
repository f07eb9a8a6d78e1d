// "Sauvegarde": the bases, side files and pictures of the program folder copied to a folder of
// any drive (backup), and the bases and side files of that folder copied back (restore). The
// marker Sauve.kov of the program folder remembers the last backup: its date, its drive root, the
// rest of its path and the program folder (backup/repere.h).
#pragma once

#include <QStringList>

#include "platform/files/posix_file.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

class KovSauvegarde : public platform::forms::Form {
public:
    KovSauvegarde();

    platform::forms::Label Label2{*this, QStringLiteral("Label2")};
    platform::forms::DriveListBox Drive1{*this, QStringLiteral("Drive1")};
    platform::forms::DirListBox Dir1{*this, QStringLiteral("Dir1")};
    platform::forms::TextBox Text1{*this, QStringLiteral("Text1")};
    platform::forms::Label Label1{*this, QStringLiteral("Label1")};
    platform::forms::Frame Frame1{*this, QStringLiteral("Frame1")};
    platform::forms::ProgressBar ProgressBar1{*this, QStringLiteral("ProgressBar1")};
    platform::forms::FileListBox File1{*this, QStringLiteral("File1")};
    platform::forms::MenuItem Sauve{*this, QStringLiteral("Sauve"), QStringLiteral("Sauvegarde")};
    platform::forms::MenuItem Restor{*this, QStringLiteral("Restor"), QStringLiteral("Restorer")};
    platform::forms::MenuItem Qite{*this, QStringLiteral("Qite"), QStringLiteral("Quitter")};

    void Form_Load() override;
    void Drive1_Change();
    void Dir1_Change();
    void Sauve_Click();
    void Restor_Click();
    void Qite_Click();

private:
    // Opening: lines 1 to 3 of the marker into the window, and the lists set to its folder.
    void LitLeRepere(const QStringList& lignes);
    // The choice state: the lists and the commands shown, nothing running.
    void Choix();
    // An operation running: its name in Label1, the lists and the commands hidden.
    void EnCours(const QString& operation);
    // Everything a backup into `dossier` checks before it changes anything, and the names it
    // will copy; raises, naming the culprit, when it must not start.
    void Prepare(const QString& dossier);
    // Everything of a backup that writes, once it is prepared.
    void Copies(const QString& dossier);
    // How one file is copied: a base as its last committed state, never half-way through a
    // change (platform::data::copyBaseOrFile), a picture as it is (files::copyFile).
    using Copie = void (*)(const QString&, const QString&, platform::files::Flush);
    // The files `noms` of `dossier` copied into `destination` by `copie`, the bar and the
    // frame's caption following the file being copied.
    void CopieLesFichiers(const QString& dossier, const QStringList& noms,
                          const QString& destination, Copie copie);
    // Whether the restore from B, named by the marker's `lignes`, into the program folder P may
    // go on; when not, the user has been told why.
    bool RestaurationPossible(const QStringList& lignes, const QString& B, const QString& P);

    QStringList fichiers_;     // the bases and side files a backup copies
    QStringList images_;       // the pictures it copies
    bool avecImages_ = false;  // whether the program folder has its Images folder
};
