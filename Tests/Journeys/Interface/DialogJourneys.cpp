#include "Module/Solution/SolutionModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/LogHelper.h"
#include "Platform/UI/ProgressBar.h"
#include "Tests/Journeys/Harness/InterfaceJourney.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/Popup/ProgressView.h"
#include "ViewBase/Framework/ViewHUD.h"

namespace {

using Button = EViewConfirmButtonType;

struct Dialogs : InterfaceJourney {
    void SetUp() override
    {
        Start();
        SignIn();
    }

    // Notes each answer as "button:text", and keeps the dialog open for an empty input.
    void Ask(EViewConfirmType Type, const QString& Name = {})
    {
        ShowConfirm(Type, {{"name", Name}}, Name).Bind(this, [this, Name](UConfirmView& Confirm, bool& bClose) {
            EXPECT_EQ(*Confirm.GetUserData<QString>(), Name);
            const bool bNumber = Confirm.GetTextType() == EViewConfirmTextType::Number;
            const QString Text = bNumber ? QString::number(Confirm.GetNumber()) : Confirm.GetText();
            Heard << EnumName(Confirm.GetButtonType()) + ':' + Text;
            bClose = !Text.isEmpty() || Confirm.GetTextType() == EViewConfirmTextType::Text;
        });
        Step(2);
    }

    QStringList Heard;
};

TEST_F(Dialogs, AnInputIsAnsweredByEnterAndMayBeKeptOpen)
{
    Ask(EViewConfirmType::Rename, "客厅");
    EXPECT_TRUE(UInputModule::Get()->bUIModal);
    Screenshot("confirm-input");
    Tap(Qt::Key_Backspace);
    Answer(Button::Ok);
    Tap(Qt::Key_Tab);
    Type("卧室");
    Tap(Qt::Key_Return);
    EXPECT_EQ(Heard, QStringList({"Ok:", "Ok:卧室"}));
    EXPECT_FALSE(Find<UConfirmView>() || UInputModule::Get()->bUIModal);

    Heard.clear();
    Ask(EViewConfirmType::LineFixedValue, "120.5");
    Tap(Qt::Key_Return);
    Ask(EViewConfirmType::LineFixedValue, "120.5");
    Type("300");
    Answer(Button::Ok);
    EXPECT_EQ(Heard, QStringList({"Ok:120.5", "Ok:300"}));
}

TEST_F(Dialogs, ANameIsTrimmedAndABlankOneKeepsTheDialogOpen)
{
    std::vector<std::optional<QString>> Names;
    ShowConfirm(EViewConfirmType::Rename, {{"name", "   "}}).Bind(this, [&](UConfirmView& Confirm, bool& bClose) {
        if (Confirm.GetButtonType() == Button::Ok)
            Names.push_back(Confirm.GetName(bClose));
    });
    Step(2);
    Answer(Button::Ok);
    EXPECT_TRUE(Find<UConfirmView>());
    EXPECT_TRUE(HasToast(EWaftMessageType::InputNull));
    Tap(Qt::Key_Tab);
    Type(" 卧室 ");
    Tap(Qt::Key_Return);
    EXPECT_EQ(Names, (std::vector<std::optional<QString>>{std::nullopt, "卧室"}));
    EXPECT_FALSE(Find<UConfirmView>());
    EXPECT_FALSE(HasToast(EWaftMessageType::InputNull)) << "the name asked for has been given";

    // Nor does it outlast a dialog let go without a name.
    ShowConfirm(EViewConfirmType::Rename, {{"name", ""}}).Bind(this, [&](UConfirmView& Confirm, bool& bClose) {
        if (Confirm.GetButtonType() == Button::Ok)
            Confirm.GetName(bClose);
    });
    Step(2);
    Answer(Button::Ok);
    EXPECT_TRUE(HasToast(EWaftMessageType::InputNull));
    Tap(Qt::Key_Escape);
    EXPECT_FALSE(Find<UConfirmView>());
    EXPECT_FALSE(HasToast(EWaftMessageType::InputNull));
}

TEST_F(Dialogs, AQuestionThatGoesAwayIsAnsweredNoOnce)
{
    Ask(EViewConfirmType::Rename, "escaped");
    Tap(Qt::Key_Escape);
    Ask(EViewConfirmType::Rename, "crossed");
    Click(Find<UConfirmView>()->findChild<QWidget*>("BTNClose"));
    Ask(EViewConfirmType::Rename, "replaced");
    Ask(EViewConfirmType::Rename, "covered");
    Main().ShowPopup(EViewPopupType::Progress);
    EXPECT_EQ(Heard, QStringList({"No:escaped", "No:crossed", "No:replaced", "No:covered"}));

    Ask(EViewConfirmType::UserDeleteDir, QString(500, u'名'));
    Screenshot("confirm-long");
    Answer(Button::Ok);
    EXPECT_EQ(Heard.back(), "Ok:");
}

TEST_F(Dialogs, AMenuShowsItsRowAndTheRequestsOwnEntries)
{
    const FMenuListRequest Request{.Type = EViewMenuListType::UserMenu,
                                   .UserData = 7,
                                   .ItemList = {{.ID = "Pin", .Name = FCaption("置顶"), .bAutoClose = false}},
                                   .HiddenIDs = {"Paste"},
                                   .DisabledIDs = {"Delete"}};
    MoveTo({1270, 700});
    ShowMenu(Request).Bind(
        this, [&](UMenuListView& Menu) { Heard << Menu.GetChosenID() + QString::number(*Menu.GetUserData<int>()); });
    Screenshot("menu");
    EXPECT_FALSE(FindNamed("Paste"));
    for (const char* ID : {"Delete", "Pin", "Rename"})
        Click(FindNamed(ID));
    EXPECT_EQ(Heard, QStringList({"Pin7", "Rename7"}));
    EXPECT_FALSE(Find<UMenuListView>());

    ShowMenu({.Type = EViewMenuListType::None});
    EXPECT_FALSE(Find<UMenuListView>());
}

TEST_F(Dialogs, ToastsStackCloseAndMakeRoom)
{
    const AViewHUD& HUD = *AViewHUD::Get();
    HUD.ShowCustomMessage(EWaftMessageLevelType::Error, "");
    for (const char* Text : {"1", "2", "3", "3", "4", "5", "6"})
        HUD.ShowCustomMessage(EWaftMessageLevelType::Warning, Text);
    Advance(1);
    EXPECT_EQ(Toasts(), QStringList({"2", "3", "4", "5", "6"}));
    Click(Find<UWaftMessageItemView>([](auto& Toast) { return Toast.GetMessage() == "4"; })->GetCloseButton());
    EXPECT_EQ(Toasts(), QStringList({"2", "3", "5", "6"}));

    // Each goes after the time of its level: a warning made on the spot as soon as the hints of the table, a failure
    // later.
    LogHelper::Get()->OnWaftMessage.ExecuteIfBound(FindWaftMessageSetting(EWaftMessageType::NetError)->BindLogInfoID);
    Advance(4);
    EXPECT_EQ(Toasts().size(), 5);
    Advance(2);
    EXPECT_EQ(Toasts(), QStringList({FindWaftMessageSetting(EWaftMessageType::NetError)->Message.ToString()}));
    Advance(5);
    EXPECT_EQ(Toasts().size(), 0);
}

TEST_F(Dialogs, ASaveShowsItsProgressAndItsOutcome)
{
    const auto Notice = [&](ESolutionNotice Code) { USolutionModule::Get()->OnSolutionNotice.ExecuteIfBound(Code); };
    const std::pair<ESolutionNotice, EWaftMessageType> Outcomes[] = {
        {ESolutionNotice::LogoFailed, EWaftMessageType::SolutionLogoError},
        {ESolutionNotice::UploadFailed, EWaftMessageType::SolutionSaveError},
        {ESolutionNotice::Saved, EWaftMessageType::SolutionSaveOK},
        {ESolutionNotice::SavedAs, EWaftMessageType::SolutionSaveAsOK},
    };
    for (const auto& [Outcome, Toast] : Outcomes) {
        Notice(ESolutionNotice::LogoUploading);
        Notice(ESolutionNotice::Uploading);
        Tap(Qt::Key_Escape);
        ASSERT_TRUE(Find<UProgressView>());
        EXPECT_EQ(Find<UProgressView>()->PGBProcess->GetPercent(), 0.5f);
        Screenshot("progress");
        Notice(Outcome);
        EXPECT_FALSE(Find<UProgressView>());
        EXPECT_TRUE(HasToast(Toast));
    }
}

} // namespace
