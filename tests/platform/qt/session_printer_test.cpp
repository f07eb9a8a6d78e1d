#include "platform/qt/session_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "headless_session.h"
#include "platform/files/names.h"

namespace platform::qt {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SessionPrinter,
     without_a_printer_a_card_goes_to_a_new_pdf_of_the_program_folder_named_to_the_user) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "this machine has a default printer: the session prints there";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    files::setProgramFolder(dir.path());
    const QString earlier = dir.filePath(QStringLiteral("Impression-1.pdf"));
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("la fiche d'hier");
    }
    test_support::HeadlessSession session;
    const std::unique_ptr<printer::PrinterSink> sink = chooseSessionSink();
    printer::Document document;
    document.pages.emplace_back();

    session.act([&] { sink->print(document); });

    EXPECT_EQ(readAll(earlier), QByteArray("la fiche d'hier"));
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("Impression-2.pdf"))).startsWith("%PDF"));
    ASSERT_FALSE(session.lines.isEmpty());
    EXPECT_TRUE(session.lines[0].startsWith(QStringLiteral("msgbox")));
    EXPECT_TRUE(session.lines[0].contains(QStringLiteral("« Impression-2.pdf »")))
        << session.lines[0].toStdString();
}

}  // namespace
}  // namespace platform::qt
