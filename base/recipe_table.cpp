#include "base/recipe_table.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/files/names.h"
#include "shell/donnees.h"

namespace base {

using Donnees::Indice;
using Donnees::NbRecettes;
using Donnees::NumFiche;
using Donnees::Rs;

namespace {

// Runs a move, skipping the failure of a set that holds no record.
template <class F>
bool moveSiNonVide(F&& deplacement) {
    try {
        deplacement();
        return true;
    } catch (const platform::Error& e) {
        if (e.number() != platform::err::NoCurrentRecord) {
            throw;
        }
        return false;
    }
}

// Numero of the current record; a record without a number equals no number.
bool numeroEgal(const platform::Value& numero, long long attendu) {
    return numero.isNumber() && numero.toLongLong() == attendu;
}

}  // namespace

std::optional<platform::data::Field> ChampSiPresent(QStringView nom) {
    try {
        return Rs.Fields(nom.toString());
    } catch (const platform::Error& e) {
        if (e.number() != platform::err::FieldNotFound) {
            throw;
        }
        return std::nullopt;
    }
}

QString TexteDe(const std::optional<platform::data::Field>& champ) {
    return champ ? champ->Value().toText() : QString();
}

void CompteRecettes() {
    moveSiNonVide([] { Rs.MoveLast(); });
    const long nombre = Rs.RecordCount();
    moveSiNonVide([] { Rs.MoveFirst(); });
    // The 16-bit counter goes no further: a walk over it says so instead of walking part of
    // the set or a count left from before.
    if (nombre - 1 > 32767) {
        platform::raise(platform::err::Overflow,
                        QStringLiteral("la liste compte %1 recettes ; Recette ne peut en "
                                       "parcourir que 32767.")
                            .arg(nombre));
    }
    NbRecettes = nombre - 1;
}

bool TablePleine() {
    CompteRecettes();
    return NbRecettes + 1 >= 32767;
}

void NumeroNouvelleRecette() {
    long long dernier = 0;  // kept when the table is empty
    if (moveSiNonVide([] { Rs.MoveLast(); })) {
        const platform::Value numero = Rs.Fields(ChampNumero.toString()).Value();
        if (numero.isNumber()) {
            dernier = std::max(numero.toLongLong(), 0LL);
        }
    }
    if (dernier >= 32767) {
        // The numbers go no further, but the table has room: numbered anew, as a deletion
        // numbers it, its last record bears the count.
        Renumerote();
        dernier = NbRecettes + 1;
    }
    NbRecettes = dernier + 1;
}

bool TitreExiste(const QString& titre) {
    // Compared as file names are: two titles that name one picture file are one title.
    const QString cherche = platform::files::foldedName(platform::upperCase(titre));
    if (!moveSiNonVide([] { Rs.MoveFirst(); })) {
        return false;
    }
    // The field handle is taken once: it reads the current record each time.
    const platform::data::Field champ = Rs.Fields(ChampTitre.toString());
    for (Indice = 0; !Rs.Eof(); Indice = Indice + 1) {
        Donnees::Nom = champ.Value().toText();
        if (cherche == platform::files::foldedName(Donnees::Nom)) {
            return true;
        }
        Rs.MoveNext();
    }
    return false;
}

bool TrouveNumero() {
    CompteRecettes();
    const platform::data::Field champ = Rs.Fields(ChampNumero.toString());
    for (Indice = 0; Indice <= NbRecettes; Indice = Indice + 1) {
        if (numeroEgal(champ.Value(), NumFiche)) {
            return true;
        }
        Rs.MoveNext();
    }
    return false;
}

bool TrouveTitre(const QString& titre) {
    CompteRecettes();
    const platform::data::Field champ = Rs.Fields(ChampTitre.toString());
    for (Indice = 0; Indice <= NbRecettes; Indice = Indice + 1) {
        if (champ.Value().toText() == titre) {
            return true;
        }
        Rs.MoveNext();
    }
    return false;
}

void Renumerote() {
    CompteRecettes();
    platform::data::Field champ = Rs.Fields(ChampNumero.toString());
    for (Indice = 0; Indice <= NbRecettes; Indice = Indice + 1) {
        // Records already in place are left alone: after deleting near the end of a large
        // base only the few records that follow are written.
        if (!numeroEgal(champ.Value(), Indice + 1)) {
            Rs.Edit();
            champ = platform::Value(static_cast<long long>(Indice + 1));
            Rs.Update();
        }
        Rs.MoveNext();
    }
}

}  // namespace base
