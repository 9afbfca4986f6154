#include "ViewBase/Center/SolutionSaveView.h"

#include "Module/Solution/SolutionModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/CanvasPanel.h"
#include "ViewBase/Center/UserItemViews.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Widget/Controls.h"

#include <QDate>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

constexpr FVector2D DialogSize{420, 0};
constexpr int TreeHeight = 240;

} // namespace

USolutionSaveView::USolutionSaveView()
    : CVPTree(new UCanvasPanel),
      TEVTree(new UTreePanelWidget),
      TXBNew(Controls::TextBox({"SolutionSave", "NameHint", "方案名称"})),
      BTNNew(Controls::PrimaryButton(FText{"SolutionSave", "New", "保存"}))
{
    ShowType = EViewPopupShowType::Modal;
    ModalCoverType = EViewPopupCoverType::Transparency;
    TEVTree->SetEntryClass<UUserItemTreeView>();
    TEVTree->SetEntryHeight(Style::Size("RowHeight"));
    TEVTree->SetEmptyNotice("folder", FText{"SolutionSave", "NoDir", "没有可用的文件夹，将保存到方案根目录"});
    CVPTree->AddChild(new UBorder(FBrush::Themed("Field", "Clear", "Radius"), Column{Fill{TEVTree}}.Padding(4)),
                      FCanvasSlot::Filling());
    CVPTree->setFixedHeight(TreeHeight);
    TXBNew->setObjectName("SolutionSaveName");
    TXBNew->SetLockSize({0, Style::Size("RowHeight")});
    TXBNew->OnTextCommit.Bind(this, [this](UTextBoxWidget*, const QString&, ETextCommit Kind) {
        if (Kind == ETextCommit::OnEnter)
            NewOnClick();
    });

    auto* Title = new UTextBlock(FText{"SolutionSave", "Title", "保存方案"}, EFontSize::Title, "TextStrong");
    const LayoutItem Body = Column{
        Controls::Label(FText{"SolutionSave", "Dir", "保存到文件夹"}),
        CVPTree,
        Space(Style::Grid()),
        Controls::Label(FText{"SolutionSave", "Name", "名称"}),
        TXBNew,
        Space(Style::Grid(2)),
        Row{Stretch{}, BTNNew},
    };
    SetDialogContent(Title, Body, DialogSize);
}

void USolutionSaveView::NativeInit()
{
    TEVTree->OwnView = this;
    BTNNew->setObjectName("New");
    BTNNew->OnClick(this, [this] { NewOnClick(); });
}

void USolutionSaveView::NativeShow(FVector2D /*Position*/)
{
    UCenterModule::Get()
        ->LoadSaveDirs(std::make_shared<CenterSaveDirResponse>())
        .Bind(this, &USolutionSaveView::SolutionDirOnLoad);
    TXBNew->SetText(DefaultName.isEmpty() ? ProposedName() : DefaultName);
    TXBNew->setFocus(Qt::PopupFocusReason);
    // Typing replaces what is offered; Enter keeps it.
    if (auto* Editor = TXBNew->findChild<QLineEdit*>())
        Editor->selectAll();
    bSaving = false;
}

void USolutionSaveView::SolutionDirOnLoad(NetResponse& Reply)
{
    auto* Dirs = dynamic_cast<CenterSaveDirResponse*>(&Reply);
    if (!Dirs || Reply.ErrCode != 0) {
        Log(ELogLevel::Error, Reply.ErrCode);
        return;
    }
    TEVTree->SetListItems(Dirs->DirList);
}

void USolutionSaveView::mousePressEvent(QMouseEvent* Event)
{
    if (CVPTree->rect().contains(CVPTree->mapFrom(this, Event->position().toPoint()))) {
        TEVTree->ClearSelection();
        Event->accept();
        return;
    }
    UBasePopupView::mousePressEvent(Event);
}

QString USolutionSaveView::ProposedName()
{
    if (const UMainGameInstance* Game = UMainGameInstance::Get()) {
        if (!Game->SolutionTitle.trimmed().isEmpty())
            return Game->SolutionTitle;
        if (!Game->SolutionName.trimmed().isEmpty())
            return Game->SolutionName;
    }
    return "我的方案 " + QDate::currentDate().toString("yyyy-MM-dd");
}

const UCenterDir* USolutionSaveView::GetPickedDir() const
{
    std::vector<FListItem> Waiting = TEVTree->GetListItems();
    while (!Waiting.empty()) {
        const auto Dir = std::dynamic_pointer_cast<UCenterDir>(Waiting.back());
        Waiting.pop_back();
        if (!Dir)
            continue;
        if (TEVTree->IsItemSelected(Dir.get()))
            return Dir.get();
        Waiting.insert(Waiting.end(), Dir->ChildList.begin(), Dir->ChildList.end());
    }
    return nullptr;
}

void USolutionSaveView::NewOnClick()
{
    // Spaces alone name nothing; round a name they are dropped.
    EnteredName = TXBNew->GetText().trimmed();
    if (EnteredName.isEmpty()) {
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::SolutionNameNull);
        TXBNew->setFocus(Qt::OtherFocusReason);
        return;
    }
    AViewHUD::Get()->HideWaftMessage(EWaftMessageType::SolutionNameNull);
    bSaving = true;
    const UCenterDir* Dir = GetPickedDir();
    auto Save = std::make_shared<SolutionSaveResponse>();
    Save->bNewFile = true;
    Save->DirId = Dir ? Dir->ID : QString();
    Save->Name = EnteredName;
    USolutionModule::Get()->SaveSolution(Save);
    Close();
}

void USolutionSaveView::NativeClose()
{
    TEVTree->ClearListItems();
    AViewHUD* HUD = AViewHUD::Get();
    if (!HUD)
        return;
    // No name is asked for once the dialog is gone.
    HUD->HideWaftMessage(EWaftMessageType::SolutionNameNull);
    if (!bSaving)
        HUD->bCloseInProgress = false;
}
