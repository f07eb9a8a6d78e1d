#include "platform/files/text_file.h"

#include <iconv.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "fixture.h"
#include "platform/files/cp1252.h"

using namespace platform;
using namespace platform::files;
using files_test::errorOf;

namespace {

TEST(Cp1252, characters_take_their_code_page_bytes) {
    const struct {
        const char16_t* text;
        const char* bytes;
    } cases[] = {
        {u"é", "\xE9"}, {u"œ", "\x9C"},       {u"Œ", "\x8C"}, {u"€", "\x80"},
        {u"’", "\x92"}, {u"…", "\x85"},       {u"ÿ", "\xFF"}, {u"A b", "A b"},
        {u"日", "?"},   {u"\U0001F600", "?"}, {u"ĉa", "?a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toCp1252(QString::fromUtf16(c.text)), QByteArray(c.bytes))
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Cp1252, a_text_fits_when_each_character_has_its_byte) {
    const struct {
        const char16_t* text;
        bool fits;
    } cases[] = {
        {u"D:\\Sauvegarde Hélène", true},
        {u"Œuvre € ?", true},
        {u"Štěpán", false},
        {u"日本", false},
        {u"\U0001F600", false},
        {u"", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitsCp1252(QString::fromUtf16(c.text)), c.fits)
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Cp1252, every_byte_reads_back_to_itself) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    const QString text = fromCp1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9C], QChar(0x0153));
}

// One character converted by the C library's iconv, independent of our table; nothing when
// iconv has no conversion for it.
std::optional<QByteArray> iconvOne(const char* to, const char* from, QByteArray in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return std::nullopt;
    }
    char out[8];
    char* inPtr = in.data();
    char* outPtr = out;
    size_t inLeft = in.size();
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    return QByteArray(out, outPtr - out);
}

TEST(Cp1252, the_bytes_0x80_to_0x9f_are_the_characters_iconv_gives_both_ways) {
    // The five bytes the code page leaves undefined, which iconv refuses.
    const QByteArray undefined("\x81\x8D\x8F\x90\x9D");
    for (int b = 0x80; b <= 0x9F; ++b) {
        SCOPED_TRACE(b);
        const QByteArray byte(1, static_cast<char>(b));
        const QString read = fromCp1252(byte);
        ASSERT_EQ(read.size(), 1);
        const std::optional<QByteArray> utf16 = iconvOne("UTF-16LE", "CP1252", byte);
        if (undefined.contains(byte[0])) {
            EXPECT_FALSE(utf16.has_value());
            EXPECT_EQ(read[0].unicode(), b);
            continue;
        }
        ASSERT_TRUE(utf16.has_value() && utf16->size() == 2);
        const auto expected = static_cast<char16_t>(static_cast<unsigned char>((*utf16)[0]) |
                                                    static_cast<unsigned char>((*utf16)[1]) << 8);
        EXPECT_EQ(read[0].unicode(), expected);
        EXPECT_EQ(toCp1252(QString(QChar(expected))), byte);
    }
}

class TextFiles : public files_test::FolderTest {};

TEST_F(TextFiles, written_in_cp1252_with_cr_lf_and_read_back) {
    {
        TextFile file(QStringLiteral("Crème.txt"), OpenMode::Output);
        file.print({QStringLiteral("é œ €")});
        file.print({QStringLiteral("日本")});
        file.print({});
        file.close();
    }
    EXPECT_EQ(bytesOf(QStringLiteral("Crème.txt")), QByteArray("\xE9 \x9C \x80\r\n??\r\n\r\n"));
    TextFile file(QStringLiteral("CRÈME.TXT"), OpenMode::Input);
    EXPECT_EQ(file.readLine(), QStringLiteral("é œ €"));
    EXPECT_EQ(file.readLine(), QStringLiteral("??"));
    EXPECT_EQ(file.readLine(), QString());
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(errorOf([&] { file.readLine(); }).number(), err::InputPastEnd);
}

TEST_F(TextFiles, tab_moves_to_its_column_or_to_the_next_line) {
    const QString nine(9, u' ');
    const struct {
        std::initializer_list<PrintItem> items;
        QString expected;
    } cases[] = {
        {{Tab{10}, QStringLiteral("x")}, nine + QStringLiteral("x\r\n")},
        {{QStringLiteral("123456789"), Tab{10}, QStringLiteral("x")},
         QStringLiteral("123456789x\r\n")},
        {{QStringLiteral("1234567890A"), Tab{10}, QStringLiteral("x")},
         QStringLiteral("1234567890A\r\n") + nine + QStringLiteral("x\r\n")},
        {{QStringLiteral("ab"), Tab{1}, QStringLiteral("c")}, QStringLiteral("ab\r\nc\r\n")},
        {{Tab{0}, QStringLiteral("x")}, QStringLiteral("x\r\n")},
        {{Tab{-5}, QStringLiteral("x")}, QStringLiteral("x\r\n")},
        {{Tab{10}, QStringLiteral("Temps de Préparation"), Tab{40}, QStringLiteral("20 MN")},
         nine + QStringLiteral("Temps de Préparation") + QString(10, u' ') +
             QStringLiteral("20 MN\r\n")},
        {{Tab{10}, QStringLiteral("Temps de Cuisson"), Tab{40}, QString()},
         nine + QStringLiteral("Temps de Cuisson") + QString(14, u' ') + QStringLiteral("\r\n")},
        {{QStringLiteral("ab\r\ncd"), Tab{5}, QStringLiteral("x")},
         QStringLiteral("ab\r\ncd  x\r\n")},
    };
    for (const auto& c : cases) {
        {
            TextFile file(QStringLiteral("tab.txt"), OpenMode::Output);
            file.print(c.items);
        }
        EXPECT_EQ(bytesOf(QStringLiteral("tab.txt")), toCp1252(c.expected))
            << c.expected.toStdString();
    }
}

TEST_F(TextFiles, append_adds_at_the_end_and_output_replaces) {
    put(QStringLiteral("TARTE.txt"), "avant\r\n");
    for (int i = 0; i < 2; ++i) {
        TextFile file(QStringLiteral("tarte.TXT"), OpenMode::Append);
        file.print({Tab{40}, QStringLiteral("Bon Appétit")});
    }
    const QByteArray last = QByteArray(39, ' ') + "Bon App\xE9tit\r\n";
    EXPECT_EQ(bytesOf(QStringLiteral("TARTE.txt")), "avant\r\n" + last + last);
    {
        TextFile file(QStringLiteral("Tarte.txt"), OpenMode::Output);
        file.print({QStringLiteral("court")});
    }
    EXPECT_EQ(bytesOf(QStringLiteral("TARTE.txt")), "court\r\n");
    {
        TextFile file(QStringLiteral("Nouveau.txt"), OpenMode::Append);
        file.print({QStringLiteral("premier")});
    }
    EXPECT_EQ(bytesOf(QStringLiteral("Nouveau.txt")), "premier\r\n");
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Nouveau.txt"), QStringLiteral("TARTE.txt")}));
}

TEST_F(TextFiles, lines_end_at_cr_lf_or_a_lone_lf_or_cr) {
    put(QStringLiteral("lignes.txt"), "a\r\nb\nc\rd\r\n\r\ne");
    TextFile file(QStringLiteral("lignes.txt"), OpenMode::Input);
    QStringList lines;
    while (!file.atEnd()) {
        lines << file.readLine();
    }
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d", "", "e"}));
}

TEST_F(TextFiles, fields_as_the_manifest_is_read) {
    put(QStringLiteral("Lire.pie"),
        "Mkdir Orvale\\Recette\r\n"
        "   \"Recette, la vraie\"  ,suite\r\n"
        "Recette.exe               Orvale\\Recette\\Recette.exe\r\n"
        "a,b\r\n"
        "c\r\n"
        "[ICONE]\r\n");
    TextFile file(QStringLiteral("LIRE.PIE"), OpenMode::Input);
    QStringList fields;
    while (!file.atEnd()) {
        fields << file.readField();
    }
    EXPECT_EQ(fields, (QStringList{"Mkdir Orvale\\Recette", "Recette, la vraie", "suite",
                                   "Recette.exe               Orvale\\Recette\\Recette.exe", "a",
                                   "b", "c", "[ICONE]"}));
    EXPECT_EQ(errorOf([&] { file.readField(); }).number(), err::InputPastEnd);
}

TEST_F(TextFiles, read_all_gives_the_whole_content) {
    put(QStringLiteral("AGNEAU.txt"), "L'agneau\r\nse cuit ros\xE9.");
    TextFile file(QStringLiteral("Agneau.txt"), OpenMode::Input);
    EXPECT_EQ(file.readAll(), QStringLiteral("L'agneau\r\nse cuit rosé."));
    EXPECT_TRUE(file.atEnd());
}

TEST_F(TextFiles, a_missing_file_or_a_folder_cannot_be_read) {
    QDir().mkpath(path(QStringLiteral("Images")));
    EXPECT_EQ(errorOf([] { TextFile(QStringLiteral("absent.txt"), OpenMode::Input); }).number(),
              err::FileNotFound);
    EXPECT_EQ(errorOf([] { TextFile(QStringLiteral("images"), OpenMode::Input); }).number(),
              err::PathFileAccess);
    EXPECT_EQ(errorOf([] { TextFile(QStringLiteral("images"), OpenMode::Output); }).number(),
              err::PathFileAccess);
}

// Root ignores permission bits, so the unwritable folder is a path under a regular file.
TEST_F(TextFiles, a_folder_that_cannot_be_written_fails_at_opening_and_writes_nothing) {
    put(QStringLiteral("file.txt"), "keep");
    for (OpenMode mode : {OpenMode::Output, OpenMode::Append}) {
        const Error e = errorOf([&] {
            TextFile file(QStringLiteral("file.txt\\TARTE.txt"), mode);
            file.print({QStringLiteral("perdu")});
        });
        EXPECT_EQ(e.number(), err::PathNotFound);
        EXPECT_TRUE(e.description().contains(QStringLiteral("C:\\file.txt"))) << e.what();
    }
    EXPECT_EQ(bytesOf(QStringLiteral("file.txt")), "keep");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("file.txt")});
}

// A disk that fills up under the text, as a full disk or a key's largest file does: a child
// process whose files may not grow past a few bytes, with SIGXFSZ ignored so that the write
// fails (EFBIG) instead of ending the process. The old file keeps its bytes, and a file that did
// not exist is not left behind, empty or half written.
TEST_F(TextFiles, a_full_disk_leaves_the_old_file_whole_and_no_new_one) {
    put(QStringLiteral("TARTE.txt"), "avant\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(4);
        }
        int outcome = 0;  // bit 1: the append to TARTE.txt, bit 2: the new file, told as full
        for (const char* name : {"TARTE.txt", "NOUVEAU.txt"}) {
            outcome <<= 1;
            try {
                TextFile file(QString::fromUtf8(name), OpenMode::Append);
                file.print({Tab{40}, QStringLiteral("Bon Appétit")});
                file.close();
            } catch (const Error& e) {
                outcome |= e.number() == err::DiskFull ? 1 : 0;
            }
        }
        ::_exit(outcome);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    ASSERT_NE(WEXITSTATUS(status), 4) << "no file size limit on this system";
    EXPECT_EQ(WEXITSTATUS(status), 3) << "both writes told as a full disk";
    EXPECT_EQ(bytesOf(QStringLiteral("TARTE.txt")), "avant\r\n");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("TARTE.txt")}) << "no new nor working file";
}

// A named pipe would hold the program until another one reads it; a link may lead anywhere, to
// /dev/null where the text would be lost or to a file outside the folder; a device is no file.
// Each is refused at opening, at once, and stays as it was.
TEST_F(TextFiles, append_writes_only_to_a_regular_file_and_never_waits) {
    put(QStringLiteral("ailleurs/VRAI.txt"), "ailleurs\r\n");
    ASSERT_EQ(::mkfifo(path(QStringLiteral("TUBE.txt")).toUtf8().constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path(QStringLiteral("NUL.txt"))));
    ASSERT_TRUE(
        QFile::link(path(QStringLiteral("ailleurs/VRAI.txt")), path(QStringLiteral("LIEN.txt"))));
    const QStringList avant = entries();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(10);  // blocked on the pipe, the child ends by this signal
        int refused = 0;
        for (const char* name : {"tube.TXT", "NUL.txt", "LIEN.txt", "/dev/null"}) {
            try {
                TextFile file(QString::fromUtf8(name), OpenMode::Append);
                file.print({QStringLiteral("perdu")});
                file.close();
            } catch (const Error& e) {
                refused += e.number() == err::PathFileAccess &&
                           e.description().contains(QStringLiteral("pas un fichier ordinaire"));
            }
        }
        ::_exit(refused);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 4) << "every one refused";
    EXPECT_EQ(entries(), avant);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("NUL.txt"))).isSymLink());
    EXPECT_EQ(bytesOf(QStringLiteral("ailleurs/VRAI.txt")), "ailleurs\r\n");
}

TEST_F(TextFiles, a_refused_write_keeps_the_old_file) {
    put(QStringLiteral("Sauve.kov"), "09/12/2024\r\n");
    setFaultHook([](std::string_view op, const QString&) {
        if (op == "write") {
            throw Error(err::DiskFull, QStringLiteral("disque plein"));
        }
    });
    EXPECT_EQ(errorOf([] { TextFile(QStringLiteral("Sauve.kov"), OpenMode::Output); }).number(),
              err::DiskFull);
    EXPECT_EQ(bytesOf(QStringLiteral("Sauve.kov")), "09/12/2024\r\n");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Sauve.kov")});
}

TEST_F(TextFiles, close_all_writes_and_closes_every_open_file) {
    TextFile first(QStringLiteral("un.txt"), OpenMode::Output);
    TextFile second(QStringLiteral("deux.txt"), OpenMode::Append);
    first.print({QStringLiteral("1")});
    second.print({QStringLiteral("2")});
    closeAllFiles();
    EXPECT_EQ(bytesOf(QStringLiteral("un.txt")), "1\r\n");
    EXPECT_EQ(bytesOf(QStringLiteral("deux.txt")), "2\r\n");
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(errorOf([&] { first.print({QStringLiteral("après")}); }).number(), err::BadFileName);
    EXPECT_EQ(bytesOf(QStringLiteral("un.txt")), "1\r\n");
}

TEST_F(TextFiles, reading_and_writing_keep_to_their_mode) {
    put(QStringLiteral("lu.txt"), "x\r\n");
    TextFile input(QStringLiteral("lu.txt"), OpenMode::Input);
    EXPECT_EQ(errorOf([&] { input.print({QStringLiteral("y")}); }).number(), err::BadFileMode);
    TextFile output(QStringLiteral("ecrit.txt"), OpenMode::Output);
    EXPECT_EQ(errorOf([&] { output.readLine(); }).number(), err::BadFileMode);
    EXPECT_EQ(bytesOf(QStringLiteral("lu.txt")), "x\r\n");
}

}  // namespace

namespace {

// The first lines of a file, read without taking the rest: how the marker of the backups is read.
TEST_F(TextFiles, the_first_lines_are_read_alone_and_a_line_too_long_is_refused) {
    const QByteArray longLine(9, 'x');
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<QStringList> lines;  // the first three, of at most 8 characters
    } cases[] = {
        {"a date longer than the limit", "01/12/2024\r\nD:\\\r\n", std::nullopt},
        {"four short lines", "01/12\r\nD:\\\r\nA\r\nC:\\P\r\n", QStringList{"01/12", "D:\\", "A"}},
        {"lone LF and CR, an empty line", "a\nb\r\rc", QStringList{"a", "b", ""}},
        {"the last line without its end", "a\r\nb", QStringList{"a", "b"}},
        {"an empty file", "", QStringList{}},
        {"a long line after the third", "a\r\nb\r\nc\r\n" + longLine, QStringList{"a", "b", "c"}},
        {"a long first line", longLine + "\r\nb", std::nullopt},
        {"a long line without end", "a\r\n" + longLine, std::nullopt},
        {"eight characters then the end", "12345678", QStringList{"12345678"}},
        {"cp1252", "cr\xE8me\r\n", QStringList{QStringLiteral("crème")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(QStringLiteral("Sauve.kov"), c.bytes);
        EXPECT_EQ(readFirstLines(QStringLiteral("SAUVE.KOV"), 3, 8), c.lines);
    }
    EXPECT_EQ(readFirstLines(QStringLiteral("absent.kov"), 3, 8), std::nullopt);
    EXPECT_EQ(readFirstLines(QStringLiteral("."), 3, 8), std::nullopt) << "a folder";
}

TEST_F(TextFiles, the_first_lines_of_a_huge_file_take_no_more_than_they_need) {
    put(QStringLiteral("Sauve.kov"), "01/12/2024\r\nD:\\\r\nSauvegarde\r\nC:\\P\r\n");
    // Four gigabytes that hold nothing: reading them whole would take the memory they need.
    QFile file(path(QStringLiteral("Sauve.kov")));
    ASSERT_TRUE(file.resize(qint64{4} << 30));
    EXPECT_EQ(readFirstLines(QStringLiteral("Sauve.kov"), 4, 4096),
              (QStringList{"01/12/2024", "D:\\", "Sauvegarde", "C:\\P"}));
}

}  // namespace
