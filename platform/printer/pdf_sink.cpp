/*
 * Writes each printed Document to its own numbered PDF file, named after the stem with a number
 * and .pdf. writePdf draws through renderDocument onto a QPdfWriter at 1440 dots per inch, so one
 * unit is one twip, on an A4 page with no margins. print chooses the next number, writes through a
 * QSaveFile, and records the number only once the file has been committed. nextFile tells which
 * file the next print would write.
 */
#include "platform/printer/pdf_sink.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/core/error.h"
#include "platform/printer/render.h"

namespace platform::printer {

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
    raise(err::PrinterError,
          QStringLiteral("impossible d'écrire le fichier PDF « %1 » (%2)").arg(path, reason));
}

}  // namespace

// Returns false when painting cannot begin or rendering fails; end is still called after a failed
// rendering.
bool writePdf(QIODevice& out, const Document& document) {
    QPdfWriter writer(&out);
    writer.setResolution(1440);  // one unit is a twip
    writer.setCreator(QStringLiteral("Recette"));
    writer.setTitle(document.name);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    const bool rendered = renderDocument(painter, writer, document);
    return painter.end() && rendered;
}

QString PdfSink::fileNumbered(int number) const {
    // For example, the stem out/card and number 3 give out/card-3.pdf.
    return stem_ + QStringLiteral("-%1.pdf").arg(number);
}

int PdfSink::nextNumber() const {
    // Numbering starts after the last file written. With Earlier::Keep, numbers whose files exist
    // are skipped, so with nothing written and -1 and -2 present, the next file is -3; otherwise
    // existing files are overwritten.
    int number = written_ + 1;
    while (earlier_ == Earlier::Keep && QFileInfo::exists(fileNumbered(number))) {
        ++number;
    }
    return number;
}

QString PdfSink::nextFile() const {
    return fileNumbered(nextNumber());
}

void PdfSink::print(const Document& document) {
    const int number = nextNumber();
    const QString path = fileNumbered(number);
    // Written beside and renamed at the end, so that a failure never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(path, file.errorString());
    }
    if (!writePdf(file, document)) {
        // Cancelling leaves any existing file at that path as it was.
        file.cancelWriting();
        fail(path, QStringLiteral("échec du rendu"));
    }
    if (!file.commit()) {
        fail(path, file.errorString());
    }
    // The number advances only after a successful commit, so a failed print reuses its number.
    written_ = number;
}

}  // namespace platform::printer
