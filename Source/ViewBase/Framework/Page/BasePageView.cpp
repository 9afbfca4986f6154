#include "ViewBase/Framework/Page/BasePageView.h"

void UBasePageView::ApplySetting(const FViewPageFloatingSetting& Setting)
{
    Title = Setting.Title;
    Icon = Setting.Icon;
    bCanResize = Setting.bCanResize;
    MinResize = Setting.MinResize;
    FirstShowSize = Setting.FirstShowSize;
    FirstShowType = Setting.FirstShowType;
    FirstShowDirType = Setting.FirstShowDirType;
}
