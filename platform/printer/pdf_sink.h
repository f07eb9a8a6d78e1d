// A sink that writes each document to its own PDF file: STEM-1.pdf, STEM-2.pdf ...
#pragma once

#include <QIODevice>
#include <QString>

#include "platform/printer/sink.h"

namespace platform::printer {

// Writes `document` as a PDF, titled with its name, into `out`; false when the PDF engine fails on
// the way.
bool writePdf(QIODevice& out, const Document& document);

class PdfSink : public PrinterSink {
public:
    // What becomes of a file left under the next number by an earlier run.
    enum class Earlier {
        Replace,  // a scripted run numbers its documents from 1 every time
        Keep,     // a user's earlier printouts are never lost: the number passes over them
    };

    // `pathStem`: an absolute or working-folder-relative POSIX path without the "-N.pdf" end.
    explicit PdfSink(QString pathStem, Earlier earlier = Earlier::Replace)
        : stem_(std::move(pathStem)), earlier_(earlier) {}

    // Writes the next numbered file whole or not at all; the printer error when it cannot, and
    // the number is then not used up.
    void print(const Document& document) override;

    // The file the next document goes to.
    QString nextFile() const;

private:
    QString fileNumbered(int number) const;
    int nextNumber() const;

    QString stem_;
    Earlier earlier_;
    int written_ = 0;  // the number of the last file written, 0 before the first
};

}  // namespace platform::printer
