#pragma once

#include "ViewBase/Widget/Controls.h"

// The cross in the corner of a panel, dialog or toast.
inline UButtonImageWidget* NewCloseButton(Delegate<void()> Close)
{
    UButtonImageWidget* Button = Controls::IconButton("x", {"View", "Close", "关闭"});
    Button->setObjectName("BTNClose");
    Button->EventKey = "Close";
    Button->OnClick(Button, [Close = std::move(Close)] { Close.ExecuteIfBound(); });
    return Button;
}
