#include "ModuleBase/Input/InputTypes.h"
#include "Platform/Core/Reflection.h"
#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/ViewRegistry.h"
#include "ViewBase/ViewContent.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// The main view shows the overlay of each work it enters; a work without one would leave the viewport bare.
TEST(ViewportLayouts, EveryWorkHasItsOverlay)
{
    RegisterViewContent();
    for (const auto& [Work, Name] : std::span(EnumEntries<EInputWorkType>()).subspan(1))
        EXPECT_TRUE(LayoutRegistry::Contains(GetLayoutPath(Work))) << Name.toStdString();
}

} // namespace
