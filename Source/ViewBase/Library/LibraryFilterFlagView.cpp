#include "ViewBase/Library/LibraryFilterFlagView.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/UI/Boxes.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/Widget/Controls.h"

namespace {

constexpr int PopupWidth = 300;

} // namespace

ULibraryFilterFlagTitleWidget::ULibraryFilterFlagTitleWidget()
{
    Padding = {Style::Grid(), Style::Grid(0.25), Style::Grid(), Style::Grid(0.25)};
    Controls::ApplyFlatStyle(*this);
}

ULibraryFilterFlagView::ULibraryFilterFlagView()
    : VCBPanel(new UVerticalBox(Style::Grid(0.5))),
      BTNClear(Controls::PlainButton(FText{"LibraryFilter", "Clear", "清除"}))
{
    BTNClear->EventKey = "Clear";
    BTNClear->setObjectName("FilterClear");
    BTNClear->OnClick(this, [this] { ClearOnClick(); });
    SetContent(Column{VCBPanel, Align{Qt::AlignRight, BTNClear}}.Padding(Style::Grid(1.5)).Spacing(Style::Grid()),
               {PopupWidth, 0});
}

void ULibraryFilterFlagView::NativeClose()
{
    OwnView.clear();
}

void ULibraryFilterFlagView::ShowView(ULibraryView* Page, const std::vector<QString>& Brands,
                                      const StringMap<QString>& Flags)
{
    OwnView = Page;
    const std::shared_ptr<FLibraryClass> Class = Page ? Page->GetLoadClass() : nullptr;
    const FLibraryClassData* Catalogue = Page ? Page->GetOpenCatalogue() : nullptr;
    if (!Class || !Catalogue) {
        Log(ELogLevel::Error, "no Class or no Catalogue");
        Close();
        return;
    }
    if (BuiltClass.lock() != Class) {
        BuiltClass = Class;
        BuildSections(*Class, *Catalogue);
    }
    SelectedBrands = Brands;
    SelectedFlags = Flags;
    RefreshSelection();
}

void ULibraryFilterFlagView::BuildSections(const FLibraryClass& Class, const FLibraryClassData& Catalogue)
{
    // A rebuild may run inside a click of one of the buttons that go.
    VCBPanel->ClearChildren();
    BrandButtons.clear();
    ValueButtons.clear();
    const auto Caption = [&](const QString& Text) {
        auto* Title = VCBPanel->AddChild(new ULibraryFilterFlagTitleWidget);
        Title->SetText(FText::FromString(Text));
        Title->NameFont = Style::Font(EFontSize::Small);
        Title->NameFont.setBold(true);
        Title->HorizontalAlignment = Qt::AlignLeft;
        Title->SetDisabled(true);
    };
    const auto Button = [&](UWrapBox* Box, const QString& Key, const QString& Text, bool bValue) {
        auto* Made = Box->AddChild(new ULibraryFilterFlagTitleWidget);
        Made->SetText(FText::FromString(Text));
        Made->EventKey = Key;
        Made->bFlagValue = bValue;
        Made->setObjectName((bValue ? "Value:" : "Brand:") + Text);
        Made->OnClickEvent.Bind(this, &ULibraryFilterFlagView::TitleOnClick);
        return Made;
    };

    std::vector<const FLibraryBrand*> Brands;
    for (const QString& ID : Class.BrandIDs)
        if (const FLibraryBrand* Brand = FindValue(Catalogue.Brands, ID))
            Brands.push_back(Brand);
    if (!Brands.empty()) {
        Caption(BrandTitleName.ToString());
        auto* Box = VCBPanel->AddChild(new UWrapBox(Style::Grid(0.5)));
        for (const FLibraryBrand* Brand : Brands)
            BrandButtons.push_back(Button(Box, Brand->ID, Brand->Name, false));
    }
    for (const QString& ID : Class.ParamIDs) {
        const FLibraryParam* Param = FindValue(Catalogue.Params, ID);
        if (!Param || Param->Type == 2 || (OwnView && Param->Name == OwnView->LoadFilterTypeName))
            continue;
        Caption(Param->Name);
        auto* Box = VCBPanel->AddChild(new UWrapBox(Style::Grid(0.5)));
        std::vector<ULibraryFilterFlagTitleWidget*>& Buttons = ValueButtons[Param->ID];
        for (const QString& Value : Param->Enums)
            Buttons.push_back(Button(Box, Param->ID, Value, true));
    }
}

void ULibraryFilterFlagView::RefreshSelection()
{
    for (ULibraryFilterFlagTitleWidget* Brand : BrandButtons)
        Brand->SetSelected(std::ranges::any_of(
            SelectedBrands, [&](const QString& ID) { return Strings::EqualIgnoreCase{}(ID, Brand->EventKey); }));
    for (const auto& [Param, Buttons] : ValueButtons) {
        const QString* Chosen = FindValue(SelectedFlags, Param);
        for (ULibraryFilterFlagTitleWidget* Value : Buttons)
            Value->SetSelected(Chosen && Value->GetText() == *Chosen);
    }
    for (const auto& [Param, Value] : SelectedFlags)
        if (!ValueButtons.count(Param))
            Log(ELogLevel::Error, Param, Value);
}

void ULibraryFilterFlagView::TitleOnClick(UButtonBaseWidget* Button)
{
    auto* Flag = Cast<ULibraryFilterFlagTitleWidget>(Button);
    if (!Flag) {
        Log(ELogLevel::Error, "no Flag");
        return;
    }
    if (Flag->bFlagValue) {
        const QString* Chosen = FindValue(SelectedFlags, Flag->EventKey);
        if (Chosen && *Chosen == Flag->GetText())
            SelectedFlags.erase(Flag->EventKey);
        else
            SelectedFlags[Flag->EventKey] = Flag->GetText();
    } else {
        SelectedBrands = {Flag->EventKey};
    }
    RefreshSelection();
    Apply();
}

void ULibraryFilterFlagView::ClearOnClick()
{
    SelectedBrands.clear();
    SelectedFlags.clear();
    RefreshSelection();
    Apply();
}

void ULibraryFilterFlagView::Apply()
{
    if (OwnView)
        OwnView->ApplyFlagFilter(SelectedBrands, SelectedFlags);
}
