#include "platform/data/jet_values.h"

#include <QSet>
#include <QtEndian>
#include <cstring>

#include "platform/core/error.h"
#include "platform/files/cp1252.h"

namespace platform::data::jet {

namespace {

// The bits of a row's offset that are the offset itself, and the flag of a deleted row.
constexpr quint16 kOffsetMask = 0x1fff;
constexpr quint16 kDeleted = 0x8000;
// A memo's header in the row: length and storage (4 bytes), first row of long values (4), unused.
constexpr qsizetype kMemoHeader = 12;
constexpr quint32 kMemoLengthMask = 0x3fffffff;
enum MemoStorage : quint32 { Chain = 0, OneRow = 1, InRow = 2 };

[[noreturn]] void fault(const QString& what) {
    throw Error(err::DatabaseDamaged, what);
}

quint16 u16(const unsigned char* at) {
    return qFromLittleEndian<quint16>(at);
}

quint32 u32(const char* at) {
    return qFromLittleEndian<quint32>(at);
}

// A text that holds a character no one types, or half of a pair, was not stored as text.
void checkCharacters(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isNull()) {
            fault(QStringLiteral("caractère nul dans un texte"));
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            fault(QStringLiteral("texte illisible en UTF-16"));
        }
    }
}

// Jet 4's "unicode compression" after its FF FE mark: a zero byte switches between one byte a
// character (the low byte of a character below U+0100) and two.
QString decompress(QByteArrayView stored) {
    const auto byte = [&stored](qsizetype i) { return static_cast<unsigned char>(stored[i]); };
    QString text;
    bool oneByte = true;
    for (qsizetype i = 2; i < stored.size();) {
        if (byte(i) == 0) {
            oneByte = !oneByte;
            ++i;
        } else if (oneByte) {
            // The mark that opens a value: the bytes of the next value were taken into this one.
            if (byte(i) == 0xff && i + 1 < stored.size() && byte(i + 1) == 0xfe) {
                fault(QStringLiteral("un texte en contient un autre"));
            }
            text += QChar(byte(i));
            ++i;
        } else if (i + 1 < stored.size()) {
            text += QChar(static_cast<char16_t>(byte(i) | byte(i + 1) << 8));
            i += 2;
        } else {
            fault(QStringLiteral("texte compressé incomplet"));
        }
    }
    return text;
}

}  // namespace

QByteArrayView Pages::longValueRow(quint32 pageRow) const {
    const std::size_t page = pageRow >> 8;
    const unsigned row = pageRow & 0xff;
    if (page == 0 || (page + 1) * pageSize_ > size_) {
        fault(QStringLiteral("texte long hors du fichier"));
    }
    const unsigned char* p = bytes_ + page * pageSize_;
    if (p[0] != 0x01 || std::memcmp(p + 4, "LVAL", 4) != 0) {
        fault(QStringLiteral("texte long sur une page qui n'en contient pas"));
    }
    const unsigned count = u16(p + rowCountOffset_);
    const std::size_t table = rowCountOffset_ + 2 + 2 * std::size_t(count);
    if (row >= count || table > pageSize_) {
        fault(QStringLiteral("texte long absent de sa page"));
    }
    const quint16 start = u16(p + rowCountOffset_ + 2 + 2 * row);
    const std::size_t end =
        row == 0 ? pageSize_ : u16(p + rowCountOffset_ + 2 * row) & std::size_t(kOffsetMask);
    const std::size_t begin = start & kOffsetMask;
    if ((start & kDeleted) != 0 || begin < table || begin > end || end > pageSize_) {
        fault(QStringLiteral("texte long mal placé dans sa page"));
    }
    return {reinterpret_cast<const char*>(p + begin), qsizetype(end - begin)};
}

QString decodeText(QByteArrayView stored, bool jet3) {
    QString text;
    if (jet3) {
        text = files::fromCp1252(stored);
    } else if (stored.size() >= 2 && stored.startsWith("\xff\xfe")) {
        text = decompress(stored);
    } else if (stored.size() % 2 != 0) {
        fault(QStringLiteral("texte UTF-16 d'un nombre impair d'octets"));
    } else {
        text.resize(stored.size() / 2);
        for (qsizetype i = 0; i < text.size(); ++i) {
            text[i] = QChar(qFromLittleEndian<char16_t>(stored.data() + 2 * i));
        }
    }
    checkCharacters(text);
    return text;
}

QByteArray memoBytes(QByteArrayView field, const Pages& pages) {
    if (field.size() < kMemoHeader) {
        fault(QStringLiteral("en-tête de texte long incomplet"));
    }
    const quint32 header = u32(field.data());
    const quint32 length = header & kMemoLengthMask;
    const quint32 first = u32(field.data() + 4);
    if (length > pages.fileSize()) {
        fault(QStringLiteral("texte long plus grand que le fichier"));
    }
    const auto measured = [length](qsizetype found) {
        if (found != qsizetype(length)) {
            fault(QStringLiteral("texte long de %1 octets annoncés, %2 trouvés")
                      .arg(length)
                      .arg(found));
        }
    };
    switch (header >> 30) {
        case InRow: {
            const QByteArrayView data = field.sliced(kMemoHeader);
            measured(data.size());
            return data.toByteArray();
        }
        case OneRow: {
            if (field.size() != kMemoHeader) {
                fault(QStringLiteral("en-tête de texte long trop grand"));
            }
            const QByteArrayView data = pages.longValueRow(first);
            measured(data.size());
            return data.toByteArray();
        }
        case Chain: {
            if (field.size() != kMemoHeader) {
                fault(QStringLiteral("en-tête de texte long trop grand"));
            }
            QByteArray data;
            QSet<quint32> seen;
            for (quint32 link = first; data.size() < qsizetype(length);) {
                if (link == 0 || seen.contains(link)) {
                    break;  // the chain ends, or would go round, short of the length
                }
                seen.insert(link);
                const QByteArrayView row = pages.longValueRow(link);
                if (row.size() <= 4) {
                    fault(QStringLiteral("maillon vide dans la chaîne d'un texte long"));
                }
                link = u32(row.data());
                data += row.sliced(4);
            }
            measured(data.size());
            return data;
        }
        default:
            fault(QStringLiteral("texte long d'un genre inconnu"));
    }
}

}  // namespace platform::data::jet
