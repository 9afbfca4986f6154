#pragma once

#include "Service/Database/Database.h"

#include <vector>

enum class EModuleType { Model = 1, Material = 2 };

struct FCatalogueClass {
    EModuleType Type = EModuleType::Model;
    std::optional<qint64> Id; // for the few classes that the application knows by id
    std::optional<qint64> ParentId;
    std::string Name;
    std::string Logo;
    std::vector<qint64> ParamIds;
    std::vector<qint64> BrandIds;
};

// A model or material of the library. With an owner it is private, and lies in one of that user's private folders.
struct FCatalogueModule {
    EModuleType Type = EModuleType::Model;
    std::optional<qint64> ClassId;
    std::optional<qint64> BrandId;
    std::optional<qint64> OwnerId;
    qint64 FolderId = 0;
    std::string Source = "1"; // "2" when SN is the id of a template
    std::string Name;
    std::string SN;
    std::string Logo;
    std::string Path;
    std::string Dimension;
    std::string BuyUrl;
    std::string Comments;
    std::vector<std::pair<qint64, std::string>> ParamValues; // a filter parameter's id and one of its choices
};

// Fills the library. Each function gives the new id.
namespace Catalogue {

qint64 AddBrand(Transaction& Db, std::string_view Name, std::string_view Logo);

// Choices is a list of texts, or for a colour filter an object from name to "#RRGGBB".
qint64 AddParam(Transaction& Db, std::string_view Name, const Json& Choices);

qint64 AddClass(Transaction& Db, const FCatalogueClass& Class);
qint64 AddModule(Transaction& Db, const FCatalogueModule& Module);

} // namespace Catalogue
