#pragma once

#include "Service/Database/Database.h"
#include "Service/Store/Kind.h"
#include "Service/Store/Page.h"

// A solution, material, image, moulding or template of one user. An image is a file at Path; the others are a text.
struct FItem {
    qint64 UserId = 0;
    EKind Kind = EKind::Solution;
    qint64 FolderId = 0;
    std::string_view Name;
    std::string_view Logo;
    std::string_view File;
    std::string_view ZipType;
    std::string_view Path;
    qint64 Size = std::ssize(File); // bytes
};

// What is not set stays.
struct FItemChange {
    std::optional<std::string_view> Name;
    std::optional<std::string_view> Logo;
    std::optional<std::string_view> File;
};

enum class EItemSort { UpdateDate, CreateDate, Name };

struct FItemQuery {
    qint64 UserId = 0;
    EKind Kind = EKind::Solution;
    std::optional<qint64> FolderId; // none for all folders
    std::string_view NamePart;
    EItemSort Sort = EItemSort::UpdateDate;
    bool bDescending = true;
    FPageRange Range;
};

namespace Items {

// False for what lies in the recycle bin.
bool IsOwnedBy(Transaction& Db, qint64 UserId, EKind Kind, qint64 ItemId);

qint64 Add(Transaction& Db, const FItem& Item);
void Change(Transaction& Db, qint64 ItemId, const FItemChange& Change);
void Copy(Transaction& Db, qint64 ItemId, qint64 FolderId);

// "id", "dir_id", "name", "path", "logo", "size", "zip_type", "create_date" and "update_date".
Json Describe(Transaction& Db, qint64 ItemId);
FPage List(Transaction& Db, const FItemQuery& Query);

// Whoever owns it, and also from the recycle bin.
std::optional<std::string> ReadFile(Transaction& Db, EKind Kind, qint64 ItemId);

} // namespace Items
