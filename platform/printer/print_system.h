// The machine's print system (CUPS): which queue prints by default, and a finished document sent
// to a queue as one job.
#pragma once

#include <QString>
#include <optional>

#include "platform/printer/document.h"

namespace platform::printer {

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // The queue the user's settings or the print server make the default, asked afresh at each
    // call; none when there is none or no print server answers.
    virtual std::optional<QString> defaultQueue() = 0;
    // Sends `document` to `queue` as one PDF job named after the document; the printer error,
    // with the server's reason, when the queue does not take the whole job.
    virtual void print(const QString& queue, const Document& document) = 0;
};

// The print server that the user's CUPS settings name (CUPS_SERVER, client.conf), reached
// through libcups: Qt Print Support drops the server's refusal of a job on the floor, and a card
// the printer never took must not be reported as printed.
class CupsPrintSystem : public PrintSystem {
public:
    std::optional<QString> defaultQueue() override;
    void print(const QString& queue, const Document& document) override;
};

}  // namespace platform::printer
