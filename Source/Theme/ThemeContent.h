#pragma once

// Registers the main view of each theme.
void RegisterThemeContent();
