#pragma once

#include "Platform/Core/Color.h"

#include <QFont>

#include <string_view>

enum class EFontSize { Small, Body, Title };

// The named values of Content/Style/Style.qss. An unknown name is logged.
namespace Style {

// Gives the application its font, palette and style sheet, and Qt's own dialogs and menus their Chinese texts.
void Apply();

FLinearColor Color(std::string_view Name);
int Size(std::string_view Name);
QFont Font(EFontSize FontSize = EFontSize::Body);

// So many steps of the layout grid, in pixels.
int Grid(double Steps = 1);

} // namespace Style
