#include "platform/qt/symbol_font.h"

#include <QFontDatabase>
#include <array>

#include "platform/files/cp1252.h"

namespace platform::qt {

namespace {

// Unicode's mapping of the Webdings characters: the pictogram the symbol font draws for each
// code, the cp1252 byte of the character typed; 0 where it draws none.
constexpr std::array<char32_t, 256> kPictograms = {
    0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000,  // 00
    0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000,  // 08
    0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000,  // 10
    0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000, 0x00000,  // 18
    0x00020, 0x1F577, 0x1F578, 0x1F572, 0x1F576, 0x1F3C6, 0x1F396, 0x1F587,  // 20
    0x1F5E8, 0x1F5E9, 0x1F5F0, 0x1F5F1, 0x1F336, 0x1F397, 0x1F67E, 0x1F67C,  // 28
    0x1F5D5, 0x1F5D6, 0x1F5D7, 0x023F4, 0x023F5, 0x023F6, 0x023F7, 0x023EA,  // 30
    0x023E9, 0x023EE, 0x023ED, 0x023F8, 0x023F9, 0x023FA, 0x1F5DA, 0x1F5F3,  // 38
    0x1F6E0, 0x1F3D7, 0x1F3D8, 0x1F3D9, 0x1F3DA, 0x1F3DC, 0x1F3ED, 0x1F3DB,  // 40
    0x1F3E0, 0x1F3D6, 0x1F3DD, 0x1F6E3, 0x1F50D, 0x1F3D4, 0x1F441, 0x1F442,  // 48
    0x1F3DE, 0x1F3D5, 0x1F6E4, 0x1F3DF, 0x1F6F3, 0x1F56C, 0x1F56B, 0x1F568,  // 50
    0x1F508, 0x1F394, 0x1F395, 0x1F5EC, 0x1F67D, 0x1F5ED, 0x1F5EA, 0x1F5EB,  // 58
    0x02B94, 0x02714, 0x1F6B2, 0x025A1, 0x1F6E1, 0x1F4E6, 0x1F6F1, 0x025A0,  // 60
    0x1F691, 0x1F6C8, 0x1F6E9, 0x1F6F0, 0x1F7C8, 0x1F574, 0x026AB, 0x1F6E5,  // 68
    0x1F694, 0x1F5D8, 0x1F5D9, 0x02753, 0x1F6F2, 0x1F687, 0x1F68D, 0x026F3,  // 70
    0x1F6C7, 0x02296, 0x1F6AD, 0x1F5EE, 0x0007C, 0x1F5EF, 0x1F5F2, 0x00000,  // 78
    0x1F6B9, 0x1F6BA, 0x1F6C9, 0x1F6CA, 0x1F6BC, 0x1F47D, 0x1F3CB, 0x026F7,  // 80
    0x1F3C2, 0x1F3CC, 0x1F3CA, 0x1F3C4, 0x1F3CD, 0x1F3CE, 0x1F698, 0x1F5E0,  // 88
    0x1F6E2, 0x1F4B0, 0x1F3F7, 0x1F4B3, 0x1F46A, 0x1F5E1, 0x1F5E2, 0x1F5E3,  // 90
    0x0272F, 0x1F584, 0x1F585, 0x1F583, 0x1F586, 0x1F5B9, 0x1F5BA, 0x1F5BB,  // 98
    0x1F575, 0x1F570, 0x1F5BD, 0x1F5BE, 0x1F4CB, 0x1F5D2, 0x1F5D3, 0x1F4D6,  // A0
    0x1F4DA, 0x1F5DE, 0x1F5DF, 0x1F5C3, 0x1F5C2, 0x1F5BC, 0x1F3AD, 0x1F39C,  // A8
    0x1F398, 0x1F399, 0x1F3A7, 0x1F4BF, 0x1F39E, 0x1F4F7, 0x1F39F, 0x1F3AC,  // B0
    0x1F4FD, 0x1F4F9, 0x1F4FE, 0x1F4FB, 0x1F39A, 0x1F39B, 0x1F4FA, 0x1F4BB,  // B8
    0x1F5A5, 0x1F5A6, 0x1F5A7, 0x1F579, 0x1F3AE, 0x1F57B, 0x1F57C, 0x1F4DF,  // C0
    0x1F581, 0x1F580, 0x1F5A8, 0x1F5A9, 0x1F5BF, 0x1F5AA, 0x1F5DC, 0x1F512,  // C8
    0x1F513, 0x1F5DD, 0x1F4E5, 0x1F4E4, 0x1F573, 0x1F323, 0x1F324, 0x1F325,  // D0
    0x1F326, 0x02601, 0x1F327, 0x1F328, 0x1F329, 0x1F32A, 0x1F32C, 0x1F32B,  // D8
    0x1F31C, 0x1F321, 0x1F6CB, 0x1F6CF, 0x1F37D, 0x1F378, 0x1F6CE, 0x1F6CD,  // E0
    0x024C5, 0x0267F, 0x1F6C6, 0x1F588, 0x1F393, 0x1F5E4, 0x1F5E5, 0x1F5E6,  // E8
    0x1F5E7, 0x1F6EA, 0x1F43F, 0x1F426, 0x1F41F, 0x1F415, 0x1F408, 0x1F66C,  // F0
    0x1F66E, 0x1F66D, 0x1F66F, 0x1F5FA, 0x1F30D, 0x1F30F, 0x1F30E, 0x1F54A,  // F8
};

bool isSymbolFont(const QString& family) {
    return family.compare(QStringLiteral("Webdings"), Qt::CaseInsensitive) == 0;
}

// Controls have no pictogram, whatever byte they take in cp1252 (0x81, 0x8D, 0x8F, 0x90 and 0x9D
// are read as controls).
bool isControl(char32_t c) {
    return QChar::category(c) == QChar::Other_Control;
}

// The pictogram of a typed character, or the character itself where the font draws none.
char32_t pictogramOf(char32_t typed) {
    if (QChar::requiresSurrogates(typed) || isControl(typed)) {
        return typed;
    }
    const char16_t unit = char16_t(typed);
    const auto code = static_cast<unsigned char>(files::toCp1252(QStringView(&unit, 1)).at(0));
    if (code == '?' && typed != U'?') {
        return typed;  // outside the code page
    }
    return kPictograms[code] != 0 ? kPictograms[code] : typed;
}

// The character typed for a pictogram shown; any other character stands for itself.
char32_t typedOf(char32_t shown) {
    for (std::size_t code = 0; code < kPictograms.size(); ++code) {
        if (kPictograms[code] == shown) {
            const char byte = static_cast<char>(code);
            const char32_t typed = files::fromCp1252(QByteArrayView(&byte, 1)).at(0).unicode();
            return isControl(typed) ? shown : typed;
        }
    }
    return shown;
}

// `text` with each code point replaced by `map` of it; a lone surrogate is handed over as it is.
template <class Map>
QString mapCodePoints(const QString& text, Map map) {
    QString mapped;
    mapped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        mapped += QStringView(QChar::fromUcs4(map(c)));
    }
    return mapped;
}

}  // namespace

bool showsPictograms(const QString& family) {
    return isSymbolFont(family) && !QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QStringList fontFamilies(const QString& family) {
    if (isSymbolFont(family)) {
        return {family, QStringLiteral("Symbola")};
    }
    return {family};
}

QString toPictograms(const QString& typed) {
    return mapCodePoints(typed, pictogramOf);
}

QString fromPictograms(const QString& shown) {
    return mapCodePoints(shown, typedOf);
}

}  // namespace platform::qt
