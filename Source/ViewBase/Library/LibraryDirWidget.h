#pragma once

#include "ModuleBase/Library/LibraryRecords.h"
#include "ViewBase/Widget/Buttons.h"

// The button of a class or a folder in the library's navigation. It holds what it stands for weakly, so a reloaded
// catalogue leaves it standing for nothing.
class ULibraryDirWidget : public UButtonTextWidget {
public:
    ULibraryDirWidget();

    // Each also lets the button report right clicks.
    void SetClassDir(ELibraryDirType Type, const std::shared_ptr<FLibraryClass>& Class);
    void SetFavoriteDir(const std::shared_ptr<FLibraryFavoriteDir>& Dir);
    void SetPrivateDir(const std::shared_ptr<FLibraryPrivateDir>& Dir);

    ELibraryDirType DirType = ELibraryDirType::No;
    std::weak_ptr<FLibraryClass> ClassDir;
    std::weak_ptr<FLibraryFavoriteDir> FavoriteDir;
    std::weak_ptr<FLibraryPrivateDir> PrivateDir;
};
