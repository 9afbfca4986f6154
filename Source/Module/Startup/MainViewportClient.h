#pragma once

#include "Platform/World/GameViewportClient.h"

class UMainViewportClient : public UGameViewportClient {};
