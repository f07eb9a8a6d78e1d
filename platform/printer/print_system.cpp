/*
 * Sends a finished document to a CUPS queue and asks libcups for the default queue. print renders
 * the document into an in-memory PDF, creates a job with A4 media and the document's colour mode,
 * then streams the PDF as that job's only document. Each failure raises the printer error with the
 * server's last error string, and any failure after the job exists cancels it first.
 */
#include "platform/printer/print_system.h"

#include <cups/cups.h>

#include <QBuffer>
#include <memory>

#include "platform/core/error.h"
#include "platform/printer/pdf_sink.h"

namespace platform::printer {

namespace {

// The printer error for a job the server did not take, with the server's reason.
[[noreturn]] void refused(const QString& queue, const QString& reason) {
    raise(err::PrinterError,
          QStringLiteral("l'imprimante « %1 » n'a pas pris le document (%2)").arg(queue, reason));
}

QString lastReason() {
    return QString::fromUtf8(cupsLastErrorString());
}

struct DestinationDeleter {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};

}  // namespace

std::optional<QString> CupsPrintSystem::defaultQueue() {
    // With no name, libcups looks up the default destination; the deleter frees it on both
    // returns.
    const std::unique_ptr<cups_dest_t, DestinationDeleter> destination(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!destination) {
        return std::nullopt;
    }
    return QString::fromUtf8(destination->name);
}

void CupsPrintSystem::print(const QString& queue, const Document& document) {
    QByteArray pdf;
    QBuffer out(&pdf);
    out.open(QIODevice::WriteOnly);
    if (!writePdf(out, document)) {
        raise(err::PrinterError, QStringLiteral("échec du rendu du document"));
    }
    const QByteArray name = queue.toUtf8();
    const QByteArray title = document.name.toUtf8();
    cups_option_t* options = nullptr;
    int count = cupsAddOption("media", "A4", 0, &options);
    count = cupsAddOption("print-color-mode", document.monochrome ? "monochrome" : "color", count,
                          &options);
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), count, options);
    // The option array is freed whether or not a job was created.
    cupsFreeOptions(count, options);
    // A zero job id means no job exists, so there is nothing to cancel.
    if (job == 0) {
        refused(queue, lastReason());
    }
    // A job whose document did not reach the server whole is cancelled: half a card must not
    // print.
    const auto cancel = [&](const QString& reason) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        refused(queue, reason);
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        cancel(lastReason());
    }
    const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                              size_t(pdf.size())) == HTTP_STATUS_CONTINUE;
    // Kept now, because finishing the document sets a new last error string.
    const QString writeReason = lastReason();
    // Finishing runs even after a failed write, so the request is closed before any cancel;
    // statuses above the last OK one are errors.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING) {
        cancel(lastReason());
    }
    if (!written) {
        cancel(writeReason);
    }
}

}  // namespace platform::printer
