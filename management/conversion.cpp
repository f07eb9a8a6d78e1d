#include "management/conversion.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "base/recipe_table.h"
#include "platform/core/error.h"
#include "platform/data/database.h"
#include "platform/data/jet_table.h"
#include "platform/files/disk_names.h"
#include "platform/files/names.h"
#include "platform/files/operations.h"

namespace files = platform::files;
using platform::data::JetTable;

namespace {

const QString modele = QStringLiteral("Base.kov");
const QString table = QStringLiteral("Cuisine");

// The nine fields of a recipe, read from the old base and written to the new one.
QStringList champs() {
    QStringList noms;
    for (QStringView champ : {base::ChampNumero, base::ChampCategorie, base::ChampTitre,
                              base::ChampTempPrepa, base::ChampTempCuisson, base::ChampDifficulte,
                              base::ChampVin, base::ChampIngrediant, base::ChampPreparation}) {
        noms << champ.toString();
    }
    return noms;
}

// `nomBase` followed by `suffixe` ("CUISINE.mdb.jet"); where the disk takes no name that long,
// the part before the extension is cut, by whole characters, until the name fits.
QString NomAvecSuffixe(const QString& nomBase, const QString& suffixe) {
    const qsizetype dossier = std::max(nomBase.lastIndexOf(u'\\'), nomBase.lastIndexOf(u'/'));
    const qsizetype point =
        nomBase.lastIndexOf(u'.') > dossier + 1 ? nomBase.lastIndexOf(u'.') : nomBase.size();
    QString tige = nomBase.left(point);
    const QString fin = nomBase.mid(point) + suffixe;
    while (!files::fitsOnDisk(tige + fin) && tige.size() > dossier + 1) {
        tige.chop(tige.size() >= 2 && tige.back().isLowSurrogate() ? 2 : 1);
    }
    return tige + fin;
}

// Removes what this run made under the working name `nouvelle`, by that very name and in no
// other letter case: the journal that SQLite leaves beside it when a write stops midway, and
// the new base itself.
void RetireNouvelle(const QString& nouvelle) {
    const QString chemin = files::resolve(nouvelle);  // its exact spelling: it exists
    for (const QString& fichier : {chemin + QStringLiteral("-journal"), chemin}) {
        if (files::kindOf(fichier) == files::Kind::File) {
            files::removeFile(fichier);
        }
    }
}

// The number of the `rang`-th record: a card's number is one of 1..32767 and no other card bears
// it, as the Windows version numbered them. Any other is a damaged file, refused before the
// editor numbers new cards after it.
void VerifieNumero(const platform::Value& numero, long rang, QSet<long long>& vus,
                   const QString& nomBase) {
    QString faute;
    if (!numero.isNumber()) {
        faute = QStringLiteral("sans numéro");
    } else if (numero.toLongLong() < 1 || numero.toLongLong() > 32767) {
        faute = QStringLiteral("numéro %1 hors de 1 à 32767").arg(numero.toLongLong());
    } else if (vus.contains(numero.toLongLong())) {
        faute = QStringLiteral("numéro %1 déjà porté par une autre fiche").arg(numero.toLongLong());
    } else {
        vus.insert(numero.toLongLong());
        return;
    }
    throw platform::Error(
        platform::err::DatabaseDamaged,
        QStringLiteral("La base de données est endommagée (fiche %1 : %2) : « %3 »")
            .arg(rang)
            .arg(faute, nomBase));
}

// Every record of the old base, in stored order, into the empty table of `nouvelle`, through
// one recordset: one transaction, committed when the base closes.
void CopierFiches(const QString& nomBase, const QString& nouvelle) {
    const QStringList noms = champs();
    JetTable ancienne(nomBase, table, noms);
    platform::data::Database base = platform::data::DBEngine::OpenDatabase(nouvelle);
    platform::data::Recordset fiches = base.OpenRecordset(QStringLiteral("Select * from Cuisine"));
    std::vector<platform::Value> fiche;
    QSet<long long> numeros;
    for (long rang = 1; ancienne.next(fiche); ++rang) {
        VerifieNumero(fiche[0], rang, numeros, nomBase);
        fiches.AddNew();
        for (qsizetype i = 0; i < noms.size(); ++i) {
            fiches(noms[i]) = fiche[i];
        }
        fiches.Update();
    }
    fiches.Close();
    base.Close();
}

}  // namespace

bool EstAncienneBase(const QString& nomBase) {
    return platform::data::isJetFile(files::resolve(nomBase));
}

void VerifierAncienneBase(const QString& nomBase) {
    try {
        const JetTable ancienne(nomBase, table, champs());
    } catch (const platform::Error& e) {
        if (e.number() == platform::err::TableNotFound ||
            e.number() == platform::err::FieldNotFound) {
            throw platform::Error(
                e.number(),
                e.description() + QStringLiteral("\nCe n'est pas une base de recettes."));
        }
        throw;
    }
}

QString NomDeLOriginal(const QString& nomBase) {
    for (int n = 1;; ++n) {
        const QString nom = NomAvecSuffixe(
            nomBase, n == 1 ? QStringLiteral(".jet") : QStringLiteral(".%1.jet").arg(n));
        // Whatever bears that name (a folder, a dangling link) keeps it.
        if (!files::entryExists(files::resolve(nom))) {
            return nom;
        }
    }
}

void ConvertirAncienneBase(const QString& nomBase, const QString& original) {
    // The new base is made beside the old one under a working name of its own, which no base
    // can bear and no list shows, and short whatever the base's name: nothing but what this run
    // made is ever removed, however the folder's other files are named.
    const QString nouvelle = files::newWorkingName(nomBase);
    bool nouvelleFaite = false;
    bool originalGarde = false;
    try {
        files::copyFile(modele, nouvelle);
        nouvelleFaite = true;
        CopierFiches(nomBase, nouvelle);
        // The original keeps its content under a second name before the base's name goes to
        // the new file, in one rename: at every moment that name holds one whole base.
        files::linkFile(nomBase, original);
        originalGarde = true;
        files::replaceFile(nouvelle, nomBase);
    } catch (const platform::Error&) {
        platform::ignoreErrors([&] {
            if (nouvelleFaite) {
                RetireNouvelle(nouvelle);
            }
            if (originalGarde) {
                files::removeFile(original);  // the base's name still holds the original
            }
        });
        throw;
    }
}
