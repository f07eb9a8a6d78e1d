// Showing a card whose picture is a 12-megapixel photo (4000 x 3000, as a phone takes it), through
// the card editor, next to a plain QImage load of the same file: the card reads the photo scaled
// down while it is decoded, the plain load decodes all of it. The photo is made once per run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "big_base.h"
#include "editor/kov_general.h"
#include "platform/data/database.h"
#include "platform/desktop/session.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "platform/forms/picture_file.h"
#include "platform/headless/headless_desktop.h"
#include "shell/donnees.h"
#include "shell/mod_form_zoomed.h"

namespace {

// The program folder: a base of two lamb dishes, each with the same photo under its title.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

const QString& photoPath() {
    static const QString path = [] {
        QDir(folder().path()).mkpath(QStringLiteral("Images"));
        // Detail everywhere, as in a photo, so that the decoder has real work.
        QImage photo(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                line[x] = qRgb((x * 7 + y) % 256, (x ^ y) % 256, (x * y / 16) % 256);
            }
        }
        const QString gigot = folder().filePath(QStringLiteral("Images/GIGOT.jpg"));
        photo.save(gigot, "JPEG", 92);
        QFile::copy(gigot, folder().filePath(QStringLiteral("Images/NAVARIN.jpg")));
        const QString base = folder().filePath(QStringLiteral("CUISINE.mdb"));
        runQuietly("/usr/bin/sqlite3",
                   {base.toStdString(),
                    "CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa "
                    "TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, "
                    "Preparation TEXT); INSERT INTO Cuisine VALUES (1, 'AGN', 'GIGOT', '', '1 H', "
                    "'a', 'Cahors', 'gigot' || char(13,10), 'Rôtir.' || char(13,10)); INSERT INTO "
                    "Cuisine VALUES (2, 'AGN', 'NAVARIN', '', '2 H', 'a', 'Bandol', 'épaule' || "
                    "char(13,10), 'Mijoter.' || char(13,10));"});
        return gigot;
    }();
    return path;
}

// "Suivant" and "Precedant" in turn between the two cards: each step shows a card and its photo.
void showACardWithAPhonePhoto(benchmark::State& state) {
    photoPath();
    static platform::headless::Transcript transcript{[](const QString&) {}};
    static platform::headless::HeadlessDesktop desktop{transcript};
    platform::desktop::setDesktop(&desktop);
    platform::desktop::resetSession();
    Donnees::reset();
    platform::files::setProgramFolder(folder().path());
    platform::files::changeWorkingFolder(folder().path());
    ModFormZoomed::MesureEcran();
    Donnees::Db = platform::data::DBEngine::OpenDatabase(QStringLiteral("CUISINE.mdb"));
    Donnees::CodeCategorie = QStringLiteral("AGN");
    Donnees::NomCategorie = QStringLiteral("AGNEAU");
    KovGeneral& editeur = platform::forms::Load<KovGeneral>();
    editeur.MSFlexGrid1.clickCell(1, 1);
    bool suivant = true;
    for (auto _ : state) {
        suivant ? editeur.Suivant_Click() : editeur.Preced_Click();
        suivant = !suivant;
    }
    if (editeur.Image1.image().size() != QSize(1600, 1200)) {
        state.SkipWithError("the photo was not shown");
    }
    Donnees::Db.Close();
    platform::desktop::resetSession();
}
BENCHMARK(showACardWithAPhonePhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

// The photo alone, read as a card reads it.
void readThePhotoScaled(benchmark::State& state) {
    const QString path = photoPath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            platform::forms::readPictureFile(path, platform::forms::Storing::no).image);
    }
}
BENCHMARK(readThePhotoScaled)->Unit(benchmark::kMillisecond)->UseRealTime();

// A plain QImage load of the same file: every pixel decoded.
void loadThePhotoWithQImage(benchmark::State& state) {
    const QString path = photoPath();
    for (auto _ : state) {
        const QImage image(path);
        if (image.isNull()) {
            state.SkipWithError("not loaded");
        }
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(loadThePhotoWithQImage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
