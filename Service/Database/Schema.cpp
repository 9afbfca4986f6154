#include "Service/Database/Schema.h"

#include "Service/Database/Database.h"

namespace Schema {
namespace {

// Entry N leads from version N to N + 1 and ends by saying so. Add entries; never edit one that has shipped.
// Times are milliseconds since 1970, UTC. AUTOINCREMENT keeps an id from being used twice.
constexpr Sql Migrations[] = {R"(
    CREATE TABLE secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL);

    CREATE TABLE users (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        password_hash TEXT NOT NULL);
    CREATE TABLE logins (
        token_hash TEXT PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES users,
        expires INTEGER NOT NULL);
    CREATE TABLE configs (
        user_id INTEGER PRIMARY KEY REFERENCES users,
        version TEXT NOT NULL,
        value TEXT NOT NULL);

    -- One deletion: of an item, or of a folder with all that was in it. What it took carries its id.
    CREATE TABLE recycled (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL REFERENCES users,
        name TEXT NOT NULL, logo TEXT NOT NULL, type TEXT NOT NULL, size INTEGER NOT NULL,
        deleted INTEGER NOT NULL);
    CREATE INDEX recycled_by_user ON recycled (user_id);

    -- Roots have no row. They are the ids 0 to 5, so real folders start above them.
    CREATE TABLE folders (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL REFERENCES users,
        kind INTEGER NOT NULL, parent_id INTEGER NOT NULL, name TEXT NOT NULL, created INTEGER NOT NULL,
        recycle_id INTEGER);
    CREATE INDEX folders_by_user ON folders (user_id, kind);
    CREATE INDEX folders_by_parent ON folders (parent_id);
    INSERT INTO sqlite_sequence VALUES ('folders', 100);

    CREATE TABLE items (
        id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (id <= 2147483647),
        user_id INTEGER NOT NULL REFERENCES users,
        kind INTEGER NOT NULL, dir_id INTEGER NOT NULL,
        name TEXT NOT NULL COLLATE NOCASE, logo TEXT NOT NULL, path TEXT NOT NULL, zip_type TEXT NOT NULL,
        size INTEGER NOT NULL, created INTEGER NOT NULL, updated INTEGER NOT NULL,
        recycle_id INTEGER);
    CREATE INDEX items_for_lists ON items (user_id, kind, recycle_id, dir_id, updated, created, name);
    -- Apart from the items, so that a list never reads past them.
    CREATE TABLE documents (item_id INTEGER PRIMARY KEY REFERENCES items, file TEXT NOT NULL);

    CREATE TABLE shares (
        code TEXT PRIMARY KEY,
        item_id INTEGER NOT NULL REFERENCES items,
        last_day TEXT);
    CREATE TABLE panoramas (
        id TEXT PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES users,
        name TEXT NOT NULL, comments TEXT NOT NULL);

    CREATE TABLE classes (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        type INTEGER NOT NULL, parent_id INTEGER REFERENCES classes, name TEXT NOT NULL, logo TEXT NOT NULL);
    CREATE TABLE params (
        id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, type INTEGER NOT NULL, enums TEXT NOT NULL);
    CREATE TABLE brands (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, logo TEXT NOT NULL);
    CREATE TABLE class_params (
        class_id INTEGER REFERENCES classes, param_id INTEGER REFERENCES params, UNIQUE (class_id, param_id));
    CREATE TABLE class_brands (
        class_id INTEGER REFERENCES classes, brand_id INTEGER REFERENCES brands, UNIQUE (class_id, brand_id));
    -- Each class paired with itself and with every class below it.
    CREATE VIEW class_families (top_id, class_id) AS
        WITH RECURSIVE family (top_id, class_id) AS (
            SELECT id, id FROM classes
            UNION SELECT top_id, id FROM family JOIN classes ON parent_id = class_id)
        SELECT * FROM family;

    -- A module with an owner is private and lies in one of that user's private folders.
    CREATE TABLE modules (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        type INTEGER NOT NULL, class_id INTEGER REFERENCES classes, brand_id INTEGER REFERENCES brands,
        owner_id INTEGER REFERENCES users, dir_id INTEGER NOT NULL,
        source TEXT NOT NULL, name TEXT NOT NULL, sn TEXT NOT NULL, logo TEXT NOT NULL, path TEXT NOT NULL,
        dimension TEXT NOT NULL, buy_url TEXT NOT NULL, comments TEXT NOT NULL,
        downloads INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX modules_by_owner ON modules (owner_id, class_id);
    CREATE TABLE module_params (
        module_id INTEGER REFERENCES modules, param_id INTEGER REFERENCES params, value TEXT,
        PRIMARY KEY (module_id, param_id, value));
    CREATE TABLE favorites (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL REFERENCES users, module_id INTEGER NOT NULL REFERENCES modules,
        dir_id INTEGER NOT NULL,
        UNIQUE (user_id, module_id));

    PRAGMA user_version = 1;
)",
                              R"(
    -- A page of a folder is read in the order of one of these.
    CREATE INDEX items_by_update ON items (user_id, kind, dir_id, updated) WHERE recycle_id IS NULL;
    CREATE INDEX items_by_creation ON items (user_id, kind, dir_id, created) WHERE recycle_id IS NULL;
    CREATE INDEX items_by_name ON items (user_id, kind, dir_id, name) WHERE recycle_id IS NULL;

    PRAGMA user_version = 2;
)",
                              R"(
    -- The mouldings and templates that every new account starts with.
    CREATE TABLE starter_items (kind INTEGER NOT NULL, name TEXT NOT NULL, logo TEXT NOT NULL, file TEXT NOT NULL);

    PRAGMA user_version = 3;
)",
                              R"(
    -- The viewer port of each key that has streamed, so that a viewer's address outlives a restart.
    CREATE TABLE remote_ports (
        user_id INTEGER NOT NULL, user_key TEXT NOT NULL, port INTEGER NOT NULL, PRIMARY KEY (user_id, user_key));

    PRAGMA user_version = 4;
)"};

} // namespace

bool BringUpToDate(Database& Records)
{
    Transaction Db(Records, EDatabaseAccess::Write);
    const qint64 Version = Db.Number("PRAGMA user_version").value_or(0);
    if (Version < 0 || Version > std::ssize(Migrations)) {
        qWarning("The data folder was written by a newer version of the service");
        return false;
    }
    for (const Sql Migration : std::span(Migrations).subspan(Version))
        Db.RunScript(Migration);
    return Db.Commit();
}

} // namespace Schema
