#include "platform/data/jet_reader.h"

#include <fcntl.h>
#include <iconv.h>
#include <mdbtools.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/core/error.h"
#include "platform/data/jet_values.h"
#include "platform/files/disk_names.h"
#include "platform/files/posix_file.h"

namespace platform::data {

namespace {

// The bits of a row's offset that are the offset itself, without the deleted and lookup flags.
constexpr int kOffsetMask = 0x1fff;

[[noreturn]] void refuse(int number, const QString& reason, const QString& name) {
    throw Error(number, QStringLiteral("%1 : « %2 »").arg(reason, name));
}

// The library takes its encodings from environment variables (MDBICONV, MDB_JET3_CHARSET);
// they are pinned here so that a user's environment never changes the names of tables and
// columns it reads. Jet 3 stores single-byte text of the Windows code page of western Europe,
// Jet 4 UTF-16. The values themselves are decoded by jet_values, which checks them first.
void pinEncodings(MdbHandle* mdb) {
    mdb_iconv_close(mdb);
    const char* stored = IS_JET3(mdb) ? "CP1252" : "UTF-16LE";
    mdb->iconv_in = iconv_open("UTF-8", stored);
    mdb->iconv_out = iconv_open(stored, "UTF-8");
}

}  // namespace

void damaged(const QString& detail, const QString& name) {
    refuse(err::DatabaseDamaged,
           QStringLiteral("La base de données est endommagée (%1)").arg(detail), name);
}

struct JetReader::State {
    QString name;                     // the file's name as the caller wrote it, for messages
    void* bytes = MAP_FAILED;         // the file, mapped into memory while the library reads it
    size_t size = 0;                  // its length
    MdbHandle* mdb = nullptr;         // the open file
    MdbTableDef* table = nullptr;     // the table, its columns read
    std::vector<unsigned> selected;   // indexes of the columns next() reads
    std::vector<MdbField> fields;     // the current row cracked into fields, one per column
    unsigned rowsRead = 0;            // rows returned so far
    std::optional<jet::Pages> pages;  // the mapped file, for the long values of memos

    ~State() {
        if (table != nullptr) {
            mdb_free_tabledef(table);
        }
        if (mdb != nullptr) {
            mdb_close(mdb);
        }
        if (bytes != MAP_FAILED) {
            ::munmap(bytes, size);
        }
    }

    // Maps the file at POSIX `path`, reached by the disk's own spelling of its name (Qt's files
    // cannot open a name that is not UTF-8); whether it could.
    bool map(const QString& path);

    MdbColumn* column(unsigned index) const {
        return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, index));
    }

    // Refuses the file for what is wrong with field `column` of the current row.
    [[noreturn]] void fault(unsigned column, const QString& what) const;
    // The field's stored bytes in the current row.
    QByteArrayView bytesOf(const MdbField& field) const {
        return {reinterpret_cast<const char*>(mdb->pg_buf) + field.start, field.siz};
    }
    // Where the fields of the current row lie: within the row, in the order of their offsets, a
    // field without value taking no byte; a damaged offset would else run one text into the next.
    void checkLayout(int rowStart) const;
    // What `read` decodes from field `column`; its fault refuses the file, naming the field.
    template <class F>
    QString checked(unsigned column, F&& read) const {
        try {
            return read();
        } catch (const Error& e) {
            fault(column, e.description());
        }
    }
    Value value(unsigned index) const;
    // Chooses the columns next() reads; 3265 for a name the table lacks.
    void select(const QStringList& names);
};

bool JetReader::State::map(const QString& path) {
    const files::Descriptor fd(::open(files::nativePath(path).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!fd.isOpen() || ::fstat(fd.get(), &st) != 0 || st.st_size <= 0) {
        return false;
    }
    size = static_cast<size_t>(st.st_size);
    bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    return bytes != MAP_FAILED;
}

void JetReader::State::fault(unsigned column, const QString& what) const {
    damaged(QStringLiteral("fiche %1, champ « %2 » : %3")
                .arg(rowsRead)
                .arg(QString::fromUtf8(this->column(column)->name), what),
            name);
}

void JetReader::State::checkLayout(int rowStart) const {
    const int countSize = IS_JET3(mdb) ? 1 : 2;
    int dataEnd = rowStart + countSize;  // where the fixed fields end and the others begin
    for (const MdbField& field : fields) {
        if (field.is_fixed && field.value != nullptr) {
            dataEnd = std::max(dataEnd, field.start + field.siz);
        }
    }
    for (const MdbField& field : fields) {
        if (field.is_fixed || field.value == nullptr) {
            continue;  // a field the row does not hold reads as without value
        }
        if (field.siz < 0 || field.start < dataEnd) {
            fault(field.colnum, QStringLiteral("position incohérente dans la fiche"));
        }
        if (field.is_null && field.siz > 0) {
            fault(field.colnum, QStringLiteral("marqué sans valeur mais occupé"));
        }
    }
}

Value JetReader::State::value(unsigned index) const {
    const MdbColumn* col = column(index);
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [index](const MdbField& f) { return f.colnum == int(index); });
    if (found == fields.end()) {
        damaged(QStringLiteral("champ %1 absent d'une fiche").arg(QString::fromUtf8(col->name)),
                name);
    }
    const MdbField& field = *found;
    if (field.is_null) {
        return {};
    }
    const bool jet3 = IS_JET3(mdb);
    switch (col->col_type) {
        case MDB_BYTE:
            return static_cast<long long>(mdb_get_byte(mdb->pg_buf, field.start));
        case MDB_INT:
            return static_cast<long long>(
                static_cast<std::int16_t>(mdb_get_int16(mdb->pg_buf, field.start)));
        case MDB_LONGINT:
            return static_cast<long long>(
                static_cast<std::int32_t>(mdb_get_int32(mdb->pg_buf, field.start)));
        case MDB_TEXT: {
            const QString text =
                checked(index, [&] { return jet::decodeText(bytesOf(field), jet3); });
            // The column's size is in bytes: two a character in Jet 4.
            const int declared = jet3 ? col->col_size : col->col_size / 2;
            if (text.size() > declared) {
                fault(index, QStringLiteral("texte de %1 caractères dans une colonne de %2")
                                 .arg(text.size())
                                 .arg(declared));
            }
            return text;
        }
        default:  // select() let no other type through than a memo
            if (field.siz == 0) {
                return QString();
            }
            return checked(index, [&] {
                return jet::decodeText(jet::memoBytes(bytesOf(field), *pages), jet3);
            });
    }
}

JetReader::JetReader(const QString& path, const QString& name, const QString& table,
                     const QStringList& columns)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.name = name;
    // The library reads a page with three system calls; from memory it reads the whole file
    // several times faster.
    if (!s.map(path)) {
        damaged(QStringLiteral("fichier illisible"), name);
    }
    s.mdb = mdb_open_buffer(s.bytes, s.size, MDB_NOFLAGS);
    if (s.mdb == nullptr) {
        damaged(QStringLiteral("en-tête illisible"), name);
    }
    // Jet writes whole pages: a file that ends inside one was cut short.
    if (s.size % s.mdb->fmt->pg_size != 0) {
        damaged(QStringLiteral("fichier tronqué"), name);
    }
    pinEncodings(s.mdb);
    s.pages.emplace(static_cast<const unsigned char*>(s.bytes), s.size, s.mdb->fmt->pg_size,
                    s.mdb->fmt->row_count_offset);
    if (mdb_read_catalog(s.mdb, MDB_TABLE) == nullptr) {
        damaged(QStringLiteral("catalogue des tables illisible"), name);
    }
    MdbCatalogEntry* entry = nullptr;
    for (unsigned i = 0; i < s.mdb->num_catalog; ++i) {
        auto* candidate = static_cast<MdbCatalogEntry*>(g_ptr_array_index(s.mdb->catalog, i));
        if (candidate->object_type == MDB_TABLE &&
            QString::fromUtf8(candidate->object_name).compare(table, Qt::CaseInsensitive) == 0) {
            entry = candidate;
            break;
        }
    }
    if (entry == nullptr) {
        refuse(err::TableNotFound,
               QStringLiteral("Table « %1 » introuvable dans la base Access").arg(table), name);
    }
    s.table = mdb_read_table(entry);
    if (s.table == nullptr || mdb_read_columns(s.table) == nullptr) {
        damaged(QStringLiteral("description de la table « %1 » illisible").arg(table), name);
    }
    s.select(columns);
    s.fields.resize(s.table->num_cols);
    mdb_rewind_table(s.table);
}

JetReader::~JetReader() = default;

void JetReader::State::select(const QStringList& names) {
    for (const QString& wanted : names) {
        unsigned index = 0;
        while (index < table->num_cols &&
               QString::fromUtf8(column(index)->name).compare(wanted, Qt::CaseInsensitive) != 0) {
            ++index;
        }
        if (index == table->num_cols) {
            throw Error(err::FieldNotFound,
                        QStringLiteral("Champ « %1 » introuvable dans la table « %2 » : « %3 »")
                            .arg(wanted, QString::fromUtf8(table->name), name));
        }
        const int type = column(index)->col_type;
        if (type != MDB_BYTE && type != MDB_INT && type != MDB_LONGINT && type != MDB_TEXT &&
            type != MDB_MEMO) {
            throw Error(err::TypeMismatch,
                        QStringLiteral("Le champ « %1 » n'est ni un nombre entier ni un texte "
                                       "(type Jet %2) : « %3 »")
                            .arg(wanted)
                            .arg(type)
                            .arg(name));
        }
        selected.push_back(index);
    }
}

bool JetReader::next(std::vector<Value>& row) {
    State& s = *state_;
    if (!mdb_fetch_row(s.table)) {
        // The library ends its scan quietly at a page it cannot read: compare with the count
        // the table keeps.
        if (s.rowsRead != s.table->num_rows) {
            damaged(QStringLiteral("%1 fiches lues sur %2").arg(s.rowsRead).arg(s.table->num_rows),
                    s.name);
        }
        return false;
    }
    // Past the count the table keeps, the rows are not the table's: a chain of pages that goes
    // round would else be read for ever.
    if (s.rowsRead == s.table->num_rows) {
        damaged(
            QStringLiteral("plus de fiches que les %1 que la table annonce").arg(s.table->num_rows),
            s.name);
    }
    ++s.rowsRead;
    // The row just fetched is still on the current page: crack it into its fields, which tell a
    // null from an empty text (the library's bound values do not).
    int start = 0;
    size_t size = 0;
    if (mdb_find_row(s.mdb, static_cast<int>(s.table->cur_row) - 1, &start, &size) != 0 ||
        mdb_crack_row(s.table, start & kOffsetMask, size, s.fields.data()) < 0) {
        damaged(QStringLiteral("fiche %1 illisible").arg(s.rowsRead), s.name);
    }
    s.checkLayout(start & kOffsetMask);
    row.clear();
    for (unsigned index : s.selected) {
        row.push_back(s.value(index));
    }
    return true;
}

}  // namespace platform::data
