// The SQL of the program's tables in the preference store: statements made from a table's
// description, rows read from and bound to them, and every table of a file read into memory.
#pragma once

#include <map>
#include <string>

#include "platform/prefs.h"
#include "platform/store_table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Rows held in memory: by table name, then key, then column name.
using MemoryTables = std::map<std::string, std::map<std::string, std::map<std::string, Preferences::Value>>>;

std::string columnText(sqlite3_stmt* st, int column);

// Throws std::logic_error for a name that is not a plain lower-case word, or the entries' own.
void checkTable(const StoreTable& table);
// The same, and a row with a field for each column.
void checkRow(const StoreTable& table, const StoreRow& row);
// CREATE TABLE IF NOT EXISTS: the key a text primary key, every column NOT NULL.
std::string createSql(const StoreTable& table);
// SELECT of the key and the columns in the table's order, followed by tail ("WHERE ...").
std::string selectSql(const StoreTable& table, const std::string& tail);
// INSERT of a row (?1 the key, then the columns) that takes the place of its key's row.
std::string upsertSql(const StoreTable& table);

// The row at a statement made by selectSql.
StoreRow rowAt(sqlite3_stmt* st, const StoreTable& table);
void bindRow(sqlite3_stmt* st, const StoreRow& row);

// Whether a table of the file is one of this kind: its primary key one column.
bool keyedTable(sqlite3* db, const std::string& name);
// Every row of every table of the file but the entries'; a table that cannot be read adds none.
void readTables(sqlite3* db, MemoryTables& out);
// A row held in memory as the table describes it; a column it lacks reads as 0 or empty.
StoreRow rowOf(const StoreTable& table, const std::string& key,
               const std::map<std::string, Preferences::Value>& columns);
std::map<std::string, Preferences::Value> columnsOf(const StoreTable& table, const StoreRow& row);

}  // namespace platform
