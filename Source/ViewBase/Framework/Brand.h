#pragma once

#include "Platform/UI/Layout.h"

#include <QIcon>

// The product's mark.
namespace Brand {

QIcon MakeWindowIcon();

// The logo, so many pixels high, with the name beside it.
LayoutItem NewWordmark(int LogoSize, int FontPixels);

} // namespace Brand
