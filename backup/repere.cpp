#include "backup/repere.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/files/clock.h"
#include "platform/files/names.h"
#include "platform/files/text_file.h"

namespace files = platform::files;
using platform::trimSpaces;

namespace Repere {

namespace {

// Longer than any folder's name a system accepts: a line beyond it is no marker's.
constexpr qsizetype kLongueurMaximale = 4096;

bool EstUneLigneDeRepere(const QString& ligne) {
    return std::none_of(ligne.begin(), ligne.end(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

QString DossierDuProgramme() {
    return files::windowsName(files::programFolder());
}

// Whether two names designate one folder; a name that cannot be resolved designates none.
bool MemeDossier(const QString& a, const QString& b) {
    bool meme = false;
    platform::ignoreErrors([&] { meme = files::resolve(a) == files::resolve(b); });
    return meme;
}

}  // namespace

std::optional<QStringList> Lignes(const QString& fichier) {
    std::optional<QStringList> lignes = files::readFirstLines(fichier, 4, kLongueurMaximale);
    if (!lignes || lignes->size() < 3 ||
        !std::all_of(lignes->begin(), lignes->end(), EstUneLigneDeRepere)) {
        return std::nullopt;
    }
    return lignes;
}

void Ecrit(const QStringList& lignes, const QString& fichier) {
    files::TextFile repere(fichier, files::OpenMode::Output);
    for (const QString& ligne : lignes) {
        repere.print({ligne});
    }
    repere.close();
}

QStringList Sauvegarde(const QString& dossier) {
    return {files::dateText(files::today()), dossier.left(3), dossier.mid(3), DossierDuProgramme()};
}

QStringList SauvegardeCommencee(const QString& dossier) {
    QStringList lignes = Sauvegarde(dossier);
    lignes[0].clear();
    return lignes;
}

QStringList ParDefaut() {
    return Sauvegarde(dossierPropose);
}

QString Dossier(const QStringList& lignes) {
    return trimSpaces(lignes.value(1) + lignes.value(2));
}

namespace {

// The marker of the folder `dossier` when it names that folder.
std::optional<QStringList> CopieDansLeDossier(const QString& dossier) {
    std::optional<QStringList> copie = Lignes(dossier + QStringLiteral("\\") + nom);
    if (copie && !MemeDossier(Dossier(*copie), dossier)) {
        copie.reset();
    }
    return copie;
}

}  // namespace

bool DossierDeSauvegarde(const QString& dossier) {
    return CopieDansLeDossier(dossier).has_value();
}

std::optional<QString> DateDeLaSauvegarde(const QString& dossier) {
    const std::optional<QStringList> copie = CopieDansLeDossier(dossier);
    if (!copie || (*copie)[0].isEmpty()) {
        return std::nullopt;
    }
    return (*copie)[0];
}

bool SauvegardeFaiteDans(const QString& dossier) {
    return DateDeLaSauvegarde(dossier).has_value();
}

bool PremiereUtilisation(const QStringList& lignes) {
    const QString dossier = Dossier(lignes);
    const bool propose = dossier.compare(dossierPropose, Qt::CaseInsensitive) == 0 ||
                         MemeDossier(dossier, dossierPropose) ||
                         dossier.compare(QStringLiteral("C:\\"), Qt::CaseInsensitive) == 0;
    return propose && !SauvegardeFaiteDans(dossier);
}

}  // namespace Repere
