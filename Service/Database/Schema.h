#pragma once

class Database;

namespace Schema {

// False, with nothing changed, when that fails or a newer service wrote the tables.
bool BringUpToDate(Database& Records);

} // namespace Schema
