#pragma once

#include "Platform/World/GameFramework.h"

class UMainLocalPlayer : public ULocalPlayer {};
