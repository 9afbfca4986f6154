#include "Theme/ThemeContent.h"

#include "Theme/Normal/N_MainView.h"
#include "Theme/Share/S_MainView.h"
#include "ViewBase/Framework/ViewRegistry.h"

void RegisterThemeContent()
{
    RegisterLayout<UN_MainView>(GetThemePath("Normal"));
    RegisterLayout<US_MainView>(GetThemePath("Share"));
}
