#pragma once

#include "Service/Store/Kind.h"

class ActionCall;

// The bodies of the actions, grouped by the file that holds them. ActionTable.cpp gives them their names.
namespace Actions {

// AccountActions.cpp
void Login(ActionCall& Call);
void Logout(ActionCall& Call);
void Heart(ActionCall& Call);
void GetConfig(ActionCall& Call);
void SetConfig(ActionCall& Call);

// LibraryActions.cpp
void ListClasses(ActionCall& Call);
void ListModules(ActionCall& Call);
void DescribeModule(ActionCall& Call);
void ListPrivateModules(ActionCall& Call);

// FavoriteActions.cpp
void ListFavorites(ActionCall& Call);
void AddFavorite(ActionCall& Call);
void RemoveFavorites(ActionCall& Call);

// FolderActions.cpp
void ListFolders(ActionCall& Call, EKind Kind);
void CreateFolder(ActionCall& Call, EKind Kind);
void RenameFolder(ActionCall& Call, EKind Kind);
void ListPanelFolders(ActionCall& Call);
void CreatePanelFolder(ActionCall& Call);
void RenamePanelFolder(ActionCall& Call);
void DeletePanelFolder(ActionCall& Call);
void DeleteFavoriteFolder(ActionCall& Call);
void DeletePrivateFolder(ActionCall& Call);
// The parameter "dir_id", which must be the root of that kind or one of the caller's folders of it.
qint64 ReadFolderId(ActionCall& Call, EKind Kind);

// ItemActions.cpp
void ListItems(ActionCall& Call, EKind Kind);
void CreateItem(ActionCall& Call, EKind Kind);
void ReadOwnItem(ActionCall& Call, EKind Kind);
void ReadAnyItem(ActionCall& Call, EKind Kind);
void DeleteItems(ActionCall& Call, EKind Kind);
void UpdateSolution(ActionCall& Call);
void CopySolutions(ActionCall& Call);
void ListRecycled(ActionCall& Call);
void RestoreRecycled(ActionCall& Call);

// ShareActions.cpp
void CreateShare(ActionCall& Call);
void ViewShare(ActionCall& Call);

// UploadActions.cpp
void UploadLogo(ActionCall& Call);
void UploadImage(ActionCall& Call);
void SignPanoramaUpload(ActionCall& Call);
void RegisterPanorama(ActionCall& Call);
// The object store's form post.
void StoreObject(ActionCall& Call);

} // namespace Actions
