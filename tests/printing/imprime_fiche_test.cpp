// The printed card on a recording printer (lines, columns, font, colour, picture, page breaks, the
// window it takes its picture and lists from) and once as a real PDF read back with poppler.
#include "printing/imprime_fiche.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "editor/kov_general.h"
#include "headless_session.h"
#include "platform/data/database.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "platform/printer/pdf_sink.h"
#include "platform/printer/printer.h"
#include "platform/printer/recording_sink.h"
#include "printing/kov_imprime.h"
#include "qt_print.h"
#include "search/kov_recherche.h"
#include "shell/donnees.h"
#include "sqlite_fixture.h"

namespace {

namespace forms = platform::forms;
namespace printer = platform::printer;
using printer::Document;

// Keeps every document printed.
class Garde : public printer::PrinterSink {
public:
    // Holds a reference to the fixture's vector, not a copy, so the sink must not outlive it;
    // TearDown replaces the sink with nullptr before the fixture's members go away.
    explicit Garde(std::vector<Document>& documents) : documents_(documents) {}
    // Each print appends, so earlier cards stay in the vector and the latest one is always at
    // back(); a sink that fails appends nothing.
    void print(const Document& document) override { documents_.push_back(document); }

private:
    std::vector<Document>& documents_;
};

// 300 x 240 has the same 5:4 shape as the 3000 x 2400 twip picture box, so it fills the box
// exactly, which is why the first test expects "picture 8000 900 3000 2400".
QImage photo() {
    QImage image(300, 240, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    return image;
}

// Every test starts from reset data, a fresh temporary program folder, a sink that keeps
// documents, and the same card fields, so the expected transcripts do not depend on test order.
class ImprimeFiche : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        Donnees::reset();
        platform::files::setProgramFolder(dossier.path());
        printer::printer().setSink(std::make_unique<Garde>(documents));
        Donnees::ImpTitre = QStringLiteral("TARTE AUX POMMES");
        Donnees::ImpPrepa = QStringLiteral("30 MN");
        Donnees::ImpCuisson = QStringLiteral("35 MN");
        Donnees::ImpDifficulte = QStringLiteral("aa");
        Donnees::ImpVin = QStringLiteral("Cidre brut");
        // Origine 1 makes the search window the source of the picture and lists; the origine test
        // below switches it to 0, 2 and 3.
        Donnees::Origine = 1;
    }
    void TearDown() override {
        // Unloading every window drops the lists filled by recherche(), so the next test starts
        // with empty ones.
        forms::Instances::reset();
        printer::printer().setSink(nullptr);
    }

    // The search window as the source of the card.
    KovRecherche& recherche(const QStringList& ingredients, const QStringList& preparation) {
        // Load returns the window already loaded if there is one, so calling recherche() twice
        // without a reset adds to the same lists.
        KovRecherche& fenetre = forms::Load<KovRecherche>();
        fenetre.Image1.setImage(photo(), QStringLiteral("Images\\TARTE AUX POMMES.jpg"));
        for (const QString& i : ingredients) {
            fenetre.List1.AddItem(i);
        }
        for (const QString& p : preparation) {
            fenetre.List2.AddItem(p);
        }
        return fenetre;
    }

    // Checks that printing leaves no KovImprime window loaded, and returns the transcript of the
    // newest document; an empty list when no document was ever kept.
    QStringList imprime() {
        Donnees::ImprimeFiche();
        EXPECT_FALSE(forms::Instances::isLoaded<KovImprime>());
        return documents.empty() ? QStringList() : printer::transcript(documents.back());
    }

    // The texts of the printed lines, page by page.
    std::vector<QStringList> pages() const {
        std::vector<QStringList> textes;
        for (const printer::Page& page : documents.back().pages) {
            textes.emplace_back();
            for (const printer::PageItem& item : page.items) {
                if (const auto* ligne = std::get_if<printer::PrintedLine>(&item)) {
                    textes.back() << ligne->runs.back().text;
                }
            }
        }
        return textes;
    }

    QTemporaryDir dossier;
    test_support::HeadlessSession session;
    std::vector<Document> documents;
};

// The transcript opens with "document" and "page 1", then lines by number with "@column" per run;
// the steps come out trimmed, and the picture sits between the ingredient heading and the first
// ingredient.
TEST_F(ImprimeFiche, prints_every_line_in_its_column_with_the_picture_at_the_top_right) {
    recherche({QStringLiteral("6 pommes"), QStringLiteral("1 pâte brisée")},
              {QStringLiteral("  Étaler la pâte.  "), QStringLiteral("Cuire 35 minutes.")});
    EXPECT_EQ(imprime(), (QStringList{
                             "document",
                             "page 1",
                             "  line 3: @37 \"TARTE AUX POMMES\"",
                             "  line 5: @10 \"Temps de Préparation\" @40 \"30 MN\"",
                             "  line 6: @10 \"Temps de Cuisson\" @40 \"35 MN\"",
                             "  line 7: @10 \"Niveau de Difficulté\" @40 \"aa\"",
                             "  line 8: @10 \"Boisson Conseiller\" @40 \"Cidre brut\"",
                             "  line 10: @25 \"Ingrediant\"",
                             "  picture 8000 900 3000 2400",
                             "  line 12: @10 \"6 pommes\"",
                             "  line 13: @10 \"1 pâte brisée\"",
                             "  line 15: @25 \"Preparation\"",
                             "  line 17: @10 \"Étaler la pâte.\"",
                             "  line 18: @10 \"Cuire 35 minutes.\"",
                             "  line 20: @40 \"Bon Appétit\"",
                             "end document",
                         }));
    const Document& document = documents.back();
    EXPECT_EQ(document.name, QStringLiteral("TARTE AUX POMMES"));
    EXPECT_FALSE(document.landscape);
    EXPECT_FALSE(document.monochrome);
    // Every run on the first page, titles, labels and values alike, is expected in bold Arial 12,
    // navy (0, 0, 128).
    for (const printer::PageItem& item : document.pages.front().items) {
        if (const auto* ligne = std::get_if<printer::PrintedLine>(&item)) {
            for (const printer::TextRun& run : ligne->runs) {
                EXPECT_EQ(run.font, (printer::FontSpec{QStringLiteral("Arial"), 12, true}));
                EXPECT_EQ(run.color, QColor(0, 0, 128));
            }
        }
    }
}

TEST_F(ImprimeFiche, the_title_starts_at_column_45_less_half_its_length) {
    struct Cas {
        int longueur;
        int colonne;
    };
    // The table fixes the title's column: 10 characters start at 40, 7 and 5 both at 42, and 89,
    // 90 and 100 are all held at column 1 instead of reaching zero or less.
    for (const Cas c : {Cas{10, 40}, Cas{7, 42}, Cas{5, 42}, Cas{89, 1}, Cas{90, 1}, Cas{100, 1}}) {
        SCOPED_TRACE(c.longueur);
        recherche({}, {});
        Donnees::ImpTitre = QString(c.longueur, u'T');
        // Index 2 is the title's line, after "document" and "page 1"; recherche() runs each round
        // on the same loaded window with empty lists, so only the title changes.
        EXPECT_EQ(imprime().at(2),
                  QStringLiteral("  line 3: @%1 \"%2\"").arg(c.colonne).arg(Donnees::ImpTitre));
    }
}

// The cases show NouvellePage is true when the step's distance from the page's first step is 60 or
// a multiple of it, for example 104 - 44 = 60. Steps 0 to 10 never give true, even when that
// distance is 60, as with 10 and -50.
TEST(NouvellePage, every_60_preparation_lines_from_the_top_of_the_page_never_the_first_eleven) {
    struct Cas {
        int indice;
        int premiereDeLaPage;
        bool nouvelle;
    };
    for (const Cas c :
         {// Pages that hold the lines: 60, 120 ... counted from the first preparation line.
          Cas{0, 0, false}, Cas{10, 0, false}, Cas{59, 0, false}, Cas{60, 0, true},
          Cas{61, 60, false}, Cas{120, 60, true}, Cas{180, 120, true},
          // A page the printer started itself at line 44 counts from there.
          Cas{60, 44, false}, Cas{103, 44, false}, Cas{104, 44, true},
          // The first eleven lines never start a page, whatever the page.
          Cas{10, -50, false}, Cas{11, -49, true}}) {
        SCOPED_TRACE(testing::Message() << c.indice << " " << c.premiereDeLaPage);
        EXPECT_EQ(Donnees::NouvellePage(c.indice, c.premiereDeLaPage), c.nouvelle);
    }
}

TEST_F(ImprimeFiche, long_preparations_fill_every_page_and_lose_nothing) {
    // A4 in Arial 12 holds 58 lines: the printer's own overflow comes before 60 preparation
    // lines, so line 61 of a 61-line preparation is on page 2 and no page is left half empty.
    for (const int nombre : {61, 121}) {
        SCOPED_TRACE(nombre);
        QStringList etapes;
        for (int i = 1; i <= nombre; ++i) {
            etapes << QStringLiteral("Étape %1.").arg(i);
        }
        // Without this reset, Load would hand back the same window, and the 121 steps would be
        // added after the previous round's 61.
        forms::Instances::reset();  // the lists of the previous round go with the window
        recherche({}, etapes);
        const QStringList lignes = imprime();
        const std::vector<QStringList> textes = pages();
        // The page the printer starts by itself keeps the column of the preparation.
        const qsizetype page2 = lignes.indexOf(QStringLiteral("page 2"));
        ASSERT_GT(page2, 0);
        EXPECT_TRUE(lignes.at(page2 + 1).startsWith(QStringLiteral("  line 1: @10 \"Étape ")))
            << lignes.at(page2 + 1).toStdString();
        // The first step follows its heading.
        EXPECT_EQ(textes[0].indexOf(QStringLiteral("Étape 1.")),
                  textes[0].indexOf(QStringLiteral("Preparation")) + 1);
        if (nombre == 61) {
            ASSERT_EQ(textes.size(), 2u);
            EXPECT_TRUE(textes[1].contains(QStringLiteral("Étape 61.")));
        } else {
            EXPECT_EQ(textes.size(), 3u);
        }
        // Every page but the last runs to the bottom of the paper.
        for (std::size_t p = 0; p + 1 < documents.back().pages.size(); ++p) {
            const auto& items = documents.back().pages[p].items;
            const auto* derniere = std::get_if<printer::PrintedLine>(&items.back());
            ASSERT_NE(derniere, nullptr);
            EXPECT_GE(derniere->number, 58);
        }
        // Nothing is lost: every step once, in order.
        QStringList toutes;
        for (const QStringList& page : textes) {
            toutes << page;
        }
        // filter keeps page order, so equality with the input list proves each step was printed
        // exactly once and in order.
        EXPECT_EQ(toutes.filter(QStringLiteral("Étape ")), etapes);
    }
}

TEST_F(ImprimeFiche, the_preparation_is_wrapped_and_trimmed_the_ingredients_are_not) {
    // 60 'a', a space and 60 'b' make 121 characters; the preparation breaks at the space into two
    // lines, while the ingredient stays on one.
    const QString longue = QString(60, u'a') + u' ' + QString(60, u'b');
    recherche({longue}, {longue});
    imprime();
    const QStringList lignes = pages().front();
    // Only one printed line holds the whole string, because neither wrapped half contains it.
    EXPECT_EQ(lignes.filter(longue).size(), 1);  // the ingredient, whole
    const qsizetype apres = lignes.indexOf(QStringLiteral("Preparation")) + 1;
    EXPECT_EQ(lignes.mid(apres, 2), (QStringList{QString(60, u'a'), QString(60, u'b')}));
}

TEST_F(ImprimeFiche, origine_1_takes_the_searchs_picture_and_lists_any_other_the_editors) {
    // Both windows loaded, each with a picture of its own size and lists of its own.
    KovRecherche& cherche = recherche({QStringLiteral("sel de la recherche")},
                                      {QStringLiteral("Saler, dit la recherche.")});
    // The editor window is loaded only after a database file with the program's schema is opened
    // in the temporary folder.
    const QString base = dossier.filePath(QStringLiteral("CUISINE.mdb"));
    test_support::FixtureConnection(base).exec(test_support::cuisineSchema());
    Donnees::Db = platform::data::DBEngine::OpenDatabase(base);
    KovGeneral& edite = forms::Load<KovGeneral>();
    // The editor's picture is 60 x 48 and the search's is 300 x 240, so the size of the printed
    // image shows which window it came from.
    edite.Image1.setImage(photo().scaled(60, 48), QStringLiteral("Images\\GIGOT.jpg"));
    edite.List1.AddItem(QStringLiteral("sel de l'éditeur"));
    edite.List2.AddItem(QStringLiteral("Saler, dit l'éditeur."));
    struct Cas {
        int origine;
        const forms::Picture* image;
        QString ingredient;
    };
    // Origine 1 takes the search window; 0, 2 and 3 all take the editor's picture and lists.
    for (const Cas& c : {Cas{1, &cherche.Image1, QStringLiteral("sel de la recherche")},
                         Cas{2, &edite.Image1, QStringLiteral("sel de l'éditeur")},
                         Cas{0, &edite.Image1, QStringLiteral("sel de l'éditeur")},
                         Cas{3, &edite.Image1, QStringLiteral("sel de l'éditeur")}}) {
        SCOPED_TRACE(c.origine);
        Donnees::Origine = c.origine;
        const QStringList lignes = imprime();
        EXPECT_TRUE(lignes.contains(QStringLiteral("  line 12: @10 \"%1\"").arg(c.ingredient)));
        // Exactly one "dit " step means the other window's preparation was left out.
        EXPECT_EQ(lignes.filter(QStringLiteral("dit ")).size(), 1);
        const std::vector<printer::PageItem>& items = documents.back().pages[0].items;
        const auto dessin = std::find_if(items.begin(), items.end(), [](const auto& item) {
            return std::holds_alternative<printer::PrintedPicture>(item);
        });
        ASSERT_NE(dessin, items.end());
        EXPECT_EQ(std::get<printer::PrintedPicture>(*dessin).image.size(), c.image->image().size());
    }
    // The database stays open across the rounds and is closed here, at the end of the test.
    Donnees::Db.Close();
}

// A photo is never distorted on paper: as large as the box of 3000 x 2400 twips allows with its
// shape kept, centred in it.
TEST_F(ImprimeFiche, a_picture_keeps_its_shape_centred_in_its_box) {
    KovRecherche& fenetre = recherche({QStringLiteral("sel")}, {QStringLiteral("Saler.")});
    // The box is 3000 x 2400 at (8000, 900). For 4000 x 3000 the scale is min(3000/4000,
    // 2400/3000) = 0.75, which gives 3000 x 2250, placed (2400 - 2250) / 2 = 75 lower, at y 975.
    const struct {
        QSize image;
        const char* dessin;
    } cas[] = {
        {{300, 240}, "  picture 8000 900 3000 2400"},    // the box's own shape
        {{4000, 3000}, "  picture 8000 975 3000 2250"},  // a camera's landscape photo
        {{3000, 4000}, "  picture 8600 900 1800 2400"},  // and its portrait one
        {{500, 500}, "  picture 8300 900 2400 2400"},
        {{1600, 200}, "  picture 8000 1912 3000 375"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dessin);
        QImage image(c.image, QImage::Format_RGB32);
        image.fill(Qt::red);
        fenetre.Image1.setImage(image, QStringLiteral("Images\\PHOTO.jpg"));
        Donnees::Origine = 1;
        EXPECT_EQ(imprime().filter(QStringLiteral("picture")),
                  QStringList{QString::fromUtf8(c.dessin)});
    }
}

TEST_F(ImprimeFiche, an_empty_picture_box_draws_nothing) {
    recherche({QStringLiteral("sel")}, {QStringLiteral("Saler.")}).Image1.Clear();
    const QStringList lignes = imprime();
    EXPECT_TRUE(lignes.filter(QStringLiteral("picture")).isEmpty());
    EXPECT_TRUE(lignes.contains(QStringLiteral("  line 12: @10 \"sel\"")));
}

TEST_F(ImprimeFiche, a_card_that_cannot_be_printed_says_why) {
    recherche({}, {});
    // The "absent" sub-folder is never created, so the PDF cannot be written and printing fails.
    printer::printer().setSink(
        std::make_unique<printer::PdfSink>(dossier.filePath(QStringLiteral("absent/Impression"))));
    // The PDF sink keeps nothing in documents, so imprime() returns an empty transcript here; the
    // check reads the session's message boxes instead.
    imprime();
    const QStringList messages = session.lines.filter(QStringLiteral("msgbox"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral(
        "msgbox \"Recette\" \"La fiche « TARTE AUX POMMES » n'a pas pu être imprimée.\\nErreur "
        "d'impression : impossible d'écrire le fichier PDF")))
        << messages[0].toStdString();
    // The next card prints whole, nothing of the failed one with it.
    printer::printer().setSink(std::make_unique<Garde>(documents));
    EXPECT_EQ(imprime().filter(QStringLiteral("TARTE AUX POMMES")).size(), 1);
}

// poppler's reading of a PDF file: its text, or its list of pictures.
QString poppler(const QString& programme, const QStringList& arguments) {
    // On a failure or timeout this records a non-fatal failure and returns an empty string, so the
    // callers' checks then fail rather than stop the test.
    QProcess outil;
    outil.start(programme, arguments);
    if (!outil.waitForFinished(30000) || outil.exitCode() != 0) {
        ADD_FAILURE() << programme.toStdString()
                      << " failed: " << outil.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(outil.readAllStandardOutput());
}

TEST_F(ImprimeFiche, a_real_pdf_holds_the_cards_text_and_its_picture) {
    recherche({QStringLiteral("6 pommes")}, {QStringLiteral("Cuire 35 minutes.")});
    const QString stem = dossier.filePath(QStringLiteral("Impression"));
    printer::printer().setSink(std::make_unique<printer::PdfSink>(stem));
    Donnees::ImprimeFiche();
    // The PDF sink names the file after its stem with the number 1 for the first card printed.
    const QString pdf = stem + QStringLiteral("-1.pdf");
    ASSERT_TRUE(QFile::exists(pdf));

    const QString texte = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* attendu : {"TARTE AUX POMMES", "Temps de Préparation", "Temps de Cuisson",
                                "Niveau de Difficulté", "Boisson Conseiller", "Cidre brut",
                                "Ingrediant", "6 pommes", "Preparation", "Bon Appétit"}) {
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n"
                                                                << texte.toStdString();
    }
    // A PDF reader shows the recipe's title as the document's.
    EXPECT_TRUE(poppler(QStringLiteral("pdfinfo"), {pdf})
                    .split(u'\n')
                    .contains(QStringLiteral("Title:           TARTE AUX POMMES")));
    // One picture, drawn on the first page.
    const QStringList images =
        poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    // pdfimages -list prints two header lines; index 2 is the first image, page 1, number 0,
    // embedded at its own 300 x 240 pixels, not at the box's size.
    ASSERT_GE(images.size(), 3) << images.join(u'\n').toStdString();
    EXPECT_TRUE(images[2].simplified().startsWith(QStringLiteral("1 0 image 300 240")))
        << images[2].toStdString();

    // The first page as a picture, for a developer to look at (the README shows one).
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
             QStringLiteral("-singlefile"), pdf, QStringLiteral(RENDU_DIR "/fiche")});
}

}  // namespace
