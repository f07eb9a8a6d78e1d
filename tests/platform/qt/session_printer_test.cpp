// Where a real session prints: the default queue looked up for each document, and the PDF file
// of the program folder when there is none or it does not take the document. The print system
// is a fake here; tests/printing/impression_cups_test.cpp prints on a real CUPS server.
#include "platform/qt/session_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "headless_session.h"
#include "platform/core/error.h"
#include "platform/files/names.h"

namespace platform::qt {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A print system whose default queue and answer the test sets between two documents.
class FakePrintSystem : public printer::PrintSystem {
public:
    std::optional<QString> queue;
    bool refuses = false;
    std::vector<std::pair<QString, QString>> jobs;  // queue and document name of each job taken

    std::optional<QString> defaultQueue() override { return queue; }
    void print(const QString& target, const printer::Document& document) override {
        if (refuses) {
            raise(err::PrinterError,
                  QStringLiteral("l'imprimante « %1 » n'a pas pris le document (arrêtée)")
                      .arg(target));
        }
        jobs.emplace_back(target, document.name);
    }
};

class SessionPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        files::setProgramFolder(dir.path());
    }

    // Prints one document named `name`; the message boxes it showed.
    QStringList print(printer::PrinterSink& sink, const QString& name) {
        printer::Document document;
        document.name = name;
        document.pages.emplace_back();
        session.lines.clear();
        sink.print(document);
        return session.lines.filter(QStringLiteral("msgbox"));
    }

    QString pdf(int number) const {
        return dir.filePath(QStringLiteral("Impression-%1.pdf").arg(number));
    }

    QTemporaryDir dir;
    test_support::HeadlessSession session;
};

TEST_F(SessionPrinter, each_document_goes_to_the_default_queue_of_the_moment_or_to_a_pdf) {
    auto owned = std::make_unique<FakePrintSystem>();
    FakePrintSystem& system = *owned;
    SessionSink sink(std::move(owned), dir.filePath(QStringLiteral("Impression")));

    QStringList shown = print(sink, QStringLiteral("TARTE"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral(
        "Aucune imprimante n'est configurée : le document a été enregistré dans le fichier « "
        "Impression-1.pdf ».")))
        << shown[0].toStdString();
    EXPECT_TRUE(readAll(pdf(1)).startsWith("%PDF"));

    // A queue made default while the book is open takes the next document, under its name.
    system.queue = QStringLiteral("Bureau");
    EXPECT_TRUE(print(sink, QStringLiteral("FLAN")).isEmpty());
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_EQ(system.jobs[0], std::make_pair(QStringLiteral("Bureau"), QStringLiteral("FLAN")));
    EXPECT_FALSE(QFile::exists(pdf(2)));

    // A queue that does not take the document: the PDF, and the reason.
    system.refuses = true;
    shown = print(sink, QStringLiteral("GRATIN"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("n'a pas pu être imprimé")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("« Bureau » n'a pas pris le document (arrêtée)")));
    EXPECT_TRUE(
        shown[0].contains(QStringLiteral("enregistré dans le fichier « Impression-2.pdf »")));
    EXPECT_TRUE(readAll(pdf(2)).startsWith("%PDF"));

    // The queue gone: the PDF again.
    system.queue.reset();
    shown = print(sink, QStringLiteral("SOUPE"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Aucune imprimante")));
    EXPECT_TRUE(readAll(pdf(3)).startsWith("%PDF"));
    EXPECT_EQ(system.jobs.size(), 1u);
}

TEST_F(SessionPrinter,
       without_a_printer_a_card_goes_to_a_new_pdf_of_the_program_folder_named_to_the_user) {
    // The session's own lookup, on a print server that is not there: the machine's printers,
    // if any, are out of its sight.
    const QByteArray nowhere = dir.filePath(QStringLiteral("aucun-serveur.sock")).toUtf8();
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    cupsSetServer(nowhere.constData());
    const QString earlier = pdf(1);
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("la fiche d'hier");
    }
    const std::unique_ptr<printer::PrinterSink> sink = chooseSessionSink();

    const QStringList shown = print(*sink, QStringLiteral("TARTE"));
    cupsSetServer(nullptr);

    EXPECT_EQ(readAll(earlier), QByteArray("la fiche d'hier"));
    EXPECT_TRUE(readAll(pdf(2)).startsWith("%PDF"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Aucune imprimante")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("« Impression-2.pdf »")))
        << shown[0].toStdString();
}

}  // namespace
}  // namespace platform::qt
