// The printed card on a real print system, as a session sees it: a CUPS server of the test's
// own with no printer at first, then a PDF queue (cups-pdf) made default while the session runs,
// then refusing jobs, then removed. What the queue made is read back with poppler.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

#include "headless_session.h"
#include "platform/files/names.h"
#include "platform/forms/instances.h"
#include "platform/printer/printer.h"
#include "platform/qt/session_printer.h"
#include "printing/imprime_fiche.h"
#include "qt_print.h"
#include "search/kov_recherche.h"
#include "shell/donnees.h"

namespace {

namespace forms = platform::forms;

const QString File = QStringLiteral("Recette-PDF");

// A CUPS server of the test's own, listening on a socket in a temporary folder.
class ServeurCups {
public:
    ~ServeurCups() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            cupsd_.waitForFinished(10000);
        }
    }

    // Starts the server; empty when it answers, otherwise why it cannot run here.
    QString demarre() {
        const QString cupsd = QStandardPaths::findExecutable(
            QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty()) {
            return QStringLiteral("cupsd is not installed (package cups)");
        }
        if (!QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")) ||
            !QFile::exists(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"))) {
            return QStringLiteral("cups-pdf is not installed (package printer-driver-cups-pdf)");
        }
        // cups-pdf, the PDF queue's backend, refuses to run but as root, and cupsd runs it as
        // root only when cupsd itself is.
        if (geteuid() != 0) {
            return QStringLiteral(
                "the PDF queue's backend cups-pdf runs only under a cupsd "
                "started as root");
        }
        if (!dossier_.isValid()) {
            return QStringLiteral("no temporary folder");
        }
        // The filters run as the lp user, who must reach the spool beneath.
        QFile::setPermissions(dossier_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadGroup |
                                                   QFile::ExeGroup | QFile::ReadOther |
                                                   QFile::ExeOther);
        for (const char* sous : {"config", "spool", "cache", "state", "log"}) {
            QDir(dossier_.path()).mkpath(QString::fromLatin1(sous));
        }
        ecrit(QStringLiteral("config/cupsd.conf"),
              QStringLiteral("Listen %1\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             "DefaultAuthType None\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                             "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
                             "</Policy>\n")
                  .arg(socket()));
        ecrit(QStringLiteral("config/cups-files.conf"),
              QStringLiteral("ServerRoot %1/config\n"
                             "RequestRoot %1/spool\n"
                             "CacheDir %1/cache\n"
                             "StateDir %1/state\n"
                             "ServerBin /usr/lib/cups\n"
                             "DataDir /usr/share/cups\n"
                             "ErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\n"
                             "SystemGroup root\n")
                  .arg(dossier_.path()));
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(cupsd,
                     {QStringLiteral("-f"), QStringLiteral("-c"),
                      dossier_.filePath(QStringLiteral("config/cupsd.conf")), QStringLiteral("-s"),
                      dossier_.filePath(QStringLiteral("config/cups-files.conf"))});
        if (!cupsd_.waitForStarted(10000)) {
            return QStringLiteral("cupsd does not start: ") + cupsd_.errorString();
        }
        for (int essai = 0; essai < 200; ++essai) {
            if (cupsd_.state() == QProcess::NotRunning) {
                return QStringLiteral("cupsd stopped at once: ") +
                       QString::fromLocal8Bit(cupsd_.readAll()) + journal();
            }
            if (QFile::exists(socket()) &&
                commande(QStringLiteral("lpstat"), {QStringLiteral("-r")})) {
                return {};
            }
            QThread::msleep(100);
        }
        return QStringLiteral("cupsd does not answer on its socket: ") + journal();
    }

    QString socket() const { return dossier_.filePath(QStringLiteral("cups.sock")); }

    // Runs a CUPS command on this server; false, with its output in a failure, when it fails.
    bool commande(const QString& programme, const QStringList& arguments) {
        QProcess outil;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("CUPS_SERVER"), socket());
        outil.setProcessEnvironment(environnement);
        outil.setProcessChannelMode(QProcess::MergedChannels);
        // lpadmin lives in /usr/sbin, which a user's PATH may leave out.
        outil.start(QStandardPaths::findExecutable(
                        programme, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}),
                    arguments);
        if (!outil.waitForFinished(30000) || outil.exitStatus() != QProcess::NormalExit ||
            outil.exitCode() != 0) {
            sortie_ = QString::fromLocal8Bit(outil.readAll());
            return false;
        }
        return true;
    }
    const QString& sortie() const { return sortie_; }

    QString journal() const {
        QFile log(dossier_.filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

private:
    void ecrit(const QString& nom, const QString& texte) {
        QFile fichier(dossier_.filePath(nom));
        if (fichier.open(QIODevice::WriteOnly)) {
            fichier.write(texte.toUtf8());
        }
    }

    QTemporaryDir dossier_;
    QProcess cupsd_;
    QString sortie_;
};

// Where cups-pdf puts the documents of a user unknown to the system, as the test's jobs are.
QString dossierAnonyme() {
    QFile configuration(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (configuration.open(QIODevice::ReadOnly)) {
        for (const QString& ligne : QString::fromLocal8Bit(configuration.readAll()).split(u'\n')) {
            if (ligne.startsWith(QStringLiteral("AnonDirName "))) {
                return ligne.mid(12).trimmed();
            }
        }
    }
    return QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
}

// One word of a PDF page as pdftotext -bbox gives it, in points from the page's top-left.
struct Mot {
    QString texte;
    double x = 0, y = 0;
};

// The words of each page of a PDF file.
std::vector<std::vector<Mot>> motsParPage(const QString& pdf) {
    QProcess outil;
    outil.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!outil.waitForFinished(30000) || outil.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << outil.readAllStandardError().toStdString();
        return {};
    }
    const QRegularExpression mot(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re"));
    std::vector<std::vector<Mot>> pages;
    for (const QString& ligne : QString::fromUtf8(outil.readAllStandardOutput()).split(u'\n')) {
        if (ligne.contains(QStringLiteral("<page "))) {
            pages.emplace_back();
        }
        const QRegularExpressionMatch m = mot.match(ligne);
        if (m.hasMatch() && !pages.empty()) {
            pages.back().push_back(
                {m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
    }
    return pages;
}

// The first word `texte` of a page; a failure when there is none.
Mot premier(const std::vector<Mot>& page, const QString& texte) {
    const auto trouve =
        std::find_if(page.begin(), page.end(), [&](const Mot& m) { return m.texte == texte; });
    if (trouve == page.end()) {
        ADD_FAILURE() << "no word " << texte.toStdString() << " on the page";
        return {};
    }
    return *trouve;
}

class ImpressionCups : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        const QString pourquoi = serveur.demarre();
        if (!pourquoi.isEmpty()) {
            GTEST_SKIP() << "no print server of the test's own: " << pourquoi.toStdString();
        }
        Donnees::reset();
        platform::files::setProgramFolder(dossier.path());
        // The session's print system is this server; the user's own default is out of sight,
        // and the jobs' owner is unknown to the system, so cups-pdf puts them in its folder for
        // anonymous documents rather than in a home folder.
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        serveurCups = serveur.socket().toUtf8();
        cupsSetServer(serveurCups.constData());
        cupsSetUser("recette-essai");
        platform::printer::printer().setSink(platform::qt::chooseSessionSink());

        Donnees::ImpTitre = QStringLiteral("TARTE AUX POMMES");
        Donnees::ImpPrepa = QStringLiteral("30 MN");
        Donnees::ImpCuisson = QStringLiteral("35 MN");
        Donnees::ImpDifficulte = QStringLiteral("aa");
        Donnees::ImpVin = QStringLiteral("Cidre brut");
        Donnees::Origine = 1;
        KovRecherche& recherche = forms::Load<KovRecherche>();
        recherche.List1.AddItem(QStringLiteral("6 pommes"));
        recherche.List1.AddItem(QStringLiteral("1 pâte brisée"));
        // More steps than the first page holds: the printer starts the second page itself.
        for (int i = 1; i <= 70; ++i) {
            recherche.List2.AddItem(QStringLiteral("Étape %1 : remuer doucement.").arg(i));
        }
    }
    void TearDown() override {
        forms::Instances::reset();
        platform::printer::printer().setSink(nullptr);
        cupsSetServer(nullptr);
        cupsSetUser(nullptr);
        for (const QString& fichier : sorties) {
            QFile::remove(fichier);
        }
    }

    // Prints the card as the search's "Imprimer" does; the message boxes it showed.
    QStringList imprime() {
        session.lines.clear();
        Donnees::ImprimeFiche();
        return session.lines.filter(QStringLiteral("msgbox"));
    }

    // The jobs the queue holds, done or not.
    std::vector<std::pair<int, std::pair<QString, ipp_jstate_t>>> travaux() {
        cups_job_t* liste = nullptr;
        const int nombre = cupsGetJobs2(CUPS_HTTP_DEFAULT, &liste, File.toUtf8().constData(), 0,
                                        CUPS_WHICHJOBS_ALL);
        std::vector<std::pair<int, std::pair<QString, ipp_jstate_t>>> resultat;
        for (int i = 0; i < nombre; ++i) {
            resultat.push_back({liste[i].id, {QString::fromUtf8(liste[i].title), liste[i].state}});
        }
        cupsFreeJobs(nombre, liste);
        return resultat;
    }

    // The PDF that cups-pdf made of job `id`, once the job is done; empty when it never is.
    QString sortieDuTravail(int id) {
        for (int essai = 0; essai < 600; ++essai) {
            const auto jobs = travaux();
            const auto job = std::find_if(jobs.begin(), jobs.end(),
                                          [&](const auto& j) { return j.first == id; });
            if (job != jobs.end() && job->second.second >= IPP_JSTATE_STOPPED) {
                EXPECT_EQ(job->second.second, IPP_JSTATE_COMPLETED)
                    << serveur.journal().toStdString();
                break;
            }
            QThread::msleep(100);
        }
        const QDir anonyme(dossierAnonyme());
        for (const QString& nom : anonyme.entryList({QStringLiteral("*job_%1*.pdf").arg(id)})) {
            const QString chemin = anonyme.filePath(nom);
            if (QFileInfo(chemin).lastModified() >= debut) {
                sorties << chemin;
                return chemin;
            }
        }
        return {};
    }

    QTemporaryDir dossier;
    ServeurCups serveur;
    QByteArray serveurCups;
    test_support::HeadlessSession session;
    QDateTime debut = QDateTime::currentDateTime().addSecs(-1);
    QStringList sorties;  // what cups-pdf wrote, removed at the end
};

TEST_F(ImpressionCups,
       the_default_printer_is_the_one_of_the_moment_and_a_refusal_falls_back_to_the_pdf) {
    // No printer yet: the PDF file of the program folder, named to the user.
    QStringList messages = imprime();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Aucune imprimante")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("« Impression-1.pdf »")));

    // A PDF queue set up and made default while the session runs takes the next card.
    ASSERT_TRUE(serveur.commande(
        QStringLiteral("lpadmin"),
        {QStringLiteral("-p"), File, QStringLiteral("-E"), QStringLiteral("-v"),
         QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
         QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-o"),
         // Ghostscript's way through PostScript loses what the glyphs mean, and pdftotext
         // would read no word back; cups-pdf's own notes advise Cairo's.
         QStringLiteral("pdftops-renderer-default=pdftocairo")}))
        << serveur.sortie().toStdString();
    ASSERT_TRUE(serveur.commande(QStringLiteral("lpadmin"), {QStringLiteral("-d"), File}))
        << serveur.sortie().toStdString();
    messages = imprime();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("Impression-2.pdf"))));
    const auto jobs = travaux();
    ASSERT_EQ(jobs.size(), 1u);
    // The queue shows the recipe it holds.
    EXPECT_EQ(jobs[0].second.first, QStringLiteral("TARTE AUX POMMES"));
    const QString carte = sortieDuTravail(jobs[0].first);
    ASSERT_FALSE(carte.isEmpty()) << "no PDF of job " << jobs[0].first << " in "
                                  << dossierAnonyme().toStdString();

    // On paper: the first line of the page the printer started itself stands in the column of
    // the preparation, and "Bon Appétit" in the column of the values.
    const std::vector<std::vector<Mot>> pages = motsParPage(carte);
    ASSERT_EQ(pages.size(), 2u);
    const double colonne10 = premier(pages[0], QStringLiteral("Temps")).x;
    const double colonne40 = premier(pages[0], QStringLiteral("Cidre")).x;
    EXPECT_NEAR(premier(pages[0], QStringLiteral("Étape")).x, colonne10, 0.5);
    const Mot haut = *std::min_element(pages[1].begin(), pages[1].end(),
                                       [](const Mot& a, const Mot& b) { return a.y < b.y; });
    EXPECT_EQ(haut.texte, QStringLiteral("Étape"));
    EXPECT_NEAR(haut.x, colonne10, 0.5);
    EXPECT_NEAR(premier(pages[1], QStringLiteral("Bon")).x, colonne40, 0.5);

    // A queue that takes no more jobs: the card is not lost, and the user is told why.
    ASSERT_TRUE(serveur.commande(QStringLiteral("cupsreject"), {File}))
        << serveur.sortie().toStdString();
    messages = imprime();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("n'a pas pu être imprimé")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("« %1 »").arg(File)))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("« Impression-2.pdf »")));
    EXPECT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("Impression-2.pdf"))));

    // The queue removed: no printer any more.
    ASSERT_TRUE(serveur.commande(QStringLiteral("lpadmin"), {QStringLiteral("-x"), File}))
        << serveur.sortie().toStdString();
    messages = imprime();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Aucune imprimante")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("« Impression-3.pdf »")));
}

}  // namespace
