#include "ViewBase/Library/LibraryDirWidget.h"

#include "ViewBase/Widget/Controls.h"

ULibraryDirWidget::ULibraryDirWidget()
{
    Padding = {Style::Grid(), 0, Style::Grid(), 0};
    Controls::ApplyFlatStyle(*this);
}

void ULibraryDirWidget::SetClassDir(ELibraryDirType Type, const std::shared_ptr<FLibraryClass>& Class)
{
    DirType = Type;
    ClassDir = Class;
    FavoriteDir.reset();
    PrivateDir.reset();
    bEnableRightMouse = true;
}

void ULibraryDirWidget::SetFavoriteDir(const std::shared_ptr<FLibraryFavoriteDir>& Dir)
{
    DirType = ELibraryDirType::Favorite;
    ClassDir.reset();
    FavoriteDir = Dir;
    PrivateDir.reset();
    bEnableRightMouse = true;
}

void ULibraryDirWidget::SetPrivateDir(const std::shared_ptr<FLibraryPrivateDir>& Dir)
{
    DirType = ELibraryDirType::Private;
    ClassDir.reset();
    FavoriteDir.reset();
    PrivateDir = Dir;
    bEnableRightMouse = true;
}
