#pragma once

#include "ModuleBase/Input/InputTypes.h"
#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/ViewTypes.h"

// The content paths at which the main view looks for its pages, popups and viewport overlays, and the HUD for a
// theme's main view: RegisterLayout<UOutlineView>(GetLayoutPath(EViewPageType::Outline)).

inline QString GetLayoutPath(EViewPageType Type)
{
    return QString("/VeloraCanvasLogic/ViewBase/View/BP_%1View").arg(EnumName(Type));
}

inline QString GetLayoutPath(EViewPopupType Type)
{
    return QString("/VeloraCanvasLogic/ViewBase/Popup/BP_%1View").arg(EnumName(Type));
}

inline QString GetLayoutPath(EInputWorkType Type)
{
    return QString("/VeloraCanvasLogic/ViewBase/Viewport/BP_%1ViewportView").arg(EnumName(Type));
}

inline QString GetThemePath(const QString& Theme)
{
    return QString("/VeloraCanvasLogic/Theme/%1/BP_%2_MainView").arg(Theme, Theme.left(1));
}
