// Scoped transaction over SQLiteDB::exec: "BEGIN", then "END" or "ROLLBACK".
#include "store/SQLiteAutoTransaction.h"

#include "store/SQLiteDB.h"

#include <sqlite3.h>

namespace quorvik {

SQLiteAutoTransaction::SQLiteAutoTransaction(SQLiteDB* database) : m_database(database) {
    if (!m_database) return;
    if (m_database->isOpen()) m_database->exec("BEGIN");
    // The transaction becomes active even when "BEGIN" did not run, so the destructor still calls
    // commit(). With no open connection, commit() just returns false.
    m_active = true;
}

SQLiteAutoTransaction::~SQLiteAutoTransaction() {
    if (m_active) commit();
}

bool SQLiteAutoTransaction::begin() {
    if (!m_database || m_active) return false;
    m_active = true;
    if (!m_database->isOpen()) return false;
    return m_database->exec("BEGIN") == SQLITE_OK;
}

bool SQLiteAutoTransaction::commit() {
    if (!m_database) return false;
    // Cleared before any outcome, so the destructor never commits a second time after an explicit
    // commit or a refused "END".
    m_active = false;
    if (!m_database->isOpen()) return false;
    if (m_database->exec("END") == SQLITE_OK) return true;
    if (m_database->inTransaction()) m_database->exec("ROLLBACK");
    return false;
}

bool SQLiteAutoTransaction::rollback() {
    if (!m_database) return false;
    m_active = false;
    // The inTransaction check keeps "ROLLBACK" from running when no transaction is open, which
    // SQLite would report as an error.
    if (!m_database->isOpen() || !m_database->inTransaction()) return false;
    return m_database->exec("ROLLBACK") == SQLITE_OK;
}

}  // namespace quorvik
