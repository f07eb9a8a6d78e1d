// The texts and memos of a Jet file: each storage decoded exactly, and bytes that disagree with
// their own lengths, marks or page chains refused rather than read as other text.
#include "platform/data/jet_values.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include "platform/core/error.h"

using platform::data::jet::decodeText;
using platform::data::jet::memoBytes;
using platform::data::jet::Pages;

namespace {

// What a call refuses the value for, empty when it accepts it.
template <class F>
QString refusal(F&& call) {
    // Only platform::Error is caught, and it must carry DatabaseDamaged. Its description is
    // returned so cases can match words of it. A call that throws nothing gives an empty QString,
    // which the tests take as acceptance. Any other exception type reaches gtest.
    try {
        call();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::DatabaseDamaged);
        return e.description();
    }
    return {};
}

// Little-endian: 0x01020304 becomes the bytes 04 03 02 01.
QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Writes the low byte, then the high byte, of each QChar. A character outside the BMP, such as the
// strawberry, is two QChars, so it takes four bytes.
QByteArray utf16(const QString& text) {
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    }
    return bytes;
}

// A file of Jet 3 pages (2 KiB, row count at 0x08): page 0 empty, pages 1 and 2 of long values
// holding the rows given, page 3 a data page of a table. Rows lie from the end of their page.
constexpr int kPage = 2048;
constexpr int kRowCount = 0x08;

// Bytes 0 and 1 are set to 0x01, the owner takes bytes 4 to 7, and the row count is at 0x08. Each
// row's 2-byte offset follows at 0x0A + 2i. Rows are laid back to front from the end: rows of 9
// and 3 bytes start at 2039 and 2036. `flags` is OR'd into the first row's offset only.
QByteArray page(const char* owner, const std::vector<QByteArray>& rows, quint16 flags = 0) {
    QByteArray p(kPage, '\0');
    p[0] = 0x01;
    p[1] = 0x01;
    p.replace(4, 4, owner);
    qToLittleEndian(quint16(rows.size()), p.data() + kRowCount);
    int end = kPage;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int start = end - int(rows[i].size());
        p.replace(start, rows[i].size(), rows[i]);
        qToLittleEndian(quint16(start | (i == 0 ? flags : 0)), p.data() + kRowCount + 2 + 2 * i);
        end = start;
    }
    return p;
}

// The page number is shifted left by 8 and the row goes in the low byte: at(2, 1) = 0x201 = 513.
// So a row number must stay below 256.
quint32 at(int pageNumber, int row) {
    return quint32(pageNumber) << 8 | quint32(row);
}

// Twelve bytes. The length sits in the low 30 bits and the storage in the top two, followed by the
// first row's pointer and a zero word. header(3, 2) makes the first word 0x80000003. In the cases,
// storage 2 has the bytes follow the header, 1 is one row of long values, and 0 is a chain.
QByteArray header(quint32 length, quint32 storage, quint32 first = 0) {
    return le32(length | storage << 30) + le32(first) + le32(0);
}

}  // namespace

TEST(JetValues, each_storage_of_a_text_is_decoded_exactly) {
    const struct {
        const char* what;
        QByteArray stored;
        bool jet3;
        QString text;
    } cases[] = {
        {"Jet 3, Windows-1252", QByteArray("Cr\xe8me \x80 \x9c"), true, "Crème € œ"},
        {"Jet 4, UTF-16", utf16(QStringLiteral("Œufs 🍓")), false, "Œufs 🍓"},
        {"Jet 4, compressed", QByteArray("\xff\xfeGigot"), false, "Gigot"},
        {"Jet 4, compressed with a run of two bytes",
         QByteArray("\xff\xfe"
                    "d\0\x19\x20\0ail",
                    10),
         false, "d’ail"},
        {"Jet 4, empty", QByteArray(), false, ""},
    };
    for (const auto& c : cases) {
        QString text;
        // A refusal text must be empty for every case here, and the decoded text must match
        // exactly.
        EXPECT_EQ(refusal([&] { text = decodeText(c.stored, c.jet3); }), QString()) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(JetValues, a_text_whose_bytes_are_no_text_is_refused) {
    const struct {
        const char* what;
        QByteArray stored;
        bool jet3;
        const char* says;
    } cases[] = {
        // "Moyen" compressed, its mark damaged: read as UTF-16 it would be CJK, one byte over.
        {"a compressed text without its mark", QByteArray("\xff\xfcMoyen"), false, "impair"},
        {"a run of two bytes cut in the middle",
         QByteArray("\xff\xfe"
                    "a\0\x19",
                    5),
         false, "compressé incomplet"},
        {"the mark of the next text inside",
         QByteArray("\xff\xfe"
                    "25 MIN\xff\xfe"
                    "Facile"),
         false, "en contient un autre"},
        {"half of a surrogate pair",
         QByteArray("\x3d\xd8"
                    "A\0",
                    4),
         false, "UTF-16"},
        {"a null character in UTF-16", QByteArray("a\0\0\0", 4), false, "caractère nul"},
        {"a null character in Jet 3", QByteArray("a\0b", 3), true, "caractère nul"},
    };
    for (const auto& c : cases) {
        // refusal is called a second time only to print the message when the check fails.
        EXPECT_TRUE(refusal([&] { decodeText(c.stored, c.jet3); }).contains(c.says))
            << c.what << ": " << refusal([&] { decodeText(c.stored, c.jet3); }).toStdString();
    }
}

TEST(JetValues, a_memo_is_read_whole_or_refused) {
    // Five pages, 10240 bytes. Chain rows begin with the 4-byte pointer of the next row, and 0
    // ends the chain. Page 1 row 1 holds "premier, " and points to page 2 row 0, which holds
    // "second"; together they make the 15 bytes of the chain case. Page 2 row 1 points to itself,
    // which is the loop case: its 6 bytes are counted once, then the read is refused. Page 3's
    // only row gets the 0x8000 flag and is what the deleted-row case reaches.
    const QByteArray file =
        QByteArray(kPage, '\0') +
        page("LVAL", {"une ligne", le32(at(2, 0)) + "premier, ", le32(0) + "x"}) +
        page("LVAL", {le32(0) + "second", le32(at(2, 1)) + "boucle"}) +
        page("LVAL", {"effacée"}, 0x8000) + page("\x07\0\0\0", {"une fiche"});
    const Pages pages(reinterpret_cast<const unsigned char*>(file.constData()), file.size(), kPage,
                      kRowCount);
    const struct {
        const char* what;
        QByteArray field;
        const char* memo;  // what it reads, or null
        const char* says;  // what the refusal says, when it is refused
    } cases[] = {
        {"in the row", header(3, 2) + "abc", "abc", nullptr},
        {"in one row of long values", header(9, 1, at(1, 0)), "une ligne", nullptr},
        {"in a chain of two rows", header(15, 0, at(1, 1)), "premier, second", nullptr},
        {"empty, in the row", header(0, 2), "", nullptr},
        {"in the row, shorter than said", header(5, 2) + "abc", nullptr, "5 octets annoncés, 3"},
        {"in one row, of another length", header(12, 1, at(1, 0)), nullptr, "12 octets annoncés"},
        {"a chain that ends short of its length", header(20, 0, at(1, 1)), nullptr,
         "20 octets annoncés, 15"},
        {"a chain that goes round", header(400, 0, at(2, 1)), nullptr, "400 octets annoncés, 6"},
        {"a header that says more than the file holds", header(20000, 0, at(1, 1)), nullptr,
         "plus grand que le fichier"},
        {"an unknown storage", header(3, 3) + "abc", nullptr, "genre inconnu"},
        {"an incomplete header", le32(3 | 2u << 30) + "abc", nullptr, "en-tête"},
        {"a header followed by other bytes", header(9, 1, at(1, 0)) + "x", nullptr, "en-tête"},
        {"on a page past the end of the file", header(9, 1, at(9, 0)), nullptr, "hors du fichier"},
        {"on the first page", header(9, 1, at(0, 0)), nullptr, "hors du fichier"},
        {"on a page of a table", header(9, 1, at(4, 0)), nullptr, "qui n'en contient pas"},
        {"on a row the page lacks", header(9, 1, at(1, 3)), nullptr, "absent"},
        {"on a deleted row", header(7, 1, at(3, 0)), nullptr, "mal placé"},
    };
    for (const auto& c : cases) {
        QByteArray read;
        // memoBytes works from the field's header and follows pointers through `pages`. A case
        // with a memo must be accepted with exactly those bytes. Any other case must be refused
        // with text that contains `says`.
        const QString refused = refusal([&] { read = memoBytes(c.field, pages); });
        if (c.memo != nullptr) {
            EXPECT_EQ(refused, QString()) << c.what;
            EXPECT_EQ(read, QByteArray(c.memo)) << c.what;
        } else {
            EXPECT_TRUE(refused.contains(QString::fromUtf8(c.says)))
                << c.what << ": " << refused.toStdString();
        }
    }
}
