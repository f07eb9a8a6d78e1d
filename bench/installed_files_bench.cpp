// What an installed recipe book does before its first window: the user's folder made and filled
// from the installed files (the first start), and the same folder, grown to 2000 pictures,
// checked for what it lacks (every start after).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/files/installed_files.h"

namespace {

const QString kShared = QStringLiteral(RECETTE_INSTALLED_FILES);

void fillFirstStart(benchmark::State& state) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Recettes"));
    for (auto _ : state) {
        platform::files::fillProgramFolder(kShared, folder);
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(fillFirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void fillLaterStart(benchmark::State& state) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Recettes"));
    platform::files::fillProgramFolder(kShared, folder);
    for (int i = 0; i < 2000; ++i) {
        QFile picture(folder + QStringLiteral("/Images/RECETTE NUMERO %1.jpg").arg(i));
        picture.open(QIODevice::WriteOnly);
        picture.write(QByteArray(1024, 'j'));
    }
    for (auto _ : state) {
        platform::files::fillProgramFolder(kShared, folder);
    }
}
BENCHMARK(fillLaterStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
