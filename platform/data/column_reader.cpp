#include "platform/data/column_reader.h"

#include "platform/core/error.h"
#include "platform/data/base_file.h"
#include "platform/data/errors.h"
#include "platform/data/statement.h"
#include "platform/files/disk_names.h"
#include "platform/files/names.h"

namespace platform::data {

QStringList readColumn(const QString& name, const QString& table, const QString& column) {
    const QString path = files::resolve(name);
    checkBaseHeader(path, name);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(files::nativePath(path).constData(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const Connection db(raw);
    if (rc != SQLITE_OK) {
        raiseSqlite(rc, raw, name);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 5000);
    // A quoted name that matches no column must be an error, not a text read on every row.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);

    Statement rows(raw, QStringLiteral("SELECT %1 FROM %2").arg(quoted(column), quoted(table)),
                   name);
    QStringList texts;
    while (rows.step()) {
        texts << rows.column(0).toText();
    }
    return texts;
}

}  // namespace platform::data
