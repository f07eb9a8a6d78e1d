#include "backup/fichiers.h"

#include <QHash>

#include "platform/core/error.h"
#include "platform/files/disk_names.h"
#include "platform/files/names.h"

namespace files = platform::files;

namespace Fichiers {

namespace {

// A dot then a name: hidden, unless it is an extension alone, which this program may have made.
bool EstCache(const QString& nom) {
    const bool extensionSeule = nom.lastIndexOf(u'.') == 0 && nom.size() <= 5;
    return nom.startsWith(u'.') && !extensionSeule;
}

}  // namespace

QStringList ACopier(const platform::forms::FileListBox& liste) {
    QStringList noms;
    for (const QString& nom : liste.items()) {
        if (!EstCache(nom)) {
            noms << nom;
        }
    }
    return noms;
}

void VerifieLesNoms(const QStringList& noms, const QString& dossier) {
    QHash<QString, QString> parNomCommun;
    for (const QString& nom : noms) {
        try {
            files::checkListedName(nom);
        } catch (const platform::Error& e) {
            throw platform::Error(e.number(),
                                  QStringLiteral("%1\nCe fichier est dans le dossier %2.")
                                      .arg(e.description(), dossier));
        }
        QString& autre = parNomCommun[nom.toCaseFolded()];
        if (!autre.isEmpty()) {
            throw platform::Error(
                platform::err::FileAlreadyExists,
                QStringLiteral("Les fichiers « %1 » et « %2 » du dossier %3 ne diffèrent que par "
                               "les majuscules : leurs copies porteraient le même nom. Renommez "
                               "l'un des deux.")
                    .arg(autre, nom, dossier));
        }
        autre = nom;
    }
}

void VerifieLaPlace(const QStringList& noms, const QString& dossier) {
    bool existe = false;
    platform::ignoreErrors(
        [&] { existe = files::kindOf(files::resolve(dossier)) == files::Kind::Folder; });
    if (!existe) {
        return;  // a folder yet to be made holds nothing
    }
    for (const QString& nom : noms) {
        // Found without regard to case, and named as the disk spells it.
        QString cible;
        platform::ignoreErrors([&] {
            const QString chemin = files::resolve(dossier + QStringLiteral("\\") + nom);
            if (files::entryExists(chemin)) {
                cible = files::windowsName(chemin);
            }
        });
        if (!cible.isEmpty()) {
            throw platform::Error(
                platform::err::FileAlreadyExists,
                QStringLiteral("Le fichier %1 existe déjà, et le dossier %2 ne contient pas de "
                               "sauvegarde de Recette : la sauvegarde ne remplace pas un fichier "
                               "qui n'est pas le sien. Choisissez un dossier vide, ou celui d'une "
                               "sauvegarde précédente.")
                    .arg(cible, dossier));
        }
    }
}

}  // namespace Fichiers
