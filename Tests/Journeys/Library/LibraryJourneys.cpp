#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Library/LibraryModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Core/Paths.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/World/World.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "Tests/Service/Support/LibrarySeed.h"
#include "Tests/Support/ServiceFixture/ScriptedServer.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Toast/WaftMessageItemView.h"
#include "ViewBase/Framework/Toast/WaftMessageSettings.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryContentView.h"
#include "ViewBase/Library/LibraryPopups.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"
#include "ViewBase/Widget/SearchBoxWidget.h"
#include "ViewBase/Widget/TextBoxWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>

#include <set>

namespace {

struct Library : Journey {
    void SetUp() override
    {
        LibrarySeed::Fill(Paths::Combine(Paths::ProjectDir(), "ServiceData"));
        OpenTheLibrary();
    }

    // Signed in, in the 3D scene, with the library's page open on its first class.
    void OpenTheLibrary()
    {
        Start();
        SignIn();
        Click(FindNamed("MainWorkScene"));
        Step(2);
        Click(FindNamed("MainLibrary"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("Title:客厅"); }));
    }

    static ULibraryView& Page() { return *Cast<ULibraryView>(UBaseMainView::Get()->FindPage(EViewPageType::Library)); }
    static ULibraryModule& Module() { return *ULibraryModule::Get(); }

    // Waits for the reply of the request that the action sends.
    void AndWait(const std::function<void()>& Action)
    {
        const int Before = Page().GetShownReplies();
        Action();
        ASSERT_TRUE(WaitUntil([&] { return Page().GetShownReplies() > Before && !Page().IsLoading(); }));
        Step(2);
    }

    static std::set<QString> ListedIds()
    {
        std::set<QString> Ids;
        for (const auto& Content : Module().LoadContentList)
            Ids.insert(Content->ModuleID);
        return Ids;
    }

    static int Tiles() { return Page().TLVContent->GetNumItems(); }

    void ScrollToEnd()
    {
        while (Module().LoadContentList.size() < static_cast<std::size_t>(Module().ContentCount)) {
            const int Before = Page().GetShownReplies();
            MoveTo(CentreOf(Page().TLVContent));
            TurnWheel(-30);
            ASSERT_TRUE(WaitUntil([&] { return Page().GetShownReplies() > Before && !Page().IsLoading(); }));
        }
        Step(2);
    }
};

TEST_F(Library, AClassPagesToItsEndWithoutRepeatsAndEachFilterNarrowsIt)
{
    Screenshot("library-navigation");
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    EXPECT_EQ(Tiles(), ULibraryModule::PageSize);
    EXPECT_EQ(Module().ContentCount, LibrarySeed::SofaCount);
    ASSERT_TRUE(WaitUntil([&] {
        const auto* Tile =
            Page().TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Module().LoadContentList.front().get());
        return Tile && Tile->HasPicture();
    }));
    Screenshot("library-class");

    // The highlight fades in under the pointer, and back out from where it stood.
    auto* First =
        Page().TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Module().LoadContentList.front().get());
    MoveTo(CentreOf(First));
    Advance(0.15F);
    const float Half = First->GetHoverAlpha();
    EXPECT_GT(Half, 0.2F);
    EXPECT_LT(Half, 0.8F);
    MoveTo(CentreOf(Page().SearchBox));
    Advance(0.05F);
    EXPECT_LT(First->GetHoverAlpha(), Half);
    EXPECT_GT(First->GetHoverAlpha(), 0.0F);
    Advance(1);
    EXPECT_EQ(First->GetHoverAlpha(), 0.0F);

    ScrollToEnd();
    EXPECT_EQ(ListedIds().size(), static_cast<std::size_t>(LibrarySeed::SofaCount));
    EXPECT_EQ(Tiles(), LibrarySeed::SofaCount);

    // The brand 明式 has every third sofa; the style 现代 every second one of those.
    Click(FindNamed("LibraryFilterFlag"));
    AndWait([&] { Click(FindNamed("Brand:明式")); });
    EXPECT_EQ(Module().ContentCount, 15);
    AndWait([&] { Click(FindNamed("Value:现代")); });
    EXPECT_EQ(Module().ContentCount, 8);
    Screenshot("library-filter");
    AndWait([&] { Click(FindNamed("Value:现代")); });
    EXPECT_EQ(Module().ContentCount, 15);
    AndWait([&] { Click(FindNamed("FilterClear")); });
    EXPECT_EQ(Module().ContentCount, LibrarySeed::SofaCount);
    Tap(Qt::Key_Escape);

    // The class has two colour filters; the menu offers the first, and the choice narrows by it.
    Click(FindNamed("LibraryFilterColor"));
    Step(2);
    EXPECT_FALSE(FindNamed("米"));
    AndWait([&] { Click(FindNamed("蓝")); });
    EXPECT_EQ(Module().ContentCount, 15);
    AndWait([&] {
        Click(FindNamed("LibraryFilterColor"));
        Step(2);
        Click(FindNamed("ALL"));
    });
    EXPECT_EQ(Module().ContentCount, LibrarySeed::SofaCount);

    // A search replaces the list; another class starts without the old filters.
    AndWait([&] {
        Click(FindNamed("LibrarySearch"));
        Type("沙发4");
        Tap(Qt::Key_Return);
    });
    EXPECT_EQ(Module().ContentCount, 6);
    AndWait([&] { Click(FindNamed("LibraryItem:茶几")); });
    EXPECT_EQ(Module().ContentCount, 0);
    EXPECT_TRUE(Page().GetBrandList().empty());
}

// A list that is on its way is not yet empty: the cover turns over it alone, and the empty sign waits for the answer.
TEST_F(Library, TheEmptySignWaitsUnderTheCoverUntilTheAnswerSaysThereIsNothing)
{
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    for (const QString& Text : {QString("无此物一"), QString("无此物二")}) {
        Click(FindNamed("LibrarySearch"));
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Text);
        const int Before = Page().GetShownReplies();
        // Return, handed straight to the field, so that the page is seen before the local answer can come.
        for (const QEvent::Type Kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent Key(Kind, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(QApplication::focusWidget(), &Key);
        }
        QCoreApplication::sendPostedEvents(Page().TLVContent, QEvent::LayoutRequest);
        ASSERT_TRUE(Page().IsLoading());
        EXPECT_FALSE(Page().TLVContent->IsEmptyNoticeShown()) << Text.toStdString();
        ASSERT_TRUE(WaitUntil([&] { return Page().GetShownReplies() > Before && !Page().IsLoading(); }));
        Step(2);
        EXPECT_EQ(Tiles(), 0);
        EXPECT_TRUE(Page().TLVContent->IsEmptyNoticeShown()) << Text.toStdString();
    }
    Screenshot("library-empty");
}

TEST_F(Library, AFavouriteIsFiledInANewFolderAndLeavesItWhenRemoved)
{
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    const std::shared_ptr<ULibraryContent> Sofa = Module().LoadContentList.at(1);
    auto* Tile = Page().TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Sofa.get());
    ASSERT_TRUE(Tile);
    Click(Tile->findChild<QWidget*>("Favorite"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("FavoriteName"); }));
    Click(FindNamed("FavoriteName"));
    Type("客厅收藏");
    Click(FindNamed("FavoriteNew"));
    ASSERT_TRUE(WaitUntil([&] { return !Sofa->CollectID.isEmpty(); }));
    Screenshot("library-favourite");

    AndWait([&] { Click(FindNamed("LibraryFavorite")); });
    AndWait([&] { Click(FindNamed("LibraryItem:客厅收藏")); });
    ASSERT_EQ(Tiles(), 1);
    const std::shared_ptr<ULibraryContent> Filed = Module().LoadContentList.front();
    EXPECT_EQ(Filed->ModuleID, Sofa->ModuleID);
    Step(2);
    auto* FiledTile = Page().TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Filed.get());
    ASSERT_TRUE(FiledTile);
    Click(FiledTile->findChild<QWidget*>("Favorite"));
    ASSERT_TRUE(WaitUntil([&] { return Tiles() == 0; }));
    ASSERT_TRUE(Module().DirData);
    EXPECT_EQ(Module().DirData->FavoriteDirs.size(), 1U);

    // Renamed by its right-click menu, the folder outlives the run.
    Click(FindNamed("LibraryItem:客厅收藏"), Qt::RightButton);
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Rename"); }));
    Click(FindNamed("Rename"));
    const auto* Confirm = Find<UConfirmView>();
    ASSERT_TRUE(Confirm);
    Click(Find<UTextBoxWidget>([&](UTextBoxWidget& Box) { return Confirm->isAncestorOf(&Box); }));
    Tap(Qt::CTRL | Qt::Key_A);
    Type("沙发收藏");
    Click(FindNamed("ConfirmOk"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("LibraryItem:沙发收藏"); }));
    Stop();
    OpenTheLibrary();
    AndWait([&] { Click(FindNamed("LibraryFavorite")); });
    EXPECT_TRUE(FindNamed("LibraryItem:沙发收藏"));
    EXPECT_FALSE(FindNamed("LibraryItem:客厅收藏"));
    EXPECT_EQ(Tiles(), 0);
}

// The tip follows the pointer over a tile's information icon and lets every click through to what lies below it.
TEST_F(Library, ATilesInformationTipShowsThatItemAndTakesNoClicks)
{
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    const std::shared_ptr<ULibraryContent> Sofa = Module().LoadContentList.at(2);
    auto* Tile = Page().TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Sofa.get());
    ASSERT_TRUE(Tile);
    ASSERT_TRUE(WaitUntil([&] { return Tile->HasPicture(); }));
    MoveTo(CentreOf(Tile->findChild<QWidget*>("Info")));
    Step(2);
    ASSERT_TRUE(UBaseMainView::Get()->IsPopupShow(EViewPopupType::LibraryInfo));
    const auto* Tip = Find<ULibraryInfoView>();
    ASSERT_TRUE(Tip);
    EXPECT_EQ(Tip->TBKName->GetText(), Sofa->Name);
    ASSERT_TRUE(Sofa->BuyURL.isEmpty());
    EXPECT_FALSE(Tip->HZBBuyList->isVisible()) << "an item without a shop has no buy row";
    EXPECT_TRUE(Tip->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(WaitUntil([&] { return !Tip->IMGIcon->GetPicture().IsEmpty(); }));
    Screenshot("library-info-tip");

    MoveTo(CentreOf(Tile) - QPoint(0, Tile->height() / 4));
    Step(2);
    EXPECT_FALSE(UBaseMainView::Get()->IsPopupShow(EViewPopupType::LibraryInfo));
}

TEST_F(Library, AChosenModelStartsItsPlacementWithItsPath)
{
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    auto* Tile = Page().TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Module().LoadContentList.front().get());
    ASSERT_TRUE(Tile);
    Click(Tile);
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
    const std::shared_ptr<FScenePutInfo>& Put = USceneModule::Get()->GetElementWork().GetPut();
    EXPECT_EQ(Put->ElementType, EElementActorType::Library);
    EXPECT_EQ(Put->ID, "/Models/Sofa01");
    EXPECT_EQ(Put->Name, "沙发01");
    EXPECT_EQ(Put->HomeKind, 0);
}

// A tile clicked before its picture has come starts its placement with the stand-in icon by the pointer; the picture
// takes its place there as soon as it arrives.
TEST_F(Library, APictureThatArrivesWhileItsModelIsPlacedIsShownByThePointer)
{
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    QImage Red(8, 8, QImage::Format_ARGB32);
    Red.fill(Qt::red);
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    Red.save(&Buffer, "PNG");
    ScriptedServer Pictures;
    Pictures.Answer = [&](const ScriptedServer::FRequest&) { return ScriptedServer::Http(Png); };
    Pictures.bHold = true;
    const std::shared_ptr<ULibraryContent> Sofa = Module().LoadContentList.front();
    Sofa->BigIcon = Pictures.GetUrl() + "sofa-held.png";
    Page().TLVContent->RegenerateAllEntries();
    Step(2);
    auto* Tile = Page().TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Sofa.get());
    ASSERT_TRUE(Tile);
    ASSERT_TRUE(WaitUntil([&] { return !Pictures.Requests.empty(); })) << "the tile asks for its picture";

    Click(Tile);
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
    const UPutIconView& Icon = *AViewHUD::Get()->GetPutIconView();
    ASSERT_FALSE(Tile->HasPicture());
    EXPECT_EQ(Icon.GetIcon(), FPicture("box")) << "nothing else to show yet";

    Pictures.Release();
    ASSERT_TRUE(WaitUntil([&] { return Tile->HasPicture(); }));
    Step(2);
    ASSERT_TRUE(USceneModule::Get()->IsPutting());
    EXPECT_FALSE(Icon.GetIcon().IsDrawing()) << "the picture has taken the stand-in's place";
    EXPECT_EQ(Icon.GetIcon().Render(QSize(8, 8)).toImage().pixelColor(4, 4), QColor(Qt::red));
    USceneModule::Get()->CancelPut();
}

TEST_F(Library, TheNavigationAndFoldersNeverKeepAChoiceThatIsGone)
{
    // The whole-library search after the navigation is not narrowed by the brand of the class left.
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    Click(FindNamed("LibraryFilterFlag"));
    AndWait([&] { Click(FindNamed("Brand:明式")); });
    Tap(Qt::Key_Escape);
    Click(FindNamed("LibraryNavigation"));
    EXPECT_TRUE(Page().GetBrandList().empty());
    EXPECT_FALSE(Page().VCBFilter->isVisible());
    AndWait([&] {
        Click(FindNamed("LibrarySearch"));
        Type("沙发");
        Tap(Qt::Key_Return);
    });
    EXPECT_EQ(Module().ContentCount, LibrarySeed::SofaCount);

    // A search among the private folders stays there, and keeps the folder bar.
    AndWait([&] { Click(FindNamed("LibraryPrivate")); });
    AndWait([&] {
        Click(FindNamed("LibrarySearch"));
        Type("沙发");
        Tap(Qt::Key_Return);
    });
    EXPECT_EQ(Module().ContentCount, 0);
    EXPECT_TRUE(Page().VCBSubtitle->isVisible());

    // Deleting the folder that is shown shows all favourites, as the bar then says.
    AndWait([&] { Click(FindNamed("LibraryFavorite")); });
    // A blank name is refused with a word, and the dialog goes.
    Click(FindNamed("LibraryFavoriteNew"));
    Step(2);
    Type("  ");
    Click(FindNamed("ConfirmOk"));
    Step(2);
    const QString Blank = FindWaftMessageSetting(EWaftMessageType::InputNull)->Message.ToString();
    EXPECT_TRUE(Find<UWaftMessageItemView>([&](UWaftMessageItemView& Toast) { return Toast.GetMessage() == Blank; }));
    EXPECT_FALSE(Find<UConfirmView>());
    Click(FindNamed("LibraryFavoriteNew"));
    Step(2);
    Type("书房");
    Click(FindNamed("ConfirmOk"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("LibraryItem:书房"); }));
    AndWait([&] { Click(FindNamed("LibraryItem:书房")); });
    Click(FindNamed("LibraryItem:书房"), Qt::RightButton);
    Step(2);
    AndWait([&] { Click(FindNamed("Delete")); });
    EXPECT_FALSE(FindNamed("LibraryItem:书房"));
    EXPECT_TRUE(FindNamed<UButtonBaseWidget>("LibraryItem:" + Page().DefaultFavoriteName.ToString())->bSelected);
}

TEST_F(Library, ThePanelStaysFromThePlanToTheSceneAndEscapeLetsGoOfTheSelection)
{
    const auto SwitchTo = [&](EInputWorkType Work) {
        Click(FindNamed("MainWork" + EnumName(Work)));
        ASSERT_TRUE(WaitUntil([Work] { return UInputModule::Get()->GetNowWorkType() == Work; }));
        Step(3);
    };
    // Left open in the scene, it is there again after a visit to the plan, which shows its drawing tools.
    SwitchTo(EInputWorkType::Home);
    EXPECT_FALSE(Page().isVisible());
    SwitchTo(EInputWorkType::Scene);
    EXPECT_TRUE(Page().isVisible());

    // Opened in the plan, it stays as the scene comes.
    SwitchTo(EInputWorkType::Home);
    Click(FindNamed("MainLibrary"));
    ASSERT_TRUE(WaitUntil([&] { return Page().isVisible(); }));
    SwitchTo(EInputWorkType::Scene);
    EXPECT_TRUE(Page().isVisible());
    Screenshot("library-after-plan");

    AElementActor* Box =
        UElementModule::Get()->NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
    ASSERT_TRUE(Box);
    UOutlineModule::Get()->RegisterActor(Box, "Box");
    ASSERT_TRUE(UOutlineModule::Get()->DoSelectByActor(Box));
    Step(2);
    MoveTo(CentreOf(&Window()) + QPoint(200, 0));
    Tap(Qt::Key_Escape);
    EXPECT_TRUE(UOutlineModule::Get()->GetSelectActorList().empty());
    EXPECT_TRUE(Page().isVisible()) << "a panel at the side is not closed by Escape";
}

// As a new solution opens: in the plan, with its drawing tools at the side.
struct LibraryFromThePlan : Library {
    void SetUp() override
    {
        LibrarySeed::Fill(Paths::Combine(Paths::ProjectDir(), "ServiceData"));
        Start();
        SignIn();
    }
};

TEST_F(LibraryFromThePlan, TheLibraryOpenedFirstInThePlanStaysAsTheSceneComesAndBackAgain)
{
    ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Home);
    Click(FindNamed("MainLibrary"));
    ASSERT_TRUE(
        WaitUntil([&] { return UBaseMainView::Get()->IsPageShow(EViewPageType::Library) && Page().isVisible(); }));
    Step(2);
    for (const EInputWorkType Work : {EInputWorkType::Scene, EInputWorkType::Home, EInputWorkType::Scene}) {
        Click(FindNamed("MainWork" + EnumName(Work)));
        ASSERT_TRUE(WaitUntil([Work] { return UInputModule::Get()->GetNowWorkType() == Work; }));
        Step(3);
        if (Work == EInputWorkType::Scene)
            EXPECT_TRUE(Page().isVisible()) << "the library is still open in the scene";
    }
    Screenshot("library-from-the-plan");

    // A model taken up in the plan and put back with Escape leaves the library open too.
    Click(FindNamed("MainWorkHome"));
    ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Home; }));
    Step(3);
    if (!Page().isVisible())
        Click(FindNamed("MainLibrary"));
    ASSERT_TRUE(WaitUntil([&] { return Page().isVisible() && FindNamed("Sub:沙发"); }));
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    Click(Page().TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Module().LoadContentList.front().get()));
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
    MoveTo(CentreOf(&Window()) + QPoint(200, 0));
    Tap(Qt::Key_Escape);
    Step(2);
    ASSERT_FALSE(USceneModule::Get()->IsPutting());
    Click(FindNamed("MainWorkScene"));
    ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
    Step(3);
    EXPECT_TRUE(Page().isVisible()) << "the library is still open after a model was put back";
}

TEST_F(Library, TheFavouritesOfferTheirClassesAsAFilter)
{
    const auto FileFirstTile = [&] {
        const std::shared_ptr<ULibraryContent> Record = Module().LoadContentList.front();
        Click(Page()
                  .TLVContent->GetEntryWidgetFromItem<ULibraryContentView>(Record.get())
                  ->findChild<QWidget*>("Favorite"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("Dir:0"); }));
        Click(FindNamed("Dir:0"));
        ASSERT_TRUE(WaitUntil([&] { return !Record->CollectID.isEmpty(); }));
    };
    AndWait([&] { Click(FindNamed("Sub:沙发")); });
    FileFirstTile();
    Click(FindNamed("LibraryNavigation"));
    AndWait([&] { Click(FindNamed("Class:灯具")); });
    FileFirstTile();

    AndWait([&] { Click(FindNamed("LibraryFavorite")); });
    EXPECT_EQ(Tiles(), 2);
    ASSERT_TRUE(Page().CBXFilterType->isVisible());
    ASSERT_EQ(Page().CBXFilterType->GetOptions().size(), 3U);
    EXPECT_EQ(*Page().CBXFilterType->GetOptions()[2], "灯具");
    AndWait([&] {
        Click(Page().CBXFilterType);
        Tap(Qt::Key_Down);
        Tap(Qt::Key_Down);
        Tap(Qt::Key_Return);
    });
    ASSERT_EQ(Tiles(), 1);
    EXPECT_TRUE(Module().LoadContentList.front()->Name.startsWith("落地灯"));
    EXPECT_EQ(Page().CBXFilterType->GetOptions().size(), 3U);
}

} // namespace
