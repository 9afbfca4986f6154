#pragma once

#include "Common/Tree/TreeBaseData.h"
#include "ModuleBase/Center/CenterPanelType.h"
#include "ModuleBase/Net/NetResponse.h"

#include <QDateTime>

class UTexture2D;

// One item of the user's own content on the server.
class UCenterContent : public UObject {
public:
    QString ID;
    QString Name;
    // Of the item's data on the server.
    QString Path;
    // The address of its picture.
    QString Logo;
    // In bytes.
    int Size = 0;
    // Invalid when the server gave none that reads.
    QDateTime CreateDate;
    QDateTime UpdateDate;
    // The picture once it was loaded, or for a moulding the full-size drawing of its outline.
    std::shared_ptr<UTexture2D> Icon;
};

// A solution file.
class UCenterFile : public UCenterContent {
public:
    QString Code;
    QString ZipType;
    QString Props;
    QString Comments;
    // The folder that holds it.
    QString DirID;
};

class UCenterMaterial : public UCenterContent {};
// An uploaded picture; its logo is its smallest thumbnail.
class UCenterTexture : public UCenterContent {};
class UCenterTemplate : public UCenterContent {};
// A moulding; its logo is the outline of its profile as drawing commands.
class UCenterLine : public UCenterContent {
public:
    // The small drawing of its outline, for a list row.
    std::shared_ptr<UTexture2D> LowIcon;
};

// An item in the recycle bin; what kind of item it was is its RelaType.
class UCenterRecycle : public UCenterContent {
public:
    QString RelaType;
};

// A server folder; its id is the node's ID.
class UCenterDir : public UTreeBaseData {
public:
    QString DirName;
    // A folder that is not usable offers no menu; one that is not editable cannot be renamed or deleted.
    bool bUsable = true;
    bool bEditable = false;
};

// A page of a panel's content. An empty DirID is the panel's root.
class CenterContentResponse : public NetResponse {
public:
    ECenterPanelType PanelType = ECenterPanelType::No;
    QString DirID;
    // Only items whose name holds this.
    QString Name;
    // From 1.
    int CurrPage = 1;
    int PageCount = 0;
    // The index of a sort order; any other value sorts as the server likes.
    int OrderType = -1;
    // Set by the module: the fresh listing this page belongs to, and how many of its records were new to the list.
    // A page of an older listing than the latest first page is dropped and adds nothing.
    int ListingNumber = 0;
    int AddedCount = 0;
};

// The folder tree of a panel.
class CenterDirTreeResponse : public NetResponse {
public:
    ECenterPanelType DirType = ECenterPanelType::No;
    // Set by the module; a tree asked for later replaces this one.
    int TreeNumber = 0;
};

// Creates, renames or deletes a folder. Dir is the folder the operation is on (for a create: the parent, none for the
// panel's root); Type is the caller's own.
class CenterDirResponse : public NetResponse {
public:
    int Type = 0;
    ECenterPanelType PanelType = ECenterPanelType::No;
    std::shared_ptr<UCenterDir> Dir;
    QString DirID;
    QString DirName;
    // The id of a created folder, from the reply.
    QString NewDirID;
};

// Renames a solution file.
class CenterFileResponse : public NetResponse {
public:
    std::shared_ptr<UCenterFile> File;
    QString Name;
};

// Deletes items of a panel; in the recycle bin, brings them back.
class CenterDeleteResponse : public NetResponse {
public:
    ECenterPanelType PanelType = ECenterPanelType::No;
    std::vector<QString> IDs;
};

// The folders into which a solution may be saved, filled by the reply.
class CenterSaveDirResponse : public NetResponse {
public:
    std::vector<std::shared_ptr<UCenterDir>> DirList;
};
