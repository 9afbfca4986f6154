#pragma once

#include "Platform/Core/Json.h"

// Turns rows that name their "parent_id" into the nested lists of a reply, keeping their order.
Json NestRows(Json Rows, const std::string& RootId, const char* IdKey, const char* ChildrenKey);
