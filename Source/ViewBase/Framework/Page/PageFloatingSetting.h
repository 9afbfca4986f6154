#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/Picture.h"
#include "ViewBase/Framework/ViewTypes.h"

// How a theme frames a page. Sizes include the frame.
struct FViewPageFloatingSetting {
    FText Title;
    FPicture Icon;
    EViewPageType Type = EViewPageType::No;
    bool bCanResize = false;
    FVector2D MinResize{0};
    // A side of 0 follows the page's content.
    FVector2D FirstShowSize{0};
    EViewShowType FirstShowType = EViewShowType::Border;
    EViewShowDirType FirstShowDirType = EViewShowDirType::LeftBottom;
};
