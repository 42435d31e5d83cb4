// Tables beside the entries: their statements are written from the program's descriptions,
// whose names are checked to be plain words, so nothing but those names reaches the SQL text.
#include "store_tables.h"

#include <sqlite3.h>

#include <stdexcept>

namespace platform {

namespace {

// Turns table descriptions into SQL text and moves rows between SQLite statements, StoreRow and
// maps in memory. The statement builders paste names in unchecked, so checkTable or checkRow has
// to pass first. selectSql with rowAt, and upsertSql with bindRow, work as pairs that rely on one
// order: the key, then the columns as described. readTables goes by what the file itself holds
// instead, and rowOf later fits those maps to a description, with columnsOf as the way back. No
// state is kept between calls.
bool plainWord(const std::string& name) {
    if (name.empty() || !(name[0] == '_' || (name[0] >= 'a' && name[0] <= 'z'))) return false;
    for (char c : name)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string columnList(const StoreTable& table) {
    // Starting with the key means the list is never empty and each later column can simply put a
    // comma before itself.
    std::string list = table.keyColumn;
    for (const StoreTable::Column& c : table.columns) list += ", " + c.name;
    return list;
}

Preferences::Value emptyOf(StoreTable::Column::Kind kind) {
    if (kind == StoreTable::Column::Kind::Integer) return 0;
    return std::string();
}

}  // namespace

// Copies the text out, because SQLite's pointer lasts only until the statement steps on or is
// finalized. The byte count keeps text with embedded zero bytes whole, and NULL reads as an empty
// string.
std::string columnText(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? std::string(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(st, column)))
                : std::string();
}

void checkTable(const StoreTable& table) {
    // The entries live in prefs, so a described table may not take that name.
    bool plain = plainWord(table.name) && table.name != "prefs" && plainWord(table.keyColumn);
    for (const StoreTable::Column& c : table.columns) plain = plain && plainWord(c.name);
    if (!plain) throw std::logic_error("store table '" + table.name + "': names must be plain lower-case words");
}

void checkRow(const StoreTable& table, const StoreRow& row) {
    checkTable(table);
    // upsertSql numbers its parameters by the columns while bindRow numbers them by the fields, so
    // the two counts must agree.
    if (row.fields.size() != table.columns.size())
        throw std::logic_error("store table '" + table.name + "': a row of " + std::to_string(row.fields.size()) +
                               " fields for " + std::to_string(table.columns.size()) + " columns");
}

std::string createSql(const StoreTable& table) {
    // NOT NULL is spelled out because SQLite otherwise accepts NULL in a text primary key. A table
    // scores with key id and an integer best gives "CREATE TABLE IF NOT EXISTS scores(id TEXT
    // PRIMARY KEY NOT NULL, best INTEGER NOT NULL)".
    std::string sql = "CREATE TABLE IF NOT EXISTS " + table.name + "(" + table.keyColumn + " TEXT PRIMARY KEY NOT NULL";
    for (const StoreTable::Column& c : table.columns)
        sql += ", " + c.name + (c.kind == StoreTable::Column::Kind::Integer ? " INTEGER NOT NULL" : " TEXT NOT NULL");
    return sql + ")";
}

std::string selectSql(const StoreTable& table, const std::string& tail) {
    return "SELECT " + columnList(table) + " FROM " + table.name + " " + tail;
}

std::string upsertSql(const StoreTable& table) {
    std::string values = "?1", updates;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        // ?1 is the key, so column 0 is ?2. Columns best and name give VALUES(?1, ?2, ?3) and SET
        // best = ?2, name = ?3; a numbered parameter may appear twice, so each value is bound
        // once.
        std::string parameter = "?" + std::to_string(i + 2);
        values += ", " + parameter;
        updates += (i ? ", " : "") + table.columns[i].name + " = " + parameter;
    }
    std::string sql = "INSERT INTO " + table.name + "(" + columnList(table) + ") VALUES(" + values + ") ";
    // A table with a key and no columns has nothing to set, and SET with an empty list is not
    // valid SQL.
    if (updates.empty()) return sql + "ON CONFLICT(" + table.keyColumn + ") DO NOTHING";
    return sql + "ON CONFLICT(" + table.keyColumn + ") DO UPDATE SET " + updates;
}

StoreRow rowAt(sqlite3_stmt* st, const StoreTable& table) {
    StoreRow row{columnText(st, 0), {}};
    row.fields.reserve(table.columns.size());
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        // Result columns count from 0 and the key holds 0, so description column 0 is read at 1.
        int at = static_cast<int>(i) + 1;
        if (table.columns[i].kind == StoreTable::Column::Kind::Integer)
            row.fields.emplace_back(static_cast<int>(sqlite3_column_int64(st, at)));
        else
            row.fields.emplace_back(columnText(st, at));
    }
    return row;
}

void bindRow(sqlite3_stmt* st, const StoreRow& row) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the row may change or go before the
    // statement is stepped.
    sqlite3_bind_text(st, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
    // Parameters count from 1, unlike result columns, and the key has taken the first.
    int at = 2;
    for (const StoreRow::Field& field : row.fields) {
        if (const int* n = std::get_if<int>(&field)) {
            sqlite3_bind_int64(st, at++, *n);
        } else {
            const std::string& text = std::get<std::string>(field);
            sqlite3_bind_text(st, at++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
}

// pk is 0 for a column outside the primary key, else its place in the key from 1. A key of two
// columns gives 1 and 2, so keys is 2 and the answer is false; a missing table or one without a
// key gives no such column and is false too.
bool keyedTable(sqlite3* db, const std::string& name) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT pk FROM pragma_table_info(?1)", -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int keys = 0, firstKeys = 0, rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        int pk = sqlite3_column_int(st, 0);
        keys += pk != 0;
        firstKeys += pk == 1;
    }
    sqlite3_finalize(st);
    // A loop that ended on an error may have missed columns, so only a complete listing counts.
    return rc == SQLITE_DONE && keys == 1 && firstKeys == 1;
}

namespace {
// The name of a table's key column, or empty.
std::string keyColumnOf(sqlite3* db, const std::string& name) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) WHERE pk = 1", -1, &st, nullptr) != SQLITE_OK)
        return {};
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    std::string key = sqlite3_step(st) == SQLITE_ROW ? columnText(st, 0) : std::string();
    sqlite3_finalize(st);
    return key;
}

void readTable(sqlite3* db, const std::string& name,
               std::map<std::string, std::map<std::string, Preferences::Value>>& out) {
    std::string key = keyColumnOf(db, name);
    sqlite3_stmt* st = nullptr;
    // The name comes from the file itself: quoted as an identifier, never trusted as SQL.
    char* sql = sqlite3_mprintf("SELECT * FROM \"%w\"", name.c_str());
    // The %w above doubles quotation marks inside the name, so a"b becomes "a""b". The text is
    // null when memory runs out, which is treated like a failed prepare.
    int rc = sql ? sqlite3_prepare_v2(db, sql, -1, &st, nullptr) : SQLITE_NOMEM;
    sqlite3_free(sql);
    if (key.empty() || rc != SQLITE_OK) {
        // Finalizing a null statement does nothing, so both failures can share this exit.
        sqlite3_finalize(st);
        return;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::map<std::string, Preferences::Value> columns;
        std::string rowKey;
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
            std::string column = sqlite3_column_name(st, i);
            if (column == key) {
                rowKey = columnText(st, i);
            } else if (sqlite3_column_type(st, i) == SQLITE_INTEGER) {
                columns[column] = static_cast<int>(sqlite3_column_int64(st, i));
            } else {
                // Reals and other non-integer values are kept as text, NULL as an empty string.
                columns[column] = columnText(st, i);
            }
        }
        out[rowKey] = std::move(columns);
    }
    sqlite3_finalize(st);
}
}  // namespace

void readTables(sqlite3* db, MemoryTables& out) {
    out.clear();
    sqlite3_stmt* st = nullptr;
    // The underscore is a wildcard in LIKE, so it is escaped: sqlite_sequence is left out, while a
    // table named sqlitex is still read.
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'prefs' "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                           -1, &st, nullptr) != SQLITE_OK)
        return;
    std::vector<std::string> names;
    while (sqlite3_step(st) == SQLITE_ROW) names.push_back(columnText(st, 0));
    sqlite3_finalize(st);
    // out[name] makes the entry before reading, so a table that yields no rows still appears, as
    // an empty map.
    for (const std::string& name : names) readTable(db, name, out[name]);
}

StoreRow rowOf(const StoreTable& table, const std::string& key,
               const std::map<std::string, Preferences::Value>& columns) {
    StoreRow row{key, {}};
    row.fields.reserve(table.columns.size());
    for (const StoreTable::Column& c : table.columns) {
        auto it = columns.find(c.name);
        // The value must be an int exactly when the column is an integer one: text "7" stored for
        // an integer column reads as 0, not 7.
        bool fits = it != columns.end() &&
                    (std::holds_alternative<int>(it->second) == (c.kind == StoreTable::Column::Kind::Integer));
        row.fields.push_back(fits ? it->second : emptyOf(c.kind));
    }
    return row;
}

std::map<std::string, Preferences::Value> columnsOf(const StoreTable& table, const StoreRow& row) {
    std::map<std::string, Preferences::Value> columns;
    // The key is left out, as the maps hold it outside the columns. Fields match names by
    // position, so there must be no more fields than columns.
    for (std::size_t i = 0; i < row.fields.size(); ++i) columns[table.columns[i].name] = row.fields[i];
    return columns;
}

}  // namespace platform
