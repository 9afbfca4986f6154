#pragma once

#include "ModuleBase/Library/LibraryRecords.h"
#include "Platform/UI/UserWidget.h"

class UButtonBaseWidget;
class UImage;
class UResourceLoadBase;
class UWrapBox;
class ULibraryDirWidget;
class ULibraryView;

// One top class of the library's first view: its picture and name, which both open it, and a button for each of its
// sub-classes.
class ULibraryTitleView : public UUserWidget {
public:
    ULibraryTitleView();

    void Init(ULibraryView* Page, ELibraryDirType Menu, const std::shared_ptr<FLibraryClass>& Class);
    // Collapses the sub-classes of these ids and shows the others.
    void UpdateSubtitleShow(const std::vector<QString>& Hidden);
    const QString& GetClassID() const { return ClassID; }

    ULibraryDirWidget* const BTNTitle;
    UImage* const IMGIcon;
    UWrapBox* const WRBSub;

private:
    // Holds the picture, which opens the class as its name does.
    UButtonBaseWidget* const BTNIcon;

    void TitleOnClick(UButtonBaseWidget* Button);
    void IconOnLoad(UResourceLoadBase& Request);

    QPointer<ULibraryView> OwnView;
    QString ClassID;
};
