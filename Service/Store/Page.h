#pragma once

#include "Platform/Core/Json.h"

// Which rows of a list are wanted.
struct FPageRange {
    qint64 Limit = 0;
    qint64 Offset = 0;
};

struct FPage {
    // From the rows of a statement that gives the total first and then the ids on the page, in one column.
    static FPage FromTotalAndIds(const Json& Numbers, const std::function<Json(qint64 Id)>& Describe);

    qint64 Total = 0; // of all pages
    Json Rows = Json::array();
};
