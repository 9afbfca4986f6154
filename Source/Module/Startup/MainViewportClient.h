#pragma once

#include "Platform/World/GameViewportClient.h"

class UMainViewportClient : public UGameViewportClient {
public:
    // While a user is signed in the window stays open, and the interface is asked to end the run in order.
    bool WindowCloseRequested() override;
};
