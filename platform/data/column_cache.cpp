#include "platform/data/column_cache.h"

#include <algorithm>

#include "platform/core/error.h"
#include "platform/data/recordset.h"
#include "platform/data/state.h"

namespace platform::data {

namespace {

// Whether an index of the set's table holds `column` for every record: an index on an
// expression, or one with a WHERE clause, does not.
bool indexed(RecordsetState& set, int column) {
    Statement lookup(set.db(),
                     QStringLiteral("SELECT 1 FROM pragma_index_list(?1) AS i, "
                                    "pragma_index_info(i.name) AS c "
                                    "WHERE i.partial = 0 AND c.name = ?2 COLLATE NOCASE"),
                     set.base->name);
    lookup.bind(1, Value(set.table));
    lookup.bind(2, Value(set.columns[column]));
    return lookup.step();
}

}  // namespace

std::optional<Value> ColumnCache::find(RecordsetState& set, int column, sqlite3_int64 rowid) {
    if (stopped_) {
        return {};
    }
    if (reading_ && !inStep(set.db())) {
        stop();
        return {};
    }
    Column& c = columns_[column];
    if (c.state == State::Counting) {
        if (c.reads > 0 && rowid == c.lastRowid) {
            return {};
        }
        if (c.reads == 0) {
            c.firstPosition = set.position;
        }
        c.lastRowid = rowid;
        if (++c.reads < kWalk || long(c.reads) * kDense < set.position - c.firstPosition + 1) {
            return {};
        }
        try {
            read(set, column, c);
        } catch (const Error&) {
            // A damaged index, say: the lookups read the table itself and meet what is there.
            stop();
            return {};
        }
    }
    if (c.state != State::Read) {
        return {};
    }
    const std::optional<std::size_t> at =
        locate(*c.read, rowid, static_cast<std::size_t>(set.position));
    if (!at || !c.known[*at]) {
        return {};
    }
    return c.read->value(*at);
}

Value ColumnCache::Snapshot::value(std::size_t index) const {
    const Stored& stored = values[index];
    switch (stored.type) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return Value(stored.integer);
        case SQLITE_FLOAT:
            return Value(stored.real);
        default:
            return Value(QString::fromUtf8(texts.data() + stored.offset, stored.bytes));
    }
}

void ColumnCache::read(RecordsetState& set, int column, Column& into) {
    into.state = State::NotIndexed;
    // Without the read lock another connection could change the base between two reads.
    if (!set.pinned || !indexed(set, column)) {
        return;
    }
    if (!reading_) {
        changes_ = sqlite3_total_changes64(set.db());
    }
    // The set's own condition: the same records, and SQLite picks the index that holds the
    // column (and the condition's columns, for a category).
    const QString where =
        set.condition.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(set.condition);
    Statement rows(set.db(),
                   QStringLiteral("SELECT rowid, %1 FROM %2%3")
                       .arg(quoted(set.columns[column]), quoted(set.table), where),
                   set.base->name);
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->rowids = set.rowids;
    snapshot->values.assign(snapshot->rowids.size(), Snapshot::Stored());
    into.known.assign(snapshot->rowids.size(), false);
    std::size_t next = 0;
    while (rows.step()) {
        const std::optional<std::size_t> at = locate(*snapshot, rows.columnInteger(0), next);
        if (!at) {
            continue;
        }
        next = *at + 1;
        Snapshot::Stored& stored = snapshot->values[*at];
        stored.type = rows.columnType(1);
        if (stored.type == SQLITE_INTEGER) {
            stored.integer = rows.columnInteger(1);
        } else if (stored.type == SQLITE_FLOAT) {
            stored.real = rows.columnReal(1);
        } else if (stored.type != SQLITE_NULL) {
            const QByteArrayView text = rows.columnText(1);
            stored.offset = snapshot->texts.size();
            stored.bytes = int(text.size());
            snapshot->texts.append(text.data(), std::size_t(text.size()));
        }
        into.known[*at] = true;
    }
    snapshot->texts.shrink_to_fit();
    into.read = std::move(snapshot);
    into.state = State::Read;
    reading_ = true;
    ++readCounts().columnsAtOnce;
}

void ColumnCache::beforeWrite(sqlite3* db) {
    if (reading_ && !stopped_ && !inStep(db)) {
        stop();
    }
}

void ColumnCache::afterWrite(sqlite3_int64 rowid) {
    if (!reading_ || stopped_) {
        return;
    }
    // The record written is the one change the cache follows; any other (a trigger's) leaves
    // the count ahead, and the next read stops the cache.
    changes_ += 1;
    for (auto& [index, c] : columns_) {
        if (c.state != State::Read) {
            continue;
        }
        if (const std::optional<std::size_t> at = locate(*c.read, rowid, 0)) {
            c.known[*at] = false;
        }
    }
}

ColumnCache::Snapshots ColumnCache::kept(sqlite3* db) const {
    Snapshots columns;
    if (stopped_ || (reading_ && !inStep(db))) {
        return columns;
    }
    for (const auto& [index, c] : columns_) {
        // A record written through the set, even back to its value, is read afresh.
        if (c.state == State::Read &&
            std::find(c.known.begin(), c.known.end(), false) == c.known.end()) {
            columns.emplace(index, c.read);
        }
    }
    return columns;
}

void ColumnCache::adopt(sqlite3* db, const Snapshots& columns) {
    for (const auto& [index, snapshot] : columns) {
        Column& c = columns_[index];
        c.state = State::Read;
        c.read = snapshot;
        c.known.assign(snapshot->rowids.size(), true);
    }
    if (!columns.empty()) {
        reading_ = true;
        changes_ = sqlite3_total_changes64(db);
    }
}

void ColumnCache::stop() {
    stopped_ = true;
    columns_.clear();
}

void ColumnCache::clear() {
    columns_.clear();
    reading_ = false;
}

std::optional<std::size_t> ColumnCache::locate(const Snapshot& c, sqlite3_int64 rowid,
                                               std::size_t hint) {
    if (hint < c.rowids.size() && c.rowids[hint] == rowid) {
        return hint;
    }
    // A table whose records were never deleted numbers them without gaps: the place of a rowid
    // is its distance from the first, whatever order the index hands them in.
    if (!c.rowids.empty() && rowid >= c.rowids.front()) {
        const auto dense = static_cast<std::size_t>(rowid - c.rowids.front());
        if (dense < c.rowids.size() && c.rowids[dense] == rowid) {
            return dense;
        }
    }
    const auto found = std::lower_bound(c.rowids.begin(), c.rowids.end(), rowid);
    if (found == c.rowids.end() || *found != rowid) {
        return {};
    }
    return static_cast<std::size_t>(found - c.rowids.begin());
}

bool ColumnCache::inStep(sqlite3* db) const {
    return sqlite3_total_changes64(db) == changes_;
}

}  // namespace platform::data
