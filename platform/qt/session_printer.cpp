#include "platform/qt/session_printer.h"

#include "platform/core/error.h"
#include "platform/desktop/desktop.h"
#include "platform/files/names.h"

namespace platform::qt {

void SessionSink::print(const printer::Document& document) {
    const std::optional<QString> queue = system_->defaultQueue();
    if (!queue) {
        printToPdf(document, QStringLiteral("Aucune imprimante n'est configurée"));
        return;
    }
    try {
        system_->print(*queue, document);
    } catch (const Error& e) {
        printToPdf(document,
                   QStringLiteral("Le document n'a pas pu être imprimé.\n%1\nIl n'est pas perdu")
                       .arg(e.description()));
    }
}

void SessionSink::printToPdf(const printer::Document& document, const QString& why) {
    const QString path = pdf_.nextFile();
    pdf_.print(document);  // a failure raises before the user is told anything
    desktop::MsgBox(QStringLiteral("%1 : le document a été enregistré dans le fichier « %2 ».")
                        .arg(why, files::displayName(path)));
}

std::unique_ptr<printer::PrinterSink> chooseSessionSink() {
    return std::make_unique<SessionSink>(std::make_unique<printer::CupsPrintSystem>(),
                                         files::programFolder() + QStringLiteral("/Impression"));
}

}  // namespace platform::qt
