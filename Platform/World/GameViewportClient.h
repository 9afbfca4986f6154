#pragma once

#include "Platform/Core/Object.h"

// What the application has to say about its window's picture and its close button.
class UGameViewportClient : public UObject {
public:
    // False keeps the window open.
    virtual bool WindowCloseRequested() { return true; }
};
