#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeRoomCache.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Video/VideoModule.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/Viewport.h"
#include "Platform/World/World.h"
#include "Tests/Journeys/Harness/FilmKeys.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "Tests/Support/ServiceFixture/ScriptedServer.h"
#include "ViewBase/Center/ShareViews.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Home/HomePopups.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"
#include "ViewBase/Widget/CheckTextWidget.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/NumberWidget.h"
#include "ViewBase/Widget/StyledWidgets.h"
#include "ViewBase/Widget/TextBoxWidget.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <ctime>

namespace {

using Button = EViewConfirmButtonType;
using Question = EViewConfirmType;
using Toast = EWaftMessageType;

const FVector Standpoint{120, -40, 170};

// Sends the requests to another server for as long as it lives.
class ServedBy {
public:
    explicit ServedBy(const ScriptedServer& Server) : Service(NetHelper::Get()->ServerBaseUrl)
    {
        NetHelper::Get()->ServerBaseUrl = Server.GetUrl();
    }
    ~ServedBy() { NetHelper::Get()->ServerBaseUrl = Service; }
    ServedBy(const ServedBy&) = delete;
    ServedBy& operator=(const ServedBy&) = delete;

private:
    QString Service;
};

struct SolutionJourney : HomeJourney {
    // Every journey begins signed in, with a new solution.
    void SetUp() override
    {
        Start();
        SignIn();
    }

    static USolutionModule& Solutions() { return *USolutionModule::Get(); }

    // The logo that the user centre lists for a saved solution.
    QImage SavedLogo(const QString& Name)
    {
        OpenUserCentre(Name);
        std::shared_ptr<UTexture2D> Logo;
        const bool bListed = WaitUntil([&] {
            for (const std::shared_ptr<UCenterFile>& File : UCenterModule::Get()->LoadContentFileList)
                if (File->Name == Name)
                    Logo = File->Icon;
            return Logo != nullptr;
        });
        EXPECT_TRUE(bListed) << Name.toStdString();
        return Logo ? Logo->ToImage() : QImage();
    }
    static UMainGameInstance& Game() { return *UMainGameInstance::Get(); }

    // Where the designer stands in the 3D scene.
    FVector SceneStandpoint()
    {
        if (UInputModule::Get()->GetNowWorkType() != EInputWorkType::Scene)
            Click(FindNamed("MainWorkScene"));
        return AMainCharacter::Get()->GetActorLocation();
    }

    // An edit that the scene stack records, and a view of the 3D scene that the solution keeps.
    void Edit(const FVector& Location = Standpoint)
    {
        SceneStandpoint();
        AMainCharacter::Get()->InitSceneCamera(Location, {1, 2, -0.3}, 63);
        UStackModule::Get()->NewStack<UStackOperation>();
    }

    static bool IsUnsaved() { return UStackModule::Get()->IsNeedSave(); }
    static bool HasCache() { return QFile::exists(Solutions().CacheFilePath); }

    void PressSave()
    {
        Tap(Qt::CTRL | Qt::Key_S);
        Step();
    }

    // The name that the popup that asks for one offers.
    QString OfferedName()
    {
        EXPECT_TRUE(WaitUntil([&] { return Main().IsPopupShow(EViewPopupType::SolutionSave); }));
        const auto* Box = FindNamed<UTextBoxWidget>("SolutionSaveName");
        return Box ? Box->GetText() : QString();
    }

    // Through the popup that asks for a name, typed over the one it offers.
    void SaveAs(const QString& Name)
    {
        ASSERT_TRUE(WaitUntil([&] { return Main().IsPopupShow(EViewPopupType::SolutionSave); }));
        Click(FindNamed("SolutionSaveName"));
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Name);
        Click(FindNamed("New"));
    }

    void AwaitToast(Toast Type)
    {
        ASSERT_TRUE(WaitUntil([&] { return HasToast(Type); })) << EnumName(Type).toStdString();
    }

    QWidget* FindFile(const QString& Name) { return FindNamed("Item:" + Name); }

    // A saved solution, by the save key and the name popup.
    void SaveNamed(const QString& Name)
    {
        PressSave();
        SaveAs(Name);
        AwaitToast(Toast::SolutionSaveOK);
    }

    // A rectangle in the plan, by its two corners, with the room brush.
    void DrawRoom()
    {
        ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
        ASSERT_TRUE(WaitUntil([] { return WallCount() == 4; }));
    }

    // A new run, signed in, that opens the saved solution from the user centre.
    void RestartAndOpen(const QString& FileName)
    {
        Stop();
        Start();
        SignIn();
        OpenUserCentre(FileName);
        Work(FileName);
        WaitUntilLoaded();
    }

    // A new run whose sign-in finds cached work and restores it.
    void StartAndRestore()
    {
        Start();
        SignInAndRestore();
    }

    void SignInAndRestore()
    {
        SubmitLogin("设计师", "correct horse");
        ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::UseSolutionCache); }));
        Screenshot("solutions-restore-question");
        Answer(Button::OpenSolutionCache);
        WaitUntilLoaded();
    }

    static HomeLayerManager& Storeys() { return *UHomeModule::Get()->LayerManager; }

    // As the user centre would make it.
    void NewFolder(const QString& Name)
    {
        bool bReplied = false;
        NetHelper::Get()
            ->NewRequest("Velora-dirCreate", {},
                         NetHelper::MapToJsonString({{"parent_dir_id", "1"}, {"dir_name", Name}}))
            ->OnCall.Bind(this, [&](NetResponse& Reply) { bReplied = Reply.ErrCode == 0; });
        ASSERT_TRUE(WaitUntil([&] { return bReplied; }));
    }

    QWidget* FindFolder(const QString& Name)
    {
        return Find<UTextBlock>([&](UTextBlock& Text) {
            return Text.GetText() == Name && Text.parentWidget() && Text.parentWidget()->isVisible();
        });
    }

    void OpenUserCentre(const QString& FileName)
    {
        Click(FindNamed("MainUser"));
        ASSERT_TRUE(WaitUntil([&] { return FindFile(FileName); }));
    }

    void Work(const QString& FileName)
    {
        QWidget* Tile = FindFile(FileName);
        ASSERT_TRUE(Tile);
        Click(Tile->findChild<QWidget*>("Work"));
    }
};

TEST_F(SolutionJourney, ASavedSolutionReopensFromTheUserCentreExactlyAsItWasSaved)
{
    NewFolder("客厅");
    PressSave();
    AwaitToast(Toast::SolutionNoChange);

    Edit();
    PressSave();
    EXPECT_FALSE(OfferedName().trimmed().isEmpty()) << "a first save offers a name";
    // An emptied name, and one of spaces alone, are refused in words.
    for (const QString Blank : {"", "   ", "\u3000 "}) {
        Click(FindNamed("SolutionSaveName"));
        Tap(Qt::CTRL | Qt::Key_A);
        Tap(Qt::Key_Backspace);
        Type(Blank);
        Click(FindNamed("New"));
        EXPECT_TRUE(HasToast(Toast::SolutionNameNull)) << Blank.size();
        EXPECT_TRUE(Main().IsPopupShow(EViewPopupType::SolutionSave)) << Blank.size();
    }
    ASSERT_TRUE(WaitUntil([&] { return FindFolder("客厅"); }));
    Click(FindFolder("客厅"));
    Screenshot("solutions-save-popup");
    // The spaces round a name are dropped, and the refusal goes with the save.
    SaveAs(" 客厅方案 ");
    AwaitToast(Toast::SolutionSaveOK);
    EXPECT_FALSE(HasToast(Toast::SolutionNameNull)) << "a name was given";
    EXPECT_EQ(Game().SolutionTitle, "客厅方案");
    const QString Saved = Serialized();
    const QString FileId = Game().SolutionFileId;
    EXPECT_FALSE(FileId.isEmpty());
    EXPECT_FALSE(IsUnsaved());
    EXPECT_FALSE(HasCache());
    PressSave();
    AwaitToast(Toast::SolutionNoChange);
    Screenshot("solutions-saved");

    Click(FindNamed("MainUser"));
    ASSERT_TRUE(WaitUntil([&] { return FindFolder("客厅"); }));
    EXPECT_FALSE(FindFile("客厅方案"));
    Click(FindFolder("客厅"));
    ASSERT_TRUE(WaitUntil([&] { return FindFile("客厅方案"); }));
    // The tile's picture is the uploaded logo, which the record keeps.
    const auto LogoOf = [](const QString& Name) -> std::shared_ptr<UTexture2D> {
        for (const std::shared_ptr<UCenterFile>& File : UCenterModule::Get()->LoadContentFileList)
            if (File->Name == Name)
                return File->Icon;
        return nullptr;
    };
    ASSERT_TRUE(WaitUntil([&] { return LogoOf("客厅方案") != nullptr; }));
    EXPECT_EQ(LogoOf("客厅方案")->GetSizeX(), USolutionModule::LogoSide);
    Step(2);
    Screenshot("solutions-user-centre");
    Click(FindNamed("MainUserHistory"));
    ASSERT_TRUE(WaitUntil([&] { return FindFile("客厅方案") && !FindFolder("客厅"); }));
    // Back on the solutions, the folder last open there opens again.
    Click(FindNamed("MainUserSolution"));
    ASSERT_TRUE(WaitUntil([&] { return FindFolder("客厅") && FindFile("客厅方案"); }));
    Edit({0, 0, 0});
    Work("客厅方案");
    // The file is read before the designer is asked to leave unsaved work.
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::SolutionNoSave); }));
    Answer(Button::Cancel);
    Step(5);
    EXPECT_EQ(Game().SolutionFileId, FileId);
    EXPECT_TRUE(IsUnsaved());

    Work("客厅方案");
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::SolutionNoSave); }));
    Answer(Button::SaveCancel);
    WaitUntilLoaded();
    EXPECT_EQ(Game().SolutionFileId, FileId);
    EXPECT_THAT(SceneStandpoint(), IsNear(Standpoint));
    EXPECT_EQ(Serialized(), Saved);
    EXPECT_FALSE(IsUnsaved());
    Tap(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_EQ(OfferedName(), "客厅方案") << "saving anew offers the name of the solution opened";
}

// The mean difference of two pictures of one size, from 0 to 255.
double Difference(const QImage& A, const QImage& B)
{
    const QImage First = A.convertToFormat(QImage::Format_RGB32);
    const QImage Second = B.convertToFormat(QImage::Format_RGB32).scaled(First.size());
    double Sum = 0;
    for (int Y = 0; Y < First.height(); ++Y)
        for (int X = 0; X < First.width(); ++X) {
            const QRgb P = First.pixel(X, Y), Q = Second.pixel(X, Y);
            Sum += std::abs(qRed(P) - qRed(Q)) + std::abs(qGreen(P) - qGreen(Q)) + std::abs(qBlue(P) - qBlue(Q));
        }
    return Sum / (3.0 * First.width() * First.height());
}

// The logo that a save would take of the view as it is now.
QImage LogoOfTheView()
{
    Viewport& Screen = Engine::Get()->GetViewport();
    Screen.Settle(*Engine::Get()->GetWorld());
    return QImage::fromData(MakeSolutionLogo(Screen.GetRenderer().GetPicture()), "PNG");
}

TEST_F(SolutionJourney, TheLogoShowsTheRoomWithoutTheHandlesAndOutlineOfWhatIsSelected)
{
    Click(FindNamed("MainWorkScene"));
    OpenSolution(OneChair());
    AElementActor* Chair = UOutlineModule::Get()->GetActorList().front();
    ClickInScene(OnScreen(Chair->GetActorBounds().GetCenter()));
    ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 1u);
    Click(FindNamed("SceneGizmoTransform"));
    UStackModule::Get()->NewStack<UStackOperation>();
    const QImage Selected = LogoOfTheView();
    Screenshot("solutions-logo-selected");

    SaveNamed("带椅子");
    UOutlineModule::Get()->ClearSelect();
    Step(2);
    const QImage Plain = LogoOfTheView();
    ASSERT_GT(Difference(Selected, Plain), 0.1) << "the handles show in the view";

    const QImage Logo = SavedLogo("带椅子");
    Logo.save(Paths::BinaryDir() + "/../journeys/solutions-logo.png");
    EXPECT_LT(Difference(Logo, Plain), Difference(Selected, Plain) / 4);
}

TEST_F(SolutionJourney, ALogoTakenInThePlanLeavesOutTheFrameAndGripsOfWhatIsPicked)
{
    Click(FindNamed("MainWorkScene"));
    OpenSolution(OneChair());
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    Step(3);
    const AElementActor* Chair = UOutlineModule::Get()->GetActorList().front();
    const QPoint OnChair = OnScreen(Chair->GetActorLocation());
    MoveTo(OnChair);
    Click(OnChair);
    ASSERT_TRUE(WaitUntil([&] { return UHomeModule::Get()->GetScaleBox()->GetBindActor() == Chair; }));
    Step(3);
    UStackModule::Get()->NewStack<UStackOperation>();
    const QImage Framed = LogoOfTheView();
    Screenshot("solutions-logo-plan-framed");

    SaveNamed("平面里的椅子");
    UOutlineModule::Get()->ClearSelect();
    ASSERT_TRUE(WaitUntil([&] { return UHomeModule::Get()->GetScaleBox()->GetBindActor() == nullptr; }));
    Step(2);
    const QImage Plain = LogoOfTheView();
    ASSERT_GT(Difference(Framed, Plain), 0.1) << "the frame shows in the plan";

    const QImage Logo = SavedLogo("平面里的椅子");
    Logo.save(Paths::BinaryDir() + "/../journeys/solutions-logo-plan.png");
    EXPECT_LT(Difference(Logo, Plain), 0.02) << Difference(Framed, Plain);
}

TEST_F(SolutionJourney, WorkLeftUnsavedIsRestoredAfterACrashAndSavedByTheSaveKey)
{
    Edit();
    Advance(6);
    ASSERT_TRUE(HasCache());
    const QString Cached = Serialized();
    Stop();

    StartAndRestore();
    EXPECT_EQ(Serialized(), Cached);
    EXPECT_TRUE(IsUnsaved());
    EXPECT_TRUE(HasCache());

    CloseWindow();
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::CloseGame); }));
    Answer(Button::Cancel);
    Step(5);
    EXPECT_TRUE(IsRunning());
    EXPECT_TRUE(HasCache());

    SaveNamed("恢复的方案");
    EXPECT_FALSE(HasCache());
    EXPECT_FALSE(IsUnsaved());
}

// Such a copy was once offered, opened as an empty plan without a word, and deleted.
TEST_F(SolutionJourney, ADamagedLocalCopyIsNotOfferedButKeptAsideAndTheDesignerIsTold)
{
    Edit();
    Advance(6);
    ASSERT_TRUE(HasCache());
    const QString Path = Solutions().CacheFilePath;
    Stop();
    const QByteArray Cut = Files::Read(Path)->chopped(5);
    ASSERT_TRUE(Files::Write(Path, Cut));

    Start();
    SubmitLogin("设计师", "correct horse");
    AwaitToast(Toast::SolutionCacheDamaged);
    WaitUntilLoaded();
    EXPECT_FALSE(IsAsking(Question::UseSolutionCache));
    Screenshot("solutions-damaged-cache");
    EXPECT_FALSE(QFile::exists(Path));
    const QFileInfoList Aside = QFileInfo(Path).dir().entryInfoList({QFileInfo(Path).fileName() + ".damaged-*"});
    ASSERT_EQ(Aside.size(), 1);
    EXPECT_EQ(Files::Read(Aside.front().filePath()), Cut);
    EXPECT_FALSE(IsUnsaved());
}

// On a full disk the local copy and the saved logins were once replaced by empty files without a word, and the next
// start had lost the automatic sign-in and called the copy damaged.
TEST_F(SolutionJourney, OnAFullDiskTheDesignerIsToldWhatWasNotSavedAndTheLastGoodFilesStay)
{
    ChooseFromFileMenu("Logout");
    WaitForLogin();
    Click(FindNamed("CKBAutoLogin"));
    SignIn();
    Edit();
    Advance(6);
    ASSERT_TRUE(HasCache());
    const QString CachePath = Solutions().CacheFilePath;
    const QString LoginPath = SaveHelper::Get()->GetFilePath(EFileKind::Login);
    const std::optional<QByteArray> GoodCopy = Files::Read(CachePath);
    const std::optional<QByteArray> GoodLogin = Files::Read(LoginPath);
    ASSERT_TRUE(GoodCopy && GoodLogin);

    {
        struct FullDisk {
            FullDisk() { Files::LimitSpaceForTests(0); }
            ~FullDisk() { Files::LimitSpaceForTests(std::nullopt); }
        } Full;
        Edit({300, 40, 170});
        Advance(6);
        const QString Told = "磁盘已满，未保存方案的本地副本未能保存，原有的文件保持不变";
        ASSERT_TRUE(WaitUntil([&] { return Toasts().contains(Told); })) << Toasts().join('\n').toStdString();
        Screenshot("solutions-disk-full");
        EXPECT_EQ(Files::Read(CachePath), GoodCopy);
        // Leaving tries once more, and keeps the old files as they were.
        Stop();
        EXPECT_EQ(Files::Read(CachePath), GoodCopy);
        EXPECT_EQ(Files::Read(LoginPath), GoodLogin);
    }

    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::UseSolutionCache); })) << "the sign-in was automatic";
    EXPECT_FALSE(HasToast(Toast::SolutionCacheDamaged));
    Answer(Button::OpenSolutionCache);
    WaitUntilLoaded();
    EXPECT_TRUE(IsUnsaved());
}

// Once space came back, the local copy that had failed was not written again until the next edit, and a crash lost
// what was drawn while the disk was full.
TEST_F(SolutionJourney, TheLocalCopyThatAFullDiskRefusedIsWrittenOnceThereIsSpaceWithoutAnotherEdit)
{
    Edit();
    Advance(6);
    ASSERT_TRUE(HasCache());
    const QString CachePath = Solutions().CacheFilePath;
    const std::optional<QByteArray> GoodCopy = Files::Read(CachePath);

    Files::LimitSpaceForTests(0);
    Edit({300, 40, 170});
    Advance(6);
    ASSERT_TRUE(
        WaitUntil([&] { return Toasts().contains("磁盘已满，未保存方案的本地副本未能保存，原有的文件保持不变"); }));
    Advance(3);
    EXPECT_EQ(Files::Read(CachePath), GoodCopy) << "still full";
    Files::LimitSpaceForTests(std::nullopt);

    ASSERT_TRUE(WaitUntil([&] { return Toasts().contains("未保存方案的本地副本已重新保存"); }));
    const std::optional<QByteArray> Written = Files::Read(CachePath);
    ASSERT_TRUE(Written);
    EXPECT_NE(Written, GoodCopy);
    std::optional<FSolutionCache> Copy = USolutionModule::ReadCacheFile(CachePath);
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->Data, Serialized()) << "the copy holds the edit made on the full disk";
    Screenshot("solutions-disk-free-again");
}

TEST_F(SolutionJourney, WithTheServiceDownTheSaveFailsTheWorkStaysAndALaterSaveSucceeds)
{
    Edit();
    {
        ScriptedServer Down;
        const ServedBy Served(Down);
        Down.GoDown();
        PressSave();
        SaveAs("断网方案");
        AwaitToast(Toast::SolutionLogoError);
        EXPECT_FALSE(Main().IsPopupShow(EViewPopupType::Progress));
        EXPECT_TRUE(IsUnsaved());
        EXPECT_TRUE(Game().IsSolutionIdEmpty());
        EXPECT_TRUE(HasCache());
    }
    {
        // A service that keeps the logo but answers the file without one, and then one whose disk is full.
        ScriptedServer Faulty;
        const ServedBy Served(Faulty);
        Faulty.Reply = ScriptedServer::Http(R"({"err_code":0,"images":{"path":"CAD/a.png"}})");
        PressSave();
        SaveAs("没有回执");
        AwaitToast(Toast::SolutionSaveError);
        EXPECT_TRUE(Game().IsSolutionIdEmpty());
        Faulty.Reply = ScriptedServer::Http(R"({"err_code":500,"err_msg":"disk full"})");
        PressSave();
        SaveAs("磁盘已满");
        ASSERT_TRUE(WaitUntil([&] { return !Solutions().bUploading; }));
        EXPECT_TRUE(WaitUntil([&] { return Toasts().contains("方案封面上传失败，方案未能保存：disk full"); }))
            << Toasts().join('\n').toStdString();
        EXPECT_TRUE(IsUnsaved());
        EXPECT_TRUE(HasCache());
    }
    SaveNamed("恢复网络");
    EXPECT_FALSE(IsUnsaved());
    EXPECT_FALSE(HasCache());
    // What the failed saves said holds no longer.
    EXPECT_FALSE(Toasts().contains("方案封面上传失败，方案未能保存：disk full")) << Toasts().join('\n').toStdString();
    EXPECT_FALSE(HasToast(Toast::SolutionSaveError));
}

TEST_F(SolutionJourney, ASignOutThatFailsAfterTheWorkWasLetGoKeepsTheWorkAndItsLocalCopy)
{
    Edit();
    Advance(6);
    ASSERT_TRUE(HasCache());
    ScriptedServer Full;
    const ServedBy Served(Full);
    Full.Reply = ScriptedServer::Http(R"({"err_code":500,"err_msg":"服务器无法读写数据，请稍后重试"})");
    ChooseFromFileMenu("Logout");
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::SolutionNoSave); }));
    Answer(Button::SaveCancel);
    ASSERT_TRUE(WaitUntil([&] { return Toasts().contains("服务器无法读写数据，请稍后重试"); }));
    EXPECT_TRUE(UserHelper::Get()->IsSignedIn());
    EXPECT_TRUE(IsUnsaved());
    EXPECT_TRUE(HasCache()) << "the work is still open, and a crash would lose it";
}

// The heartbeat comes every minute; the edit lies closer to it than the cache's pause.
TEST_F(SolutionJourney, WhenTheSignInEndsUnsavedWorkIsOfferedAtTheNextSignIn)
{
    Edit({0, 0, 0});
    SaveNamed("心跳之前");
    const QString FileId = Game().SolutionFileId;

    {
        ScriptedServer Expired;
        const ServedBy Served(Expired);
        Expired.Reply = ScriptedServer::Http(R"({"err_code":44444,"err_msg":"expired"})");
        Advance(57);
        Edit();
        Advance(4);
        ASSERT_TRUE(WaitUntil([&] { return !UserHelper::Get()->IsSignedIn(); }));
        WaitForLogin();
    }
    EXPECT_TRUE(Game().IsSolutionIdEmpty());

    SignInAndRestore();
    EXPECT_THAT(SceneStandpoint(), IsNear(Standpoint));
    EXPECT_EQ(Game().SolutionFileId, FileId);
    PressSave();
    AwaitToast(Toast::SolutionSaveOK);
    EXPECT_FALSE(HasCache());
}

// Such a file was once read only after the open solution had gone, and the designer was left with nothing.
TEST_F(SolutionJourney, ADamagedOrNewerFileIsRefusedWithItsReasonAndTheOpenSolutionStays)
{
    Edit();
    SaveNamed("将被损坏");
    const QString FileId = Game().SolutionFileId;
    const QString Saved = Serialized();
    QString Garbled = Saved;
    Garbled[Saved.size() / 2] = Saved[Saved.size() / 2] == 'A' ? 'B' : 'A';
    QString Newer;
    UScriptServices::PackText(R"({"format":"VeloraCanvas solution","version":2,"nextId":1})", Newer);

    const std::pair<QString, QString> Files[] = {{Saved.left(Saved.size() - 8), "方案文件已损坏"},
                                                 {Garbled, "方案文件已损坏"},
                                                 {Newer, "方案来自更新版本的应用"}};
    for (const auto& [Damaged, Reason] : Files) {
        bool bReplied = false;
        NetHelper::Get()
            ->NewRequest("Velora-fileUpdate", {}, NetHelper::MapToJsonString({{"file_id", FileId}, {"file", Damaged}}))
            ->OnCall.Bind(this, [&](NetResponse&) { bReplied = true; });
        ASSERT_TRUE(WaitUntil([&] { return bReplied; }));

        Solutions().RefusedReason.clear();
        Solutions().CheckSaveNext(std::make_shared<SolutionNextData>(
            SolutionNextData{.Type = ESolutionNextType::OpenFile, .FileId = FileId}));
        ASSERT_TRUE(WaitUntil([&] { return !Solutions().RefusedReason.isEmpty(); }));
        EXPECT_TRUE(Solutions().RefusedReason.startsWith(Reason)) << Solutions().RefusedReason.toStdString();
        EXPECT_TRUE(ShowsText("未能打开方案"));
        Screenshot("solutions-damaged-file");
        Step(2);
        EXPECT_FALSE(IsAsking(Question::LoadSolutionError));
        EXPECT_EQ(Game().SolutionFileId, FileId);
        EXPECT_EQ(Serialized(), Saved);
    }
}

namespace {

// A packed solution of one arc wall, whose numbers are given.
QString OneArcWall(const QString& Bulge, const QString& Far)
{
    QString Packed;
    UScriptServices::PackText(
        QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":2,"home":{"lowestLevel":0,"storeys":[)"
                R"({"height":280,"walls":[{"id":1,"start":{"x":-%2,"y":0},"end":{"x":%2,"y":0},"isArc":true,)"
                R"("bulge":%1,"thickness":24}],"widgets":[],"rooms":[]}]}})")
            .arg(Bulge, Far),
        Packed);
    return Packed;
}

// The game thread's processor time, which other programs on the machine do not lengthen.
double ThreadSeconds()
{
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

} // namespace

// Such numbers once kept the script busy for minutes, from a file of another account or from a share.
TEST_F(SolutionJourney, ASolutionWithNumbersBeyondAHomeIsRefusedAtOnceFromAFileAndFromAShare)
{
    Edit();
    SaveNamed("将被放大");
    const QString FileId = Game().SolutionFileId;
    const QString Bent = OneArcWall("1e300", "200");
    const QString Far = OneArcWall("0.5", "1e308");
    bool bReplied = false;
    NetHelper::Get()
        ->NewRequest("Velora-fileUpdate", {}, NetHelper::MapToJsonString({{"file_id", FileId}, {"file", Bent}}))
        ->OnCall.Bind(this, [&](NetResponse&) { bReplied = true; });
    ASSERT_TRUE(WaitUntil([&] { return bReplied; }));

    // Each is read before the open solution is dropped, which stays as it was.
    const SolutionNextData Opens[] = {{.Type = ESolutionNextType::OpenFile, .FileId = FileId},
                                      {.Type = ESolutionNextType::OpenShare, .FileId = "9", .Data = Far}};
    for (const SolutionNextData& Open : Opens) {
        Solutions().RefusedReason.clear();
        Solutions().CheckSaveNext(std::make_shared<SolutionNextData>(Open));
        ASSERT_TRUE(WaitUntil([&] { return !Solutions().RefusedReason.isEmpty(); }));
        EXPECT_TRUE(Solutions().RefusedReason.startsWith("方案文件已损坏")) << Solutions().RefusedReason.toStdString();
        EXPECT_TRUE(ShowsText("未能打开方案"));
        Step(2);
        EXPECT_FALSE(IsAsking(Question::LoadSolutionError));
        EXPECT_EQ(Game().SolutionFileId, FileId);
    }
    double Longest = 0;
    for (const QString& Text : {Bent, Far, OneArcWall("-1e300", "1e300"), OneArcWall("1", "-1e308")}) {
        const double Start = ThreadSeconds();
        EXPECT_FALSE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Text));
        Longest = std::max(Longest, ThreadSeconds() - Start);
    }
    std::printf("The longest refusal took %.1f ms\n", Longest * 1000);
    EXPECT_LT(Longest, 0.25);
}

// Such a copy was once offered at every start, and deleted as soon as the designer began a new solution instead.
TEST_F(SolutionJourney, ALocalCopyThatTheScriptRefusesIsOfferedOnceAndThenKeptAside)
{
    Edit();
    Advance(6);
    ASSERT_TRUE(HasCache());
    const QString Path = Solutions().CacheFilePath;
    Stop();
    const QString Refused = QString(R"({"ID":"","Data":"%1"})").arg(OneArcWall("1e300", "200"));
    ASSERT_TRUE(SaveHelper::WriteCipherFile(Path, Refused));

    Start();
    SubmitLogin("设计师", "correct horse");
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::UseSolutionCache); }));
    Answer(Button::OpenSolutionCache);
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::LoadSolutionError); }));
    AwaitToast(Toast::SolutionCacheDamaged);
    Screenshot("solutions-refused-cache");
    Answer(Button::NewSolution);
    WaitUntilLoaded();
    EXPECT_FALSE(IsAsking(Question::UseSolutionCache));
    EXPECT_EQ(WallCount(), 0);
    EXPECT_FALSE(QFile::exists(Path));
    const QFileInfoList Aside = QFileInfo(Path).dir().entryInfoList({QFileInfo(Path).fileName() + ".damaged-*"});
    ASSERT_EQ(Aside.size(), 1);
    QString Kept;
    ASSERT_TRUE(SaveHelper::ReadCipherFile(Aside.front().filePath(), Kept));
    EXPECT_EQ(Kept, Refused);
}

// Such a reply opens nothing: the open solution stays, so that no save can put a scene that was never opened over
// the file.
TEST_F(SolutionJourney, AFileReplyWithoutTheSolutionOpensNothing)
{
    Edit();
    {
        ScriptedServer Empty;
        const ServedBy Served(Empty);
        Empty.Reply = ScriptedServer::Http(R"({"err_code":0})");
        Solutions().CheckSaveNext(
            std::make_shared<SolutionNextData>(SolutionNextData{.Type = ESolutionNextType::OpenFile, .FileId = "5"}));
        ASSERT_TRUE(WaitUntil([&] { return ShowsText("未能打开方案：服务器的回复里没有这个方案"); }));
        EXPECT_EQ(Empty.Requests.back().Target, "/Velora-fileDetail");
    }
    Step(2);
    EXPECT_FALSE(IsAsking(Question::LoadSolutionError));
    EXPECT_FALSE(IsAsking(Question::SolutionNoSave));
    EXPECT_TRUE(Game().IsSolutionIdEmpty());
    EXPECT_TRUE(IsUnsaved());
}

// A plan of a hundred thousand walls, each the same: a document far beyond the largest that a solution may hold.
QString ManyWalls(int Count)
{
    QStringList Walls;
    for (int Wall = 0; Wall < Count; ++Wall)
        Walls << R"({"id":1,"start":{"x":0,"y":0},"end":{"x":400,"y":0},"isArc":false,"bulge":0,"thickness":24})";
    QString Packed;
    UScriptServices::PackText(
        QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":2,"home":{"lowestLevel":0,"storeys":[)"
                R"({"height":280,"walls":[%1],"widgets":[],"rooms":[]}]}})")
            .arg(Walls.join(",")),
        Packed);
    return Packed;
}

// A plan of that many walls in rows, each with an id of its own and within reach: one that would be built, were it
// opened.
QString WallsInARow(int Count)
{
    QStringList Walls;
    int Id = 0;
    for (int Wall = 0; Wall < Count; ++Wall) {
        // The ids that objects never get.
        do
            ++Id;
        while (Id == 67 || Id == 71);
        Walls << QString(R"({"id":%1,"start":{"x":%2,"y":%3},"end":{"x":%2,"y":%4},"isArc":false,"bulge":0,)"
                         R"("thickness":12})")
                     .arg(Id)
                     .arg(Wall % 1000 * 50)
                     .arg(Wall / 1000 * 400)
                     .arg(Wall / 1000 * 400 + 300);
    }
    QString Packed;
    UScriptServices::PackText(
        QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":%1,"home":{"lowestLevel":0,"storeys":[)"
                R"({"height":280,"walls":[%2],"widgets":[],"rooms":[]}]}})")
            .arg(Id + 1)
            .arg(Walls.join(",")),
        Packed);
    return Packed;
}

// Such a copy once ended the application at every start, inside the script engine.
TEST_F(SolutionJourney, ALocalCopyOfAHundredThousandWallsIsRefusedAndKeptAsideAndTheNextStartIsClean)
{
    Edit();
    Advance(6);
    ASSERT_TRUE(HasCache());
    const QString Path = Solutions().CacheFilePath;
    Stop();
    const QString Refused = QString(R"({"ID":"","Data":"%1"})").arg(WallsInARow(100000));
    ASSERT_TRUE(SaveHelper::WriteCipherFile(Path, Refused));

    Start();
    SubmitLogin("设计师", "correct horse");
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::UseSolutionCache); }));
    Answer(Button::OpenSolutionCache);
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::LoadSolutionError); }));
    AwaitToast(Toast::SolutionCacheDamaged);
    EXPECT_FALSE(QFile::exists(Path));
    EXPECT_EQ(QFileInfo(Path).dir().entryInfoList({QFileInfo(Path).fileName() + ".damaged-*"}).size(), 1);

    Stop();
    Start();
    SubmitLogin("设计师", "correct horse");
    WaitUntilLoaded();
    EXPECT_FALSE(IsAsking(Question::UseSolutionCache));
    EXPECT_FALSE(IsAsking(Question::LoadSolutionError));
}

// Such a plan once took a wall more by pointer, and then neither its local copy nor any save of it opened again.
TEST_F(SolutionJourney, AtTheBoundOfWallsAWallMoreIsRefusedWithItsReasonAndThePlanIsKeptAndSavedAndOpensAgain)
{
    constexpr std::size_t Most = 4000;
    // Opened outside the plan, which then shows it as it enters.
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    OpenSolution(WallsInARow(Most));
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    ASSERT_EQ(WallCount(), Most);
    const bool bCouldUndo = UStackModule::Get()->CanUndo();

    // Three metres before the first row of walls, where nothing draws the pointer to them.
    const FVector2D Min = Bounds().first;
    const QPoint From = InPlan({Min.x + 100, Min.y - 300});
    const QPoint To = InPlan({Min.x + 500, Min.y - 300});
    ASSERT_TRUE(Window().rect().contains(From) && Window().rect().contains(To));
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({From, To});
    const QString Told = "一个方案最多只能有 4000 面墙，无法再添加";
    ASSERT_TRUE(WaitUntil([&] { return Toasts().contains(Told); })) << Toasts().join(" / ").toStdString();
    Screenshot("plan-wall-bound");
    Tap(Qt::Key_Escape);
    Step(2);
    EXPECT_EQ(WallCount(), Most);
    EXPECT_EQ(UStackModule::Get()->CanUndo(), bCouldUndo) << "the refused wall is no undo step";

    // After an edit beside the plan the local copy holds every wall, and the script would restore it.
    Edit();
    Advance(6);
    ASSERT_TRUE(HasCache());
    const std::optional<FSolutionCache> Cached = USolutionModule::ReadCacheFile(Solutions().CacheFilePath);
    ASSERT_TRUE(Cached);
    QString Reason = "not asked";
    ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnCheckSolution.ExecuteIfBound(Cached->Data, Reason));
    EXPECT_EQ(Reason, "");

    // The service takes the save, and what was saved opens again with every wall.
    SaveNamed("四千面墙");
    const QString Saved = Serialized();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    OpenSolution(Saved);
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    EXPECT_EQ(WallCount(), Most);
}

// Such a share once dropped the open scene first, then showed a black screen that blamed the network, and beginning
// anew from there deleted the local copy of the work.
TEST_F(SolutionJourney, ARefusedShareLeavesTheOpenSceneAndTheLocalCopyAndSaysWhy)
{
    const auto Ask = [&](const QString& Action, const StringMap<QString>& Fields) {
        std::optional<NetResponse> Reply;
        NetHelper::Get()
            ->NewRequest("Velora-" + Action, {}, NetHelper::MapToJsonString(Fields))
            ->OnCall.Bind(this, [&](NetResponse& Given) { Reply = Given; });
        EXPECT_TRUE(WaitUntil([&] { return Reply.has_value(); }));
        return Reply.value_or(NetResponse{});
    };
    const NetResponse Created = Ask("fileCreate", {{"dir_id", "1"}, {"name", "十万面墙"}, {"file", ManyWalls(100000)}});
    const Json* Files = JsonUtil::FindObject(Created.Json, "files");
    const QString FileId = Files ? JsonUtil::FindString(*Files, "file_id").value_or("") : QString();
    ASSERT_FALSE(FileId.isEmpty());
    const QString Code =
        JsonUtil::FindString(Ask("renderShare", {{"file_id", FileId}}).Json, "share_code").value_or("");
    ASSERT_FALSE(Code.isEmpty());

    // Another designer has a room drawn, not yet saved, and kept in the local copy.
    Stop();
    Start();
    SignIn("另一位设计师", "pass word");
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    ASSERT_TRUE(DrawRooms({{InPlan({0, 0}), InPlan({400, 300})}}));
    Tap(Qt::Key_Escape);
    Advance(6);
    ASSERT_TRUE(HasCache());
    const std::optional<QByteArray> Cached = Files::Read(Solutions().CacheFilePath);
    const std::size_t Walls = WallCount();

    Click(FindNamed("MainShare"));
    ASSERT_TRUE(WaitUntil([&] { return Find<UShareView>(); }));
    auto* Page = Find<UShareView>();
    Page->TBXCode->SetText(Code);
    Click(Page->BTNOpen);
    ASSERT_TRUE(WaitUntil([&] { return ShowsText("未能打开方案"); }));
    EXPECT_TRUE(ShowsText("方案有 100000 面墙，最多只能有 4000 面"));
    EXPECT_FALSE(ShowsText("walls")) << "the reason is told in English";
    EXPECT_FALSE(ShowsText("网络"));
    Screenshot("solutions-refused-share");
    Step(2);
    EXPECT_FALSE(IsAsking(Question::SolutionNoSave));
    EXPECT_FALSE(IsAsking(Question::LoadSolutionError));
    EXPECT_TRUE(Solutions().ShareList.empty());
    EXPECT_EQ(WallCount(), Walls);
    EXPECT_EQ(RoomCount(), 1u);
    EXPECT_TRUE(IsUnsaved());
    EXPECT_EQ(Files::Read(Solutions().CacheFilePath), Cached);
}

TEST_F(SolutionJourney, AnEditDuringTheUploadStaysUnsavedAndCachedUnderTheNewId)
{
    Edit({0, 0, 0});
    PressSave();
    SaveAs("上传中修改");
    ASSERT_TRUE(WaitUntil([&] { return ShowsText("正在上传方案"); }));
    Edit();
    AwaitToast(Toast::SolutionSaveOK);
    EXPECT_FALSE(Game().IsSolutionIdEmpty());
    EXPECT_TRUE(IsUnsaved());
    ASSERT_TRUE(HasCache());

    PressSave();
    ASSERT_TRUE(WaitUntil([&] { return !Solutions().bUploading && !IsUnsaved(); }));
    EXPECT_FALSE(HasCache());
}

// A script that fails to serialise gives an empty text, as does one that is missing.
TEST_F(SolutionJourney, ASceneThatCannotBeSerializedIsNeitherUploadedNorCachedOverEarlierWork)
{
    Edit();
    Advance(6);
    const QString CachePath = Solutions().CacheFilePath;
    QString Stored;
    ASSERT_TRUE(SaveHelper::ReadCipherFile(CachePath, Stored));
    const QString HiddenSettings = SaveHelper::Get()->GetFilePath(EFileKind::HiddenSettings);
    Stop();
    Files::Write(Paths::ProjectDir() + "/Content/JavaScript/main.js", R"(
        const channel = require('native').Arguments.Solution;
        channel.OnInitSolution = () => {};
        channel.OnSerializeSolution = () => { throw new Error('broken'); };)");
    Files::Write(HiddenSettings, R"({"TSMain": {"file": true}})");

    StartAndRestore();
    EXPECT_TRUE(IsUnsaved());
    PressSave();
    SaveAs("无法保存");
    AwaitToast(Toast::SolutionSaveError);
    EXPECT_TRUE(Game().IsSolutionIdEmpty());
    Edit();
    Advance(6);
    QString After;
    ASSERT_TRUE(SaveHelper::ReadCipherFile(CachePath, After));
    EXPECT_EQ(After, Stored);
}

TEST_F(SolutionJourney, LeavingUnsavedWorkAsksFirstAlsoForAShare)
{
    Edit();
    Solutions().CheckSaveNext(std::make_shared<SolutionNextData>(
        SolutionNextData{.Type = ESolutionNextType::OpenShare, .FileId = "9", .Data = Serialized()}));
    ASSERT_TRUE(IsAsking(Question::SolutionNoSave));
    Answer(Button::Cancel);
    Step(5);
    EXPECT_TRUE(Game().IsSolutionIdEmpty() && IsUnsaved());

    ChooseFromFileMenu("New");
    ASSERT_TRUE(IsAsking(Question::SolutionNoSave));
    Answer(Button::SaveCancel);
    WaitUntilLoaded();
    EXPECT_FALSE(IsUnsaved());
    EXPECT_FALSE(HasCache());
}

// A solution that the user centre named, restored from the cache, has lost its name: the save key asks for one.
TEST_F(SolutionJourney, ARestoredNewSolutionAsksForItsName)
{
    Edit();
    const QString Text = Serialized();
    const QString CachePath = Solutions().CacheFilePath;
    Stop();
    SaveHelper::WriteCipherFile(CachePath, JsonUtil::ToText({{"ID", "NEW"}, {"Data", Text}}));

    StartAndRestore();
    EXPECT_TRUE(Game().IsNewSolution());
    SaveNamed("补上名字");
    EXPECT_FALSE(Game().IsNewSolution() || Game().IsSolutionIdEmpty());
}

// Another account's shared solution cannot be written over: its save key says so and asks for a name of the user's
// own, also when the work comes back after a crash, and the copy then saves as any other.
TEST_F(SolutionJourney, TheRecipientOfAShareSavesItAsASolutionOfTheirOwn)
{
    DrawRoom();
    Click({900, 600}, Qt::RightButton);
    SaveNamed("分享的家");
    const QString FileId = Game().SolutionFileId;
    QString Code;
    NetHelper::Get()
        ->NewRequest("Velora-renderShare", {}, NetHelper::MapToJsonString({{"file_id", FileId}}))
        ->OnCall.Bind(this,
                      [&](NetResponse& Reply) { Code = JsonUtil::FindString(Reply.Json, "share_code").value_or(""); });
    ASSERT_TRUE(WaitUntil([&] { return !Code.isEmpty(); }));
    Stop();

    Start();
    SignIn("客户", "pass word");
    Click(FindNamed("MainShare"));
    ASSERT_TRUE(WaitUntil([&] { return Find<UShareView>(); }));
    Click(Find<UShareView>()->TBXCode);
    Type(Code);
    Click(Find<UShareView>()->BTNOpen);
    ASSERT_TRUE(WaitUntil([&] { return Game().SolutionFileId == FileId; }));
    WaitUntilLoaded();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    ASSERT_TRUE(DrawRooms({{{1000, 250}, {1180, 480}}}));
    Click({900, 600}, Qt::RightButton);
    Advance(6);
    ASSERT_TRUE(HasCache());
    PressSave();
    AwaitToast(Toast::SolutionNotOwned);
    EXPECT_FALSE(HasToast(Toast::SolutionSaveError));
    EXPECT_TRUE(Main().IsPopupShow(EViewPopupType::SolutionSave));
    EXPECT_EQ(OfferedName(), "分享的家") << "the share's name is offered";
    EXPECT_TRUE(HasCache());
    Screenshot("solutions-share-not-owned");
    Stop();

    Start();
    SubmitLogin("客户", "pass word");
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::UseSolutionCache); }));
    Answer(Button::OpenSolutionCache);
    WaitUntilLoaded();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    EXPECT_TRUE(WaitUntil([] { return RoomCount() == 2; })) << "the recipient's room came back";
    PressSave();
    AwaitToast(Toast::SolutionNotOwned);
    SaveAs("我的副本");
    AwaitToast(Toast::SolutionSaveOK);
    EXPECT_NE(Game().SolutionFileId, FileId);
    EXPECT_FALSE(Game().IsSolutionIdEmpty());
    EXPECT_FALSE(IsUnsaved());
    EXPECT_FALSE(HasCache());
    const QString Own = Game().SolutionFileId;
    Edit();
    PressSave();
    ASSERT_TRUE(WaitUntil([] { return !IsUnsaved(); }));
    EXPECT_EQ(Game().SolutionFileId, Own);
}

// A solution with nothing in it opens in the plan, and one with a home in the 3D scene.
TEST_F(SolutionJourney, ARoomDrawnAndSavedComesBackAfterANewSolutionAndARestart)
{
    ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Home);
    DrawRoom();
    Click({900, 600}, Qt::RightButton);
    SaveNamed("一个房间");
    const QString Saved = Serialized();

    ChooseFromFileMenu("New");
    WaitUntilLoaded();
    EXPECT_TRUE(Game().IsSolutionIdEmpty());
    EXPECT_EQ(WallCount(), 0U);
    RestartAndOpen("一个房间");
    EXPECT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Scene);
    EXPECT_FALSE(UHomeModule::Get()->LayerManager->ElementActors.empty());
    Screenshot("solutions-room-reopened-3d");
    Click(FindNamed("MainWorkHome"));
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 4 && RoomCount() == 1; }));
    EXPECT_EQ(Serialized(), Saved);
    EXPECT_FALSE(IsUnsaved());
    Screenshot("solutions-room-reopened");
    PressSave();
    AwaitToast(Toast::SolutionNoChange);
}

// The solution keeps the view that its camera shows, also from a bird's-eye view that orbits far from the
// character, and opens on it again.
TEST_F(SolutionJourney, ASolutionLeftInABirdsEyeViewOpensOnThatView)
{
    SceneStandpoint();
    Click(Window().findChild<QWidget*>("SceneRoamType"));
    Step(2);
    Click(FindNamed<UCheckTextWidget>("RoamTypeBird"));
    Step(2);
    const AMainCharacter& Me = *AMainCharacter::Get();
    ASSERT_EQ(Me.GetRoamType(), ECharacterRoamType::Bird);
    const FSceneView Left = Me.GetController()->GetSceneView();
    ASSERT_GT(glm::distance(Left.Location, Me.GetActorLocation()), 100.0);
    UStackModule::Get()->NewStack<UStackOperation>();
    SaveNamed("鸟瞰");

    RestartAndOpen("鸟瞰");
    SceneStandpoint();
    const FSceneView Opened = AMainCharacter::Get()->GetController()->GetSceneView();
    EXPECT_THAT(Opened.Location, IsNear(Left.Location, 0.01));
    EXPECT_THAT(Opened.Rotation.GetForwardVector(), IsNear(Left.Rotation.GetForwardVector(), 1e-5));
}

// A solution saved in the plan, before 3D was ever seen, keeps no view, and opens in 3D standing in its room at eye
// height rather than at the plan's origin, where a wall runs. The design work looks down on the storey as the plan
// does: saved there, the solution opens on the view that 3D showed last, not from above the roof.
TEST_F(SolutionJourney, ASolutionOpensIn3DInItsRoomOrOnItsLastViewWhereverItWasSaved)
{
    ASSERT_TRUE(DrawRooms({{InPlan({-300, -250}), InPlan({300, 0})}}));
    Click({1100, 650}, Qt::RightButton);
    SaveNamed("平面里保存");
    RestartAndOpen("平面里保存");
    ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Scene);
    ASSERT_TRUE(WaitUntil([] { return !UHomeModule::Get()->LayerManager->IsBuilding(); }));
    Step(2);
    const FSceneView Left = AMainCharacter::Get()->GetController()->GetSceneView();
    EXPECT_GT(Left.Location.x, -280);
    EXPECT_LT(Left.Location.x, 280);
    EXPECT_GT(Left.Location.y, -230);
    EXPECT_LT(Left.Location.y, -20) << "clear of the wall along the origin";
    EXPECT_NEAR(Left.Location.z, 170, 1) << "at eye height";
    Screenshot("solutions-opened-in-its-room");

    ASSERT_TRUE(SwitchTo(EInputWorkType::Design));
    UStackModule::Get()->NewStack<UStackOperation>();
    PressSave();
    AwaitToast(Toast::SolutionSaveOK);
    RestartAndOpen("平面里保存");
    ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Scene);
    const FSceneView Opened = AMainCharacter::Get()->GetController()->GetSceneView();
    EXPECT_THAT(Opened.Location, IsNear(Left.Location, 0.01));
    EXPECT_THAT(Opened.Rotation.GetForwardVector(), IsNear(Left.Rotation.GetForwardVector(), 1e-5));
}

// The film's keys are part of the solution: saved, they come back with it, and the video page lists them.
TEST_F(SolutionJourney, AFilmsKeysAreSavedWithTheSolutionAndListedAfterItReopens)
{
    SceneStandpoint();
    AddTwoFilmKeys(*this, 1.5);
    const std::vector<FVideoKey> Keys = UVideoModule::Get()->GetKeys();
    ASSERT_EQ(Keys.size(), 2U);
    EXPECT_TRUE(IsUnsaved()) << "a new key is work to save";
    SaveNamed("一段漫游");

    RestartAndOpen("一段漫游");
    const FVideoPath Path = UVideoModule::Get()->GetPath();
    ASSERT_EQ(Path.Keys.size(), 2U);
    for (std::size_t Index = 0; Index < Keys.size(); ++Index) {
        EXPECT_THAT(Path.Keys[Index].Location, IsNear(Keys[Index].Location, 0.001));
        EXPECT_NEAR(Path.Keys[Index].Rotation.Yaw, Keys[Index].Rotation.Yaw, 0.001);
    }
    EXPECT_FLOAT_EQ(Path.SegmentSeconds, 1.5F);
    EXPECT_FALSE(IsUnsaved());
    SceneStandpoint();
    Click(FindNamed("MainVideo"));
    Step(2);
    EXPECT_FALSE(
        Find<UTextBlock>([](UTextBlock& Text) { return Text.isVisible() && Text.GetText() == "还没有关键帧"; }));
    Screenshot("solutions-film-keys-reopened");
}

// Each storey comes back with its own plan, and the floors above a raised storey lie higher.
TEST_F(SolutionJourney, StoreysComeBackWithTheirOwnPlansAndHeights)
{
    ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Home);
    ASSERT_TRUE(AddStorey());
    Click({1000, 650});
    DrawRoom();
    Click({900, 600}, Qt::RightButton);

    ShowStorey("1层");
    ASSERT_TRUE(WaitUntil([] { return Storeys().EditLevel == 0 && WallCount() == 0; }));
    // The storey's height is shown and typed in millimetres, as every length of the plan.
    ASSERT_TRUE(SetStoreyHeight("3000"));
    ASSERT_TRUE(WaitUntil([] { return Storeys().GetLayer(1)->GetGlobalHeight() == 340; }));
    Click({1000, 650});
    SaveNamed("两层");
    const QString Saved = Serialized();
    RestartAndOpen("两层");
    SceneStandpoint();
    EXPECT_EQ(Storeys().GetLayerLevels(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Storeys().GetLayer(0)->Height->Value, 300);
    EXPECT_EQ(Storeys().GetLayer(1)->Height->Value, HomeLayer::DefaultHeight);
    EXPECT_EQ(Storeys().GetLayer(1)->GetGlobalHeight(), 340);
    EXPECT_TRUE(Storeys().GetLayer(0)->RoomCaches.empty());
    ASSERT_EQ(Storeys().GetLayer(1)->RoomCaches.size(), 1U) << "the upper room is built on the upper floor";
    EXPECT_EQ(Storeys().GetLayer(1)->RoomCaches.front()->FloorZ, 340);
    Screenshot("solutions-storeys-reopened-3d");

    Click(FindNamed("MainWorkHome"));
    ASSERT_TRUE(WaitUntil([] { return UHomeModule::GetEditContent() != nullptr; }));
    EXPECT_EQ(Storeys().EditLevel, 0);
    EXPECT_EQ(WallCount(), 0U) << "the ground storey shows only its own plan";
    ShowStorey("2层");
    ASSERT_TRUE(WaitUntil([] { return Storeys().EditLevel == 1 && WallCount() == 4 && RoomCount() == 1; }));
    Screenshot("solutions-storeys-reopened");
    EXPECT_EQ(Serialized(), Saved);
    EXPECT_FALSE(IsUnsaved());
}

} // namespace

namespace {

// What the journey compares: the arms, the heights and the sides of a widget with two arms. A corner widget may come
// back with its left and right exchanged, so its arms are told apart by the walls they run along.
struct FArmsState {
    float FirstLength;
    float SecondLength;
    float Height;
    float Floor;
    bool bInverse;
    bool bMirror;

    static FArmsState Of(const HomePartWidgetArms& Widget)
    {
        return {Widget.LeftLength->Value, Widget.RightLength->Value, Widget.Height->Value,
                Widget.Floor->Value,      Widget.bInverse,           Widget.bMirrorFlag};
    }

    // The arm along the plan's x axis first.
    static FArmsState OfCorner(const HomePartWidgetPoint& Widget)
    {
        FArmsState State = Of(Widget);
        const WallPtr Left = Widget.LeftSideWall.lock();
        if (Left && std::abs(Left->GetDirection().x) < std::abs(Left->GetDirection().y))
            std::swap(State.FirstLength, State.SecondLength);
        return State;
    }

    bool operator==(const FArmsState&) const = default;
};

void PrintTo(const FArmsState& State, std::ostream* Stream)
{
    *Stream << "arms " << State.FirstLength << "/" << State.SecondLength << " height " << State.Height << " floor "
            << State.Floor << (State.bInverse ? " inverse" : "") << (State.bMirror ? " mirrored" : "");
}

template <class Kind>
std::shared_ptr<Kind> FindWidget()
{
    if (!UHomeModule::GetEditContent())
        return nullptr;
    for (const WidgetPtr& Widget : UHomeModule::Get()->GetLayerWidgets())
        if (auto Found = std::dynamic_pointer_cast<Kind>(Widget))
            return Found;
    return nullptr;
}

// A corner window and a bay window keep their sizes, heights and sides through the 3D scene, a save and a reopen.
TEST_F(SolutionJourney, ACornerWindowAndABayWindowComeBackAsTheyWereShapedAndRaised)
{
    ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Home);
    DrawRoom();
    const HomeLayerContent& Layer = *UHomeModule::GetEditContent();
    FVector2D Low(1e9);
    FVector2D High(-1e9);
    for (const WallPtr& Wall : Layer.Walls)
        for (const PointPtr& End : {Wall->FirstPoint, Wall->SecondPoint}) {
            Low = glm::min(Low, End->Location);
            High = glm::max(High, End->Location);
        }

    Click(FindNamed("HomeBrushLWindow"));
    const QPoint Corner = InPlan(Low + FVector2D(8, 8));
    MoveTo(Corner - QPoint(10, 10));
    MoveTo(Corner);
    Click(Corner);
    ASSERT_TRUE(WaitUntil([] { return FindWidget<HomePartWidgetPoint>() != nullptr; }));
    Click(FindNamed("HomeBrushUWindow"));
    const QPoint Bay = InPlan({(Low.x + High.x) / 2, High.y});
    MoveTo(Bay - QPoint(0, 10));
    MoveTo(Bay);
    Click(Bay);
    ASSERT_TRUE(WaitUntil([] { return FindWidget<HomePartWidgetWallU>() != nullptr; }));
    Click({1000, 650}, Qt::RightButton);
    Step(2);

    // A longer arm by its grip, then floor and height typed on its page.
    const std::shared_ptr<HomePartWidgetPoint> Window = FindWidget<HomePartWidgetPoint>();
    ASSERT_TRUE(Window->IsAttached());
    const FVector2D Along = Window->LeftSideWall.lock()->GetDirectionFrom(*Window->CornerPoint.lock());
    const QPoint OnArm = InPlan(Window->CornerPoint.lock()->Location + Along * 25.0);
    MoveTo(OnArm);
    Step(2);
    Click(OnArm);
    ASSERT_TRUE(WaitUntil([&] { return Window->bSelect; }));
    const float ArmBefore = Window->LeftLength->Value;
    const QPoint Grip = InPlan(Window->CornerPoint.lock()->Location + Along * double(ArmBefore));
    MoveTo(Grip);
    Step(2);
    Drag(Grip, InPlan(Window->CornerPoint.lock()->Location + Along * (ArmBefore + 40.0)));
    Step(2);
    EXPECT_GT(Window->LeftLength->Value, ArmBefore + 20) << "the grip lengthens its arm";
    ASSERT_TRUE(WaitUntil([this] { return FindNamed("CADDetail") != nullptr; }));
    Click(FindNamed("CADDetail"));
    const auto TypeInto = [&](const std::shared_ptr<FParamValueFloat>& Param, const QString& Millimetres) {
        const auto* View = Find<UParamValueFloatView>([&](UParamValueFloatView& Each) {
            return std::ranges::find(Each.ParamValueList, Param) != Each.ParamValueList.end();
        });
        ASSERT_TRUE(View);
        Click(View->NMBValue);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Millimetres);
        Tap(Qt::Key_Return);
        Step(2);
    };
    TypeInto(Window->Floor, "0");
    TypeInto(Window->Height, "2500");
    EXPECT_EQ(Window->Floor->Value, 0);
    EXPECT_EQ(Window->Height->Value, 250);
    Click({1000, 650});
    Step(2);
    const FArmsState Shaped = FArmsState::OfCorner(*Window);
    const FArmsState BayShaped = FArmsState::Of(*FindWidget<HomePartWidgetWallU>());

    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    Click(FindNamed("MainWorkHome"));
    ASSERT_TRUE(WaitUntil([] { return FindWidget<HomePartWidgetPoint>() && FindWidget<HomePartWidgetWallU>(); }));
    EXPECT_EQ(FArmsState::OfCorner(*FindWidget<HomePartWidgetPoint>()), Shaped) << "through the 3D scene";
    EXPECT_EQ(FArmsState::Of(*FindWidget<HomePartWidgetWallU>()), BayShaped);

    SaveNamed("转角窗");
    RestartAndOpen("转角窗");
    Click(FindNamed("MainWorkHome"));
    ASSERT_TRUE(WaitUntil([] { return FindWidget<HomePartWidgetPoint>() && FindWidget<HomePartWidgetWallU>(); }));
    EXPECT_EQ(FArmsState::OfCorner(*FindWidget<HomePartWidgetPoint>()), Shaped) << "after the reopen";
    EXPECT_EQ(FArmsState::Of(*FindWidget<HomePartWidgetWallU>()), BayShaped);
    Screenshot("solutions-corner-and-bay-windows");
}

} // namespace
