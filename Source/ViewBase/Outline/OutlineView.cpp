#include "ViewBase/Outline/OutlineView.h"

#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/UI/Layout.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Outline/OutlineObjectDragView.h"
#include "ViewBase/Outline/OutlineObjectView.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/SearchBoxWidget.h"

namespace {

constexpr int RowHeight = 28;

std::vector<FListItem> ActiveItems(const OutlineObjectList& Objects)
{
    std::vector<FListItem> Items;
    for (UOutlineObject* Object : Objects)
        if (Object->bActive)
            Items.push_back(Object->shared_from_this());
    return Items;
}

// Elements of the whole tree whose names hold the text; folders only lead to them.
OutlineObjectList FindByName(const UOutlineFolder& Top, const QString& Text)
{
    OutlineObjectList Hits;
    for (UOutlineObject* Object : Top.GetDescendants(false))
        if (!Object->IsFolder() && Object->GetText().contains(Text, Qt::CaseInsensitive))
            Hits.push_back(Object);
    return Hits;
}

} // namespace

UOutlineView::UOutlineView()
    : SearchText(Controls::SearchBox(FText{"Outline", "SearchHint", "搜索名称"})),
      BTNNewFolder(Controls::IconButton("folder-plus", FText{"Outline", "NewFolderTip", "新建组：把所选对象放进去"})),
      TEVTree(new UTreePanelWidget)
{
    Title = FText{"Outline", "Title", "大纲"};
    Icon = "list-tree";
    bCanResize = true;
    MinResize = {240, 240};
    FirstShowSize = {300, 560};

    TEVTree->SetEntryClass<UOutlineObjectView>();
    TEVTree->SetEntryHeight(RowHeight);
    TEVTree->SelectionMode = ESelectionMode::Multi;
    TEVTree->SetEmptyNotice("list-tree", FText{"Outline", "Empty", "场景里还没有对象"});

    DragThisColor = Style::Color("AccentSoft");
    DragTargetColor = Style::Color("Accent");
    ActorIconMap = {{EElementActorType::Sketch, "box"},
                    {EElementActorType::Light, "lightbulb"},
                    {EElementActorType::Placeholder, "square-dashed"},
                    {EElementActorType::Home, "house"},
                    {EElementActorType::Web, "shapes"},
                    {EElementActorType::Library, "armchair"},
                    {EElementActorType::ImportMesh, "package"},
                    {EElementActorType::Template, "layout-template"},
                    {EElementActorType::Line, "spline"}};

    Column{Row{Fill{SearchText}, BTNNewFolder}, Fill{TEVTree}}.Padding(Style::Grid()).AttachTo(this);
}

UOutlineView::~UOutlineView() = default;

void UOutlineView::NativeInit()
{
    BTNNewFolder->setObjectName("NewFolder");
    BTNNewFolder->OnClickEvent.Bind(this, &UOutlineView::NewFolderOnClick);
    if (UOutlineModule* Outline = UOutlineModule::Get()) {
        Outline->OnChangeChild.Bind(this, &UOutlineView::OutlineOnChangeChild);
        Outline->OnObjectNotice.Bind(this, &UOutlineView::OutlineOnObjectNotice);
    }
    TEVTree->OwnView = this;
    DragView = std::make_unique<UOutlineObjectDragView>(*this);
    SearchText->setObjectName("SearchText");
    SearchText->NativeInit();
    SearchText->OnSearch.Bind(this, [this](USearchBoxWidget*, const QString&) { SearchOnCommit(); });
}

void UOutlineView::NativeRefresh()
{
    if (const UOutlineModule* Outline = UOutlineModule::Get())
        Outline->RefreshFolderList();
}

QString UOutlineView::GetSearchText() const
{
    return SearchText->GetSearchText();
}

FPicture UOutlineView::GetIconOf(UOutlineObject& Object) const
{
    if (const UOutlineFolder* Folder = Object.GetFolder())
        return Folder->IsFold() ? FolderCloseIcon : FolderOpenIcon;
    const AElementActor* Actor = Object.GetElement()->GetActor();
    const FPicture* Found = Actor ? FindValue(ActorIconMap, Actor->GetActorType()) : nullptr;
    return Found ? *Found : FPicture{};
}

void UOutlineView::OutlineOnChangeChild(const OutlineFolderList& Changed)
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    bItemsPending |= Changed.empty() || std::ranges::count(Changed, Outline->GetTopFolder()) > 0;
    bRebuildPending = true;
}

void UOutlineView::NativeTick(float /*DeltaSeconds*/)
{
    if (std::exchange(bRebuildPending, false))
        RebuildTree();
}

void UOutlineView::RebuildTree()
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    if (!Outline)
        return;
    const bool bNewItems = std::exchange(bItemsPending, false);
    SearchMap.clear();
    if (const QString Search = GetSearchText(); !Search.isEmpty()) {
        const OutlineObjectList Hits = FindByName(*Outline->GetTopFolder(), Search);
        for (UOutlineObject* Hit : Hits) {
            auto Node = std::make_shared<UOutlineSearch>();
            Node->Object = Hit;
            SearchMap.emplace(Hit, std::move(Node));
        }
        TEVTree->SetListItems(ActiveItems(Hits));
        TEVTree->RegenerateAllEntries();
        return;
    }
    if (bNewItems)
        TEVTree->SetListItems(ActiveItems(Outline->GetTopFolder()->GetChildren()));
    for (const UOutlineObject* Selected : Outline->GetSelectObjectList())
        for (UOutlineFolder* Folder = Selected->GetOwnFolder(); Folder && Folder->Parent;
             Folder = Folder->GetOwnFolder())
            Folder->bFold = false;
    for (UOutlineObject* Object : Outline->GetTopFolder()->GetDescendants(false))
        if (const UOutlineFolder* Folder = Object->GetFolder())
            TEVTree->SetItemExpansion(Folder, !Folder->IsFold());
    TEVTree->RequestRefresh();
    TEVTree->RegenerateAllEntries();
}

void UOutlineView::OutlineOnObjectNotice(const OutlineObjectList& Objects, EOutlineNotice Kind)
{
    for (const UOutlineObject* Object : Objects) {
        auto* Row = TEVTree->GetEntryWidgetFromItem<UOutlineObjectView>(Object);
        if (const auto Found = SearchMap.find(Object); !Row && Found != SearchMap.end())
            Row = TEVTree->GetEntryWidgetFromItem<UOutlineObjectView>(Found->second.get());
        if (Row)
            Row->UpdateAttribute(static_cast<EOutlineRowPart>(Kind));
    }
}

void UOutlineView::SearchOnCommit()
{
    OutlineOnChangeChild({});
}

namespace {

// Whether one more folder, in the folder that a new one goes into, fits in the solution; if not, the designer is told.
bool AdmitsFolder(const UOutlineModule& Outline)
{
    using SolutionBounds::EKind;
    int Folders = 0;
    for (const UOutlineObject* Object : Outline.GetTopFolder()->GetDescendants(true))
        Folders += Object->IsFolder() ? 1 : 0;
    // The top folder is not counted.
    int Depth = 0;
    for (const UOutlineObject* Folder = Outline.GetSelectFolder(); Folder && Folder->GetOwnFolder();
         Folder = Folder->GetOwnFolder())
        ++Depth;
    return SolutionBounds::Admits(EKind::Folder, Folders) && SolutionBounds::Admits(EKind::FolderDepth, Depth);
}

} // namespace

void UOutlineView::NewFolderOnClick(UButtonBaseWidget* Button)
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    if (Button->objectName() == "NewFolder" && Outline && AdmitsFolder(*Outline))
        UStackModule::Get()->NewStack<UStackOutlineActive>(QString(NewFolderName.ToString()));
}

bool UOutlineView::NativeOnMouseButtonUp(const QMouseEvent& /*Event*/)
{
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->ClearSelect();
    return true;
}
