// Recette [FOLDER] opens the recipe book on FOLDER (by default the program's own folder; installed
// under a prefix, the user's folder ~/Recettes, filled from PREFIX/share/recette on first start);
// Recette --script FILE plays a scripted session headlessly and prints its transcript.
#include <QGuiApplication>

#include "base/schema.h"
#include "platform/data/indexes.h"
#include "platform/files/names.h"
#include "platform/files/working_files.h"
#include "platform/forms/instances.h"
#include "platform/qt/program_main.h"
#include "shell/donnees.h"
#include "shell/kov_depart.h"

namespace {

// Start-up: the working files that killed processes left in the program folder go, then the main
// window is created and loaded.
void demarrer() {
    Donnees::reset();
    const QString dossier = platform::files::programFolder();
    platform::files::removeLeftoverWorkingFiles(dossier);
    platform::files::removeLeftoverWorkingFiles(dossier + QStringLiteral("/Images"));
    platform::forms::Load<KovDepart>();
}

}  // namespace

int main(int argc, char** argv) {
    // Every base opened gets the template's indexes, which the walks of the recipe table read.
    platform::data::setBaseIndexes(base::SchemaCuisine());
    // The desktop entry the installed program comes with, so that the desktop shows its windows
    // under its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.orvale.Recette"));
    return platform::qt::runProgramMain(
        argc, argv, demarrer,
        platform::qt::Installation{QStringLiteral("recette"), QStringLiteral("Recettes")});
}
