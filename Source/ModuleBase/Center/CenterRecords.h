#pragma once

#include "Common/Tree/TreeBaseData.h"
#include "ModuleBase/Center/CenterPanelType.h"
#include "ModuleBase/Net/NetResponse.h"

#include <QDateTime>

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
};

// The folder tree of a panel.
class CenterDirTreeResponse : public NetResponse {
public:
    ECenterPanelType DirType = ECenterPanelType::No;
};

// The folders into which a solution may be saved, filled by the reply.
class CenterSaveDirResponse : public NetResponse {
public:
    std::vector<std::shared_ptr<UCenterDir>> DirList;
};
