// A printer sink that keeps every finished document, for tests that look at more than the
// transcript shows (the document's name, where a run is drawn).
#pragma once

#include <vector>

#include "platform/printer/sink.h"

namespace test_support {

class KeptDocuments : public platform::printer::PrinterSink {
public:
    explicit KeptDocuments(std::vector<platform::printer::Document>& documents)
        : documents_(documents) {}
    void print(const platform::printer::Document& document) override {
        documents_.push_back(document);
    }

private:
    std::vector<platform::printer::Document>& documents_;
};

}  // namespace test_support
