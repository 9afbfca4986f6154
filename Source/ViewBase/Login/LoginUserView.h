#pragma once

#include "Platform/UI/UserWidget.h"

class UButtonImageWidget;
class UButtonTextWidget;

// One saved user in the login view's list.
class ULoginUserView : public UUserWidget {
public:
    explicit ULoginUserView(const QString& Name);

    UButtonTextWidget* const BTNUser;
    UButtonImageWidget* const BTNDelete;
};
