#pragma once

#include "ModuleBase/Library/LibraryTypes.h"
#include "ModuleBase/Net/NetResponse.h"
#include "Platform/Core/Color.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Strings.h"

#include <QDateTime>

#include <map>
#include <memory>
#include <vector>

// One item of a library listing: a model or a material of a class, a favourite, or a private model.
class ULibraryContent : public UObject {
public:
    // The listing that made it.
    ELibraryDirType DirType = ELibraryDirType::No;
    bool bIsModel = false;
    QString Source;
    QString Name;
    // The smallest and the largest logo of a model; a material's logo text as the server gave it.
    QString Icon;
    QString BigIcon;
    QString SN;
    QString Downloads;
    QString ModuleID;
    QString Dimension;
    QString BuyURL;
    QString Comments;
    // The favourite folder and entry, empty while the item is no favourite.
    QString DirID;
    QString CollectID;
};

// What is needed to load a model.
struct FLibraryDetail {
    QString SN;
    QString Type;
    QString Source;
    QString Path;
};

// Each listing request remembers when it was sent, so that the answer to a list that was left is dropped.
class LibraryListResponse : public NetResponse {
public:
    int CurrPage = 1;
    int PageCount = 20;
    QString Name;
    // Set by the module: its count of first pages at sending, and whether the reply came too late to be shown.
    int Listing = 0;
    bool bSuperseded = false;
};

// A page of a class of the model or the material library.
class LibraryClassResponse : public LibraryListResponse {
public:
    bool bModel = true;
    QString ClassID;
    ELibrarySortType SortType = ELibrarySortType::None;
    // Filter parameter to the chosen values.
    StringMap<std::vector<QString>> Params;
    std::vector<QString> Brands;
};

// A page of a favourite folder; "0" is the default one.
class LibraryFavoriteResponse : public LibraryListResponse {
public:
    QString DirID;
    QString ClassID;
    // Of the whole folder, filled by the reply: class id to class name.
    StringMap<QString> ClassNames;
};

// A page of a private folder; "0" is the top.
class LibraryPrivateResponse : public LibraryListResponse {
public:
    QString DirID;
    QString ModuleID;
    QString SN;
};

struct FLibraryParam {
    QString ID;
    // 2 offers colours, any other type texts.
    int Type = 0;
    QString Name;
    StringMap<FLinearColor> ColorEnums;
    std::vector<QString> Enums;
};

struct FLibraryBrand {
    QString ID;
    QString Name;
    QString Logo;
};

struct FLibraryClass {
    QString ID;
    QString Name;
    QString Logo;
    std::vector<QString> ParamIDs;
    std::vector<QString> BrandIDs;
    std::weak_ptr<FLibraryClass> Parent;
    std::vector<std::shared_ptr<FLibraryClass>> Children;
};

// One catalogue: the model or the material classes, with the parameters and brands they name.
struct FLibraryClassData {
    std::vector<std::shared_ptr<FLibraryClass>> Classes;
    StringMap<FLibraryParam> Params;
    StringMap<FLibraryBrand> Brands;
};

struct FLibraryFavoriteDir {
    QString DirID;
    QString DirName;
    // Invalid until the next full load after a folder is made.
    QDateTime CreateDate;
};

struct FLibraryPrivateDir {
    QString DirID;
    QString DirName;
    QDateTime CreateDate;
    std::weak_ptr<FLibraryPrivateDir> Parent;
    std::vector<std::shared_ptr<FLibraryPrivateDir>> Children;
};

// Everything that the library's navigation shows, from one load.
struct FLibraryDirData {
    FLibraryClassData ModelClass;
    FLibraryClassData MaterialClass;
    std::vector<std::shared_ptr<FLibraryFavoriteDir>> FavoriteDirs;
    std::vector<std::shared_ptr<FLibraryPrivateDir>> PrivateDirs;
};

// A folder or favourite operation. ID is the folder, parent, model or favourite entry it is about, and after a
// successful create the new folder.
class LibraryDirResponse : public NetResponse {
public:
    // Favourites: 0 create, 1 rename, 2 delete folder, 3 add, 4 remove a model. Private: 0 create, 1 rename, 2 delete.
    int Type = 0;
    QString ID;
    QString Name;
};
