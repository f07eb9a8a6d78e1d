#include "platform/qt/translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace platform::qt {

namespace {

// The texts Qt's French translations lack: the type the file dialog gives a folder, a drive or a
// link, which the type column would show in English.
class MissingFrench : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || source == nullptr ||
            std::strcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        static const struct {
            const char* english;
            const char* french;
        } types[] = {{"Folder", "Dossier"},     {"File Folder", "Dossier"}, {"Drive", "Lecteur"},
                     {"Shortcut", "Raccourci"}, {"Alias", "Raccourci"},     {"Unknown", "Inconnu"}};
        for (const auto& type : types) {
            if (std::strcmp(source, type.english) == 0) {
                return QString::fromUtf8(type.french);
            }
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

}  // namespace

bool installFrenchTranslations(QCoreApplication& app) {
    // The program speaks French whatever language the session is set to: the file types the
    // dialog reads from the desktop's MIME data follow the default locale.
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    QCoreApplication::installTranslator(new MissingFrench(&app));
    auto* translator = new QTranslator(&app);
    if (!translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        std::fprintf(stderr,
                     "Traductions françaises de Qt introuvables (paquet qt6-translations-l10n) : "
                     "les boutons standard resteront en anglais.\n");
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace platform::qt
