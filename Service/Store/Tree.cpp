#include "Service/Store/Tree.h"

Json NestRows(Json Rows, const std::string& RootId, const char* IdKey, const char* ChildrenKey)
{
    std::unordered_map<std::string, Json::array_t> RowsByParent;
    for (Json& Row : Rows) {
        const std::string ParentId = Row["parent_id"];
        Row.erase("parent_id");
        RowsByParent[ParentId].push_back(std::move(Row));
    }

    const std::function<Json(const std::string&)> TakeChildren = [&](const std::string& ParentId) -> Json {
        Json::array_t Children = std::move(RowsByParent[ParentId]);
        for (Json& Child : Children)
            Child[ChildrenKey] = TakeChildren(Child[IdKey]);
        return Children;
    };
    return TakeChildren(RootId);
}
