#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/Core/Files.h"
#include "Platform/UI/Boxes.h"
#include "Tests/Journeys/Harness/InterfaceJourney.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "ViewBase/Center/ShareViews.h"
#include "ViewBase/Center/UserItemViews.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/Framework/Page/FloatingPanelWidget.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Widget/AreaSlideLineWidget.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/StyledWidgets.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using Button = EViewConfirmButtonType;
using Question = EViewConfirmType;

// The user centre and the share page in the running application, against its own service.
struct UserCentreJourney : InterfaceJourney {
    NetResponse Request(const QString& Action, const StringMap<QString>& Parameters)
    {
        std::optional<NetResponse> Reply;
        NetHelper::Get()
            ->NewRequest("Velora-" + Action, {}, NetHelper::MapToJsonString(Parameters))
            ->OnCall.Bind(this, [&](const NetResponse& Delivered) { Reply = Delivered; });
        EXPECT_TRUE(WaitUntil([&] { return Reply.has_value(); })) << Action.toStdString();
        return Reply.value_or(NetResponse());
    }

    // A solution of the open, empty scene; gives its file id.
    QString NewSolution(const QString& Name, const QString& DirId = "1")
    {
        QString Text;
        UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Text);
        const NetResponse Reply = Request("fileCreate", {{"dir_id", DirId}, {"name", Name}, {"file", Text}});
        const Json* Files = JsonUtil::FindObject(Reply.Json, "files");
        return Files ? JsonUtil::FindString(*Files, "file_id").value_or("") : QString();
    }

    static UUserView* Centre() { return Cast<UUserView>(UBaseMainView::Get()->FindPage(EViewPageType::User)); }

    void OpenPanel(const QString& Button)
    {
        if (!Centre() || !Centre()->isVisible())
            Click(FindNamed("MainUser"));
        Click(FindNamed("MainUser" + Button));
        AwaitIdle();
    }

    void AwaitIdle()
    {
        ASSERT_TRUE(WaitUntil([&] { return Centre() && !Centre()->IsLoading(); }));
        Step(3);
    }

    QWidget* Item(const QString& Name) const { return FindNamed("Item:" + Name); }

    // The names that the active view holds, in its order.
    static QStringList Names()
    {
        QStringList Names;
        for (const FListItem& Item : Centre()->GetActiveView()->GetListItems())
            Names << Cast<UCenterContent>(Item.get())->Name;
        return Names;
    }

    void ChooseFromMenu(QWidget* Target, const QString& ID)
    {
        ASSERT_TRUE(Target) << ID.toStdString();
        Click(Target, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([&] { return FindNamed(ID); })) << ID.toStdString();
        Click(FindNamed(ID));
    }

    void AnswerWith(const QString& Text)
    {
        Step();
        Type(Text);
        Answer(Button::Ok);
        AwaitIdle();
    }

    QWidget* Folder(const QString& Name) const
    {
        return Find<UTextBlock>([&](UTextBlock& Text) {
            QWidget* Node = Text.parentWidget();
            while (Node && !Cast<UUserItemTreeView>(Node))
                Node = Node->parentWidget();
            return Text.GetText() == Name && Node;
        });
    }

    QWidget* FolderIcon(const QString& Name) const
    {
        QWidget* Text = Folder(Name);
        return Text ? Text->parentWidget()->findChild<QWidget*>("Icon") : nullptr;
    }

    QString NewFolder(const QString& Parent, const QString& Name)
    {
        const NetResponse Reply = Request("dirCreate", {{"parent_dir_id", Parent}, {"dir_name", Name}});
        return JsonUtil::FindString(Reply.Json, "dir_id").value_or("");
    }

    // Turns the wheel over the view shown until it holds as many records, or gives up.
    void ScrollToEnd(int Count)
    {
        UListView* View = Centre()->GetActiveView();
        for (int Turn = 0; Turn < 30 && View->GetNumItems() < Count; ++Turn) {
            MoveTo(CentreOf(View));
            TurnWheel(-10);
            AwaitIdle();
        }
    }

    void UseListMode(bool bList) { Click(FindNamed(bList ? "ListMode" : "TileMode")); }

    void SwitchUser(const QString& Name)
    {
        Stop();
        Start();
        SignIn(Name, "pass word");
    }
};

TEST_F(UserCentreJourney, ASharedSolutionOpensForAnotherAccountWhichCannotChangeIt)
{
    Start();
    SignIn("甲", "pass word");
    const QString FileId = NewSolution("客厅 <b>/\"一\"</b>");
    ASSERT_FALSE(FileId.isEmpty());
    const QString Yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
    const QString Expired =
        JsonUtil::FindString(Request("renderShare", {{"file_id", FileId}, {"exp_date", Yesterday}}).Json, "share_code")
            .value_or("");

    OpenPanel("Solution");
    ChooseFromMenu(Item("客厅 <b>/\"一\"</b>"), "Share");
    ASSERT_TRUE(WaitUntil([&] { return Find<UShareConfirmView>(); }));
    auto* Share = Find<UShareConfirmView>();
    EXPECT_EQ(Share->NMBOutTime->GetUnit(), "天") << "the days, like every number box, say their unit";
    // The days take no letters: what the box shows is what the share gets.
    Click(FindNamed("ShareDays"));
    Type("abc");
    EXPECT_EQ(FindNamed("ShareDays")->findChild<QLineEdit*>()->text(), Share->NMBOutTime->GetShownText());
    Click(FindNamed("Set_3"));
    EXPECT_TRUE(ShowsText(QDateTime::currentDateTime().addDays(3).toString("yyyy-MM-dd")));
    Click(Share->BTNConfirm);
    ASSERT_TRUE(WaitUntil([&] { return !Share->GetShareCode().isEmpty(); }));
    const QString Code = Share->GetShareCode();
    EXPECT_LE(Code.size(), 8);
    Screenshot("centre-share-popup");
    Click(Share->BTNCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Code);
    EXPECT_TRUE(HasToast(EWaftMessageType::CopyOK)) << "the copy says that it copied";

    SwitchUser("乙");
    Click(FindNamed("MainShare"));
    ASSERT_TRUE(WaitUntil([&] { return Find<UShareView>(); }));
    auto* Page = Find<UShareView>();
    const auto TryCode = [&](const QString& Typed) {
        Page->TBXCode->SetText(Typed);
        Click(Page->BTNOpen);
        Step(2);
    };
    TryCode("123456789");
    EXPECT_TRUE(HasToast(EWaftMessageType::ShareCodeError));
    TryCode("zzzzzzzz");
    ASSERT_TRUE(WaitUntil([&] { return ShowsText("分享码不存在或已过期"); }));
    TryCode(Expired);
    ASSERT_TRUE(WaitUntil([&] { return Toasts().count("分享码不存在或已过期") >= 1; }));
    EXPECT_TRUE(UMainGameInstance::Get()->SolutionFileId.isEmpty());

    TryCode(Code);
    ASSERT_TRUE(WaitUntil([&] { return UMainGameInstance::Get()->SolutionFileId == FileId; }));
    WaitUntilLoaded();
    EXPECT_EQ(UMainGameInstance::Get()->SolutionFileId, FileId);
    // The other account may neither change nor delete the original.
    EXPECT_NE(Request("fileUpdate", {{"file_id", FileId}, {"name", "乙的"}}).ErrCode, 0);
    EXPECT_NE(Request("renderShare", {{"file_id", FileId}}).ErrCode, 0);
    Request("fileDelete", {{"file_ids", FileId}});

    // The share is remembered with its remark across a restart, and forgotten from its menu.
    SwitchUser("乙");
    Click(FindNamed("MainShare"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Share:" + Code); }));
    ChooseFromMenu(FindNamed("Share:" + Code), "Remark");
    ASSERT_TRUE(IsAsking(Question::ShareRemark));
    Step();
    Type("给客户看");
    Answer(Button::Ok);
    Step(2);
    EXPECT_EQ(FindNamed("Share:" + Code)->findChild<QWidget*>("Panel")->toolTip(), "给客户看");
    SwitchUser("乙");
    Click(FindNamed("MainShare"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Share:" + Code); }));
    EXPECT_EQ(FindNamed("Share:" + Code)->findChild<QWidget*>("Panel")->toolTip(), "给客户看");
    Screenshot("centre-share-page");
    ChooseFromMenu(FindNamed("Share:" + Code), "Delete");
    Step(3);
    EXPECT_FALSE(FindNamed("Share:" + Code));
    EXPECT_TRUE(USolutionModule::Get()->ShareList.empty());

    SwitchUser("甲");
    OpenPanel("Solution");
    EXPECT_EQ(Names(), QStringList{"客厅 <b>/\"一\"</b>"});
}

// A code is passed on in a message and copied with what stands round it, or typed with a space after it.
TEST_F(UserCentreJourney, AShareCodeOpensWithTheWhiteSpaceItWasCopiedOrTypedWith)
{
    Start();
    SignIn("甲", "pass word");
    const QString FileId = NewSolution("客厅");
    const QString Code =
        JsonUtil::FindString(Request("renderShare", {{"file_id", FileId}}).Json, "share_code").value_or("");
    ASSERT_FALSE(Code.isEmpty());

    SwitchUser("乙");
    const auto OpensFor = [&](const std::function<void(UShareView&)>& Enter) {
        UMainGameInstance::Get()->SolutionFileId.clear();
        Click(FindNamed("MainShare"));
        if (!WaitUntil([&] { return Find<UShareView>(); }))
            return false;
        Enter(*Find<UShareView>());
        Step(2);
        const bool bOpened = !HasToast(EWaftMessageType::ShareCodeError) &&
                             WaitUntil([&] { return UMainGameInstance::Get()->SolutionFileId == FileId; });
        WaitUntilLoaded();
        return bOpened;
    };
    EXPECT_TRUE(OpensFor([&](UShareView& Page) {
        Click(Page.TBXCode);
        Type(Code + " ");
        Tap(Qt::Key_Return);
    })) << "typed with a space after it";
    // A right click on 打开 opens what the clipboard holds.
    EXPECT_TRUE(OpensFor([&](UShareView& Page) {
        QGuiApplication::clipboard()->setText("\n " + Code + "\r\n");
        Click(Page.BTNOpen, Qt::RightButton);
    })) << "pasted from a message";
    // A space inside is no code.
    Click(FindNamed("MainShare"));
    ASSERT_TRUE(WaitUntil([&] { return Find<UShareView>(); }));
    Find<UShareView>()->TBXCode->SetText(Code.left(4) + " " + Code.mid(4));
    Click(Find<UShareView>()->BTNOpen);
    Step(2);
    EXPECT_TRUE(HasToast(EWaftMessageType::ShareCodeError));
}

// Refused codes once stacked their toasts over the code field, and the click that was to type the next code met a
// toast instead.
TEST_F(UserCentreJourney, RefusedCodesLeaveTheCodeFieldUnderTheirToastsToTheDesigner)
{
    Start();
    SignIn("甲", "pass word");
    Click(FindNamed("MainShare"));
    ASSERT_TRUE(WaitUntil([&] { return Find<UShareView>(); }));
    UShareView& Page = *Find<UShareView>();
    const QString Refused = "分享码不存在或已过期";
    for (const char* Code : {"zzzzzzzz", "yyyyyyyy", "xxxxxxxx", "12 3"}) {
        Click(Page.TBXCode);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Code);
        Tap(Qt::Key_Return);
        Step(2);
    }
    ASSERT_TRUE(WaitUntil([&] { return Toasts().count(Refused) == 1; }));
    EXPECT_EQ(Toasts().count(Refused), 1) << "the same refusal replaces the one before";
    Screenshot("share-code-under-toasts");

    // A click on a toast's words reaches what lies under them; only its close button is its own.
    int Seen = 0;
    for (const QWidget* Widget : Window().findChildren<QWidget*>()) {
        const auto* Toast = Cast<UWaftMessageItemView>(Widget);
        if (!Toast || !Toast->isVisible())
            continue;
        ++Seen;
        const QPoint Words = Toast->mapTo(&Window(), QPoint(Toast->width() / 3, Toast->height() / 2));
        const QWidget* Hit = Window().childAt(Words);
        EXPECT_FALSE(Hit && (Hit == Toast || Toast->isAncestorOf(Hit))) << Toast->GetMessage().toStdString();
    }
    EXPECT_EQ(Seen, 2) << "the refusal of the service and that of a code with a space";
    // The field takes the pointer and the keys wherever the toasts lie.
    Click(Page.TBXCode);
    Tap(Qt::CTRL | Qt::Key_A);
    Type("abcdefgh");
    EXPECT_EQ(Page.TBXCode->GetText(), "abcdefgh");
}

// The frame rate shows only where the scene shows: the user centre, opened over its corner, hides it.
TEST_F(UserCentreJourney, TheFrameRateLiesUnderThePageOpenedOverIt)
{
    Start();
    SignIn();
    QWidget* Rate = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (Rate = FindNamed("SceneMonitorText")) != nullptr; }));
    OpenPanel("Solution");
    const QRect Page = Centre()->GetFloatingPanel()->geometry();
    const QRect Covered = QRect(Rate->mapTo(&Window(), QPoint()), Rate->size()) & Page;
    ASSERT_FALSE(Covered.isEmpty()) << "the page lies over the corner of the frame rate";
    const QImage Shot = Window().grab().toImage();
    int Lit = 0;
    for (int Y = Covered.top(); Y <= Covered.bottom(); ++Y)
        for (int X = Covered.left(); X <= Covered.right(); ++X)
            Lit += qGray(Shot.pixel(X, Y)) > 160 ? 1 : 0;
    Screenshot("centre-over-frame-rate");
    EXPECT_EQ(Lit, 0) << "no figure of the frame rate shows through the page";
}

TEST_F(UserCentreJourney, FortySolutionsPageToTheEndAndTheSortChosenByMouseOutlivesARestart)
{
    Start();
    SignIn();
    for (int Index = 1; Index <= 40; ++Index)
        NewSolution(QString("方案 %1").arg(Index, 2, 10, QChar('0')));
    OpenPanel("Solution");
    for (const bool bList : {false, true}) {
        UseListMode(bList);
        // After the empty sign of an empty recycle bin, the pages still follow one another.
        OpenPanel("Recycle");
        ASSERT_TRUE(Names().isEmpty());
        OpenPanel("Solution");
        ScrollToEnd(40);
        const QStringList Shown = Names();
        EXPECT_EQ(Shown.size(), 40);
        EXPECT_EQ(QSet<QString>(Shown.begin(), Shown.end()).size(), 40) << "no record twice";
        Screenshot(bList ? "centre-forty-list" : "centre-forty-tiles");
    }

    // A choice by keyboard sorts nothing anew; one by mouse reloads and is kept.
    const int Fills = Centre()->GetFillCount();
    Centre()->CBXSort->SetSelectIndex(5);
    Step(3);
    EXPECT_EQ(Centre()->GetFillCount(), Fills);
    Click(Centre()->CBXSort);
    const auto Option = [&](UTextBlock& Text) { return Text.GetText() == "名称 A-Z"; };
    ASSERT_TRUE(WaitUntil([&] { return Find<UTextBlock>(Option); }));
    Click(Find<UTextBlock>(Option));
    AwaitIdle();
    EXPECT_EQ(Names().front(), "方案 01");
    EXPECT_EQ(Names().size(), 15);

    Stop();
    Start();
    SignIn();
    OpenPanel("Solution");
    EXPECT_EQ(Centre()->CBXSort->GetSelectIndex(), 4);
    EXPECT_EQ(Names().front(), "方案 01");
}

TEST_F(UserCentreJourney, FoldersPasteRenameDeleteAndRestoreInListAndTileViews)
{
    Start();
    SignIn();
    NewSolution("卧室");
    NewSolution("书房");
    for (const bool bList : {false, true}) {
        const QString FolderName = bList ? "列表 <i>" : "平铺/一";
        OpenPanel("Solution");
        UseListMode(bList);
        Step(2);

        // A new folder from the empty tree area, and the two solutions pasted into it twice.
        Click(CentreOf(Centre()->CVPTree) + QPoint(0, 150), Qt::RightButton);
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("NewDir"); }));
        EXPECT_FALSE(FindNamed("Paste")) << "no paste at the root";
        Click(FindNamed("NewDir"));
        Answer(Button::Ok);
        EXPECT_TRUE(HasToast(EWaftMessageType::InputNull));
        ASSERT_TRUE(IsAsking(Question::NewDir));
        AnswerWith("临时");
        ASSERT_TRUE(WaitUntil([&] { return Folder("临时"); }));
        ChooseFromMenu(Folder("临时"), "Rename");
        ASSERT_TRUE(IsAsking(Question::Rename));
        Step();
        Tap(Qt::Key_A | Qt::ControlModifier);
        AnswerWith(FolderName);
        ASSERT_TRUE(WaitUntil([&] { return Folder(FolderName); }));
        EXPECT_FALSE(Folder("临时"));
        // The folder stays open after its rename: back to the root for the copy.
        Click(Folder(FolderName));
        AwaitIdle();

        // The share popup starts anew for each solution, also from the list.
        ChooseFromMenu(Item("书房"), "Share");
        ASSERT_TRUE(WaitUntil([&] { return Find<UShareConfirmView>(); }));
        EXPECT_TRUE(Find<UShareConfirmView>()->GetShareCode().isEmpty());
        EXPECT_EQ(Find<UShareConfirmView>()->TBKTitleName->GetText(), "书房");
        Step(2);
        Click(Find<UShareConfirmView>()->BTNCancel);
        ASSERT_TRUE(WaitUntil([&] { return !Find<UShareConfirmView>(); }));

        Click(FindNamed("SelectAll"));
        EXPECT_TRUE(Centre()->GetActiveView()->IsItemSelected(Centre()->GetActiveView()->GetListItems()[1].get()));
        ChooseFromMenu(Item("卧室"), "Copy");
        ChooseFromMenu(Folder(FolderName), "Paste");
        AwaitIdle();
        EXPECT_THAT(Names(), testing::UnorderedElementsAre("卧室", "书房"));
        ChooseFromMenu(Folder(FolderName), "Paste");
        ASSERT_TRUE(IsAsking(Question::UserFilePasteTwo));
        Answer(Button::Ok);
        AwaitIdle();
        EXPECT_EQ(Names().size(), 4);

        // A folder search for part of the name opens the folder with its four files.
        // A click on the empty tree area closes the folder.
        Click(CentreOf(Centre()->CVPTree) + QPoint(0, 150));
        AwaitIdle();
        EXPECT_EQ(Names().size(), 2) << "the root again";
        Click(FindNamed("SearchTree"));
        Click(Centre()->SearchText);
        Type(FolderName.left(2));
        Tap(Qt::Key_Return);
        const auto Result = [&](UButtonTextWidget& Button) { return Button.GetText().contains(FolderName); };
        ASSERT_TRUE(WaitUntil([&] { return Find<UButtonTextWidget>(Result); }));
        Click(Find<UButtonTextWidget>(Result));
        AwaitIdle();
        EXPECT_EQ(Names().size(), 4);
        EXPECT_TRUE(ShowsText(" / " + FolderName));
        Click(FindNamed("SearchTree"));

        // Rename with an empty name keeps the dialog; a name with slashes and markup is kept as it stands.
        const QString Copy = Names().back();
        ChooseFromMenu(Item(Copy), "Rename");
        ASSERT_TRUE(IsAsking(Question::Rename));
        Step();
        Tap(Qt::Key_A | Qt::ControlModifier);
        Tap(Qt::Key_Delete);
        Answer(Button::Ok);
        EXPECT_TRUE(IsAsking(Question::Rename));
        AnswerWith("副本/\"<b>\"");
        ASSERT_TRUE(WaitUntil([&] { return Item("副本/\"<b>\""); }));

        // Deleted into the recycle bin, and back whole from it.
        ChooseFromMenu(Item("副本/\"<b>\""), "Delete");
        ASSERT_TRUE(IsAsking(Question::UserDeleteContent));
        Answer(Button::Ok);
        AwaitIdle();
        EXPECT_EQ(Names().size(), 3);
        OpenPanel("Recycle");
        ASSERT_TRUE(WaitUntil([&] { return Item("副本/\"<b>\""); }));
        Click(Item("副本/\"<b>\"")->findChild<QWidget*>("Work"));
        EXPECT_TRUE(WaitUntil([&] { return !Names().contains("副本/\"<b>\""); }));
        // The folder last open on the panel opens again.
        OpenPanel("Solution");
        EXPECT_TRUE(ShowsText(" / " + FolderName));
        EXPECT_TRUE(Names().contains("副本/\"<b>\""));

        // The history opens the folder that holds a file.
        OpenPanel("History");
        ChooseFromMenu(Item("副本/\"<b>\""), "Open");
        AwaitIdle();
        EXPECT_EQ(Centre()->GetPanelType(), ECenterPanelType::Solution);
        EXPECT_TRUE(Names().contains("副本/\"<b>\""));
        Screenshot(bList ? "centre-folder-list" : "centre-folder-tiles");

        // The folder goes with what it holds.
        ChooseFromMenu(Folder(FolderName), "Delete");
        ASSERT_TRUE(IsAsking(Question::UserDeleteDir));
        Answer(Button::Ok);
        AwaitIdle();
        EXPECT_FALSE(Folder(FolderName));
        EXPECT_THAT(Names(), testing::UnorderedElementsAre("卧室", "书房"));
    }
}

TEST_F(UserCentreJourney, PicturesAndMaterialsAreDeletedAndComeBackFromTheRecycleBin)
{
    Start();
    SignIn();
    QTemporaryDir Pictures;
    const QString NotAPicture = Pictures.filePath("假.png");
    ASSERT_TRUE(Files::Write(NotAPicture, "not a picture"));

    for (const bool bList : {false, true}) {
        const QString Round = bList ? "列" : "块";
        const QString Red = "红" + Round + ".png";
        const QString Blue = "蓝" + Round + ".png";
        const QString Oak = "橡木" + Round;
        QStringList Paths;
        for (const QString& Name : {Red, Blue}) {
            QImage Picture(64, 48, QImage::Format_ARGB32);
            Picture.fill(Name == Red ? Qt::red : Qt::blue);
            Paths << Pictures.filePath(Name);
            ASSERT_TRUE(Picture.save(Paths.back(), "PNG"));
        }
        Request("materialCreate", {{"dir_id", "2"}, {"name", Oak}, {"file", "{}"}});

        OpenPanel("Image");
        UseListMode(bList);
        {
            const FileDialogAnswer Choice({NotAPicture});
            Click(FindNamed("WorkNew"));
            ASSERT_TRUE(WaitUntil([&] { return Toasts().contains("上传的文件不是有效的图片"); }));
        }
        AwaitIdle();
        {
            const FileDialogAnswer Choice(Paths);
            Click(FindNamed("WorkNew"));
            ASSERT_TRUE(WaitUntil([&] { return Names().contains(Red) && Names().contains(Blue); }));
        }
        AwaitIdle();
        Screenshot(bList ? "centre-images-list" : "centre-images-tiles");
        Click(Item(Red)->findChild<QWidget*>("Work"));
        ASSERT_TRUE(IsAsking(Question::UserDeleteContent));
        Answer(Button::Ok);
        AwaitIdle();
        EXPECT_FALSE(Names().contains(Red));
        Click(Item(Blue)->findChild<QWidget*>("Work"));
        Answer(Button::Cancel);
        EXPECT_TRUE(Names().contains(Blue));

        OpenPanel("Material");
        ChooseFromMenu(Item(Oak), "Delete");
        Answer(Button::Ok);
        AwaitIdle();
        EXPECT_FALSE(Names().contains(Oak));

        OpenPanel("Recycle");
        for (const QString& Name : {Red, Oak}) {
            ASSERT_TRUE(WaitUntil([&] { return Item(Name); })) << Name.toStdString();
            // The recycle bin's Work button shows no cover: its entry leaves when the server has answered.
            Click(Item(Name)->findChild<QWidget*>("Work"));
            EXPECT_TRUE(WaitUntil([&] { return !Names().contains(Name); }));
        }
        OpenPanel("Image");
        EXPECT_TRUE(Names().contains(Red) && Names().contains(Blue));
        OpenPanel("Material");
        EXPECT_TRUE(Names().contains(Oak));
    }
}

TEST_F(UserCentreJourney, FoldersOpenByTheirIconAndEveryMouldingIsReached)
{
    Start();
    SignIn();
    NewFolder(NewFolder(NewFolder("1", "外层"), "中层"), "里层");
    OpenPanel("Solution");
    ASSERT_TRUE(WaitUntil([&] { return Folder("外层"); }));
    EXPECT_FALSE(Folder("中层"));
    // The icon opens a branch of the tree and leaves the content where it is.
    Click(FolderIcon("外层"));
    ASSERT_TRUE(WaitUntil([&] { return Folder("中层"); }));
    Click(FolderIcon("中层"));
    ASSERT_TRUE(WaitUntil([&] { return Folder("里层"); }));
    EXPECT_EQ(Centre()->TBKPath->GetText(), " / ");
    Click(Folder("里层"));
    AwaitIdle();
    EXPECT_TRUE(Centre()->TBKPath->GetText().endsWith("里层"));
    Screenshot("centre-tree");
    Click(FolderIcon("外层"));
    EXPECT_TRUE(WaitUntil([&] { return !Folder("中层"); }));

    // Mouldings come a page at a time like any other content, the five that every account starts with among them.
    for (int Index = 1; Index <= 20; ++Index)
        Request("toplineCreate", {{"dir_id", "4"},
                                  {"name", QString("线条 %1").arg(Index, 2, 10, QChar('0'))},
                                  {"logo", QString("M 10 %1 L 90 %1 L 90 90").arg(10 + Index * 3)},
                                  {"file", "{}"}});
    for (const bool bList : {false, true}) {
        OpenPanel("Line");
        UseListMode(bList);
        OpenPanel("Line");
        ScrollToEnd(25);
        const QStringList Shown = Names();
        EXPECT_EQ(Shown.size(), 25);
        EXPECT_EQ(QSet<QString>(Shown.begin(), Shown.end()).size(), 25) << "no moulding twice";
    }
    Screenshot("centre-mouldings-list");
}

// A moulding from a row and a template from a tile are taken in hand for the scene, with a picture by the pointer.
TEST_F(UserCentreJourney, WorkOnAMouldingOrATemplateTakesItInHandForTheScene)
{
    Start();
    SignIn();
    Click(FindNamed("MainWorkScene"));
    ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
    const auto InHand = [] {
        const USceneModule* Scene = USceneModule::Get();
        return Scene->IsPutElement() ? Scene->GetElementWork().GetPut().get() : nullptr;
    };
    const UPutIconView* Icon = AViewHUD::Get()->GetPutIconView();
    for (const bool bCloses : {true, false}) {
        USettingModule::Get()->bPutTemplateAndClose = bCloses;
        for (const auto& [Panel, Kind] :
             {std::pair{"Line", EElementActorType::Line}, std::pair{"Template", EElementActorType::Template}}) {
            OpenPanel(Panel);
            UseListMode(Kind == EElementActorType::Line);
            Step(2);
            ASSERT_FALSE(Names().isEmpty()) << Panel;
            const QString Name = Names().front();
            ASSERT_TRUE(WaitUntil([&] { return Item(Name); }));
            Click(Item(Name)->findChild<QWidget*>("Work"));
            ASSERT_TRUE(WaitUntil([&] { return InHand() && Icon->isVisible(); })) << Panel;
            EXPECT_EQ(InHand()->ElementType, Kind);
            EXPECT_EQ(InHand()->Name, Name);
            // "Insert and close" makes room for the scene.
            EXPECT_EQ(Centre()->isVisible(), !bCloses) << Panel;
            if (bCloses)
                Screenshot(QString("centre-put-") + Panel);
            USceneModule::Get()->CancelPut();
            Step(2);
        }
    }
}

TEST_F(UserCentreJourney, TheListHeaderTitlesStandOverTheirColumns)
{
    Start();
    SignIn();
    NewSolution("方案 甲");
    NewSolution("方案 乙");
    OpenPanel("Solution");
    UseListMode(true);
    if (!Centre()->IsShowSize())
        Click(FindNamed("ShowSize"));
    Step(3);
    auto* Entry = Cast<UUserItemListView>(Item("方案 乙"));
    ASSERT_TRUE(Entry);
    const QWidget* Window = Centre()->window();
    const auto Span = [&](const QWidget* Widget) {
        return std::pair(Widget->mapTo(Window, QPoint()).x(), Widget->width());
    };
    const std::pair<const char*, const QWidget*> Columns[] = {
        {"NameTitle", Entry->TBKName}, {"TimeTitle", Entry->TBKTime}, {"SizeTitle", Entry->TBKSize}};
    for (const auto& [Title, Column] : Columns) {
        ASSERT_TRUE(FindNamed(Title)) << Title;
        EXPECT_EQ(Span(FindNamed(Title)), Span(Column)) << Title;
    }
    Screenshot("centre-list-header");
}

TEST_F(UserCentreJourney, TheTreeSplitterStopsAtFiftyAndAtItsStartingWidth)
{
    Start();
    SignIn();
    OpenPanel("Solution");
    UUserView& Page = *Centre();
    const int Starting = Page.SZBTree->width();
    const QPoint Line = CentreOf(Page.AreaSlideLine);
    Drag(Line, Line - QPoint(400, 0));
    Step(2);
    EXPECT_EQ(Page.SZBTree->width(), 50);
    Drag(CentreOf(Page.AreaSlideLine), CentreOf(Page.AreaSlideLine) + QPoint(600, 0));
    Step(2);
    EXPECT_EQ(Page.SZBTree->width(), Starting);
    EXPECT_FALSE(Page.AreaSlideLine->IsDragging());

    // A drag past the least width ends over the tree, and its release is the splitter's alone: it opens no folder
    // menu.
    const QPoint OverNarrowTree = CentreOf(Page.CVPTree) - QPoint(Page.CVPTree->width() / 2 - 25, 0);
    Drag(CentreOf(Page.AreaSlideLine), OverNarrowTree);
    Step(2);
    EXPECT_EQ(Page.SZBTree->width(), 50);
    EXPECT_FALSE(Main().IsPopupShow(EViewPopupType::MenuList));
}

} // namespace
