#pragma once

#include "ModuleBase/Log/Log.h"

#include <functional>
#include <map>

// The rows of a table by one of their fields. Of two rows with one key the first counts, and the second is logged.
template <std::ranges::range Rows, class Row, class Key>
std::map<Key, Row> KeyRows(Rows&& Table, Key Row::*Field)
{
    std::map<Key, Row> Keyed;
    for (const Row& Each : Table)
        if (!Keyed.emplace(Each.*Field, Each).second)
            Log(ELogLevel::Error, static_cast<qint64>(Each.*Field));
    return Keyed;
}
