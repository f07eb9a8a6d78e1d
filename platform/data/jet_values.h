// The texts and memos of a Jet file as it stores them, checked against what the file itself
// declares before they are decoded, internal to platform/data. A value whose bytes disagree
// with their own lengths, marks or page chains is refused: a damaged file is never read as
// other text that looks whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>

namespace platform::data::jet {

// Every check below raises 3049 with a short French account of what is wrong (no file name: the
// reader adds where the value lies).

// The pages of a Jet file mapped in memory, reached only within the file.
class Pages {
public:
    // `rowCountOffset`: where a data page keeps its row count (0x0C in Jet 4, 0x08 in Jet 3).
    Pages(const unsigned char* bytes, std::size_t size, std::size_t pageSize, int rowCountOffset)
        : bytes_(bytes), size_(size), pageSize_(pageSize), rowCountOffset_(rowCountOffset) {}

    std::size_t fileSize() const { return size_; }

    // The bytes of one row of a page of long values, addressed as a memo addresses it: the page
    // number in the high 24 bits, the row in the low 8. The page must be in the file and be a
    // page of long values, and the row one of its live rows within the page.
    QByteArrayView longValueRow(quint32 pageRow) const;

private:
    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t pageSize_;
    int rowCountOffset_;
};

// A text as stored: Windows-1252 in Jet 3; in Jet 4, UTF-16 of an even number of bytes with no
// unpaired surrogate, or Jet's "unicode compression" (FF FE, then runs of one byte a character
// and two, switched by a zero byte), whole and holding no second FF FE.
QString decodeText(QByteArrayView stored, bool jet3);

// The stored bytes of a memo from its field in the row: a 12-byte header (the length in the low
// 30 bits, how it is stored in the two high ones, then where its first row of long values is),
// then, for a memo kept in the row, its bytes. The length must be met exactly: by the bytes in
// the row, by the one row of long values, or by a chain of such rows (each a 4-byte link to the
// next, then its bytes) that ends where the length does and never comes back on itself.
QByteArray memoBytes(QByteArrayView field, const Pages& pages);

}  // namespace platform::data::jet
