// Where a real session prints: the default printer of the moment, looked up for each document so
// that a printer set up or removed while the book is open is followed; without one, or when it
// does not take the document, a PDF file in the program folder, the user being told where it went
// and why.
#pragma once

#include <memory>

#include "platform/printer/pdf_sink.h"
#include "platform/printer/print_system.h"
#include "platform/printer/sink.h"

namespace platform::qt {

class SessionSink : public printer::PrinterSink {
public:
    // Printouts of earlier sessions under `pathStem` are kept: the numbers pass over them.
    SessionSink(std::unique_ptr<printer::PrintSystem> system, QString pathStem)
        : system_(std::move(system)), pdf_(std::move(pathStem), printer::PdfSink::Earlier::Keep) {}
    void print(const printer::Document& document) override;

private:
    // Writes the PDF file, then tells the user `why` and where the document is.
    void printToPdf(const printer::Document& document, const QString& why);

    std::unique_ptr<printer::PrintSystem> system_;
    printer::PdfSink pdf_;
};

// The sink of a real session: the machine's print system, PDF files named Impression-N.pdf in
// the program folder.
std::unique_ptr<printer::PrinterSink> chooseSessionSink();

}  // namespace platform::qt
