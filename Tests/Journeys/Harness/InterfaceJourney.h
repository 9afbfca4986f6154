#pragma once

#include "Platform/Core/Reflection.h"
#include "Platform/UI/TextBlock.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Toast/WaftMessageItemView.h"
#include "ViewBase/Framework/Toast/WaftMessageSettings.h"
#include "ViewBase/Home/HomePopups.h"

// Reads the framework's own views as a user sees them.
struct InterfaceJourney : Journey, Trackable {
    static UBaseMainView& Main() { return *UBaseMainView::Get(); }

    // From the top down.
    QStringList Toasts() const
    {
        std::map<int, QString> ByHeight;
        for (const QWidget* Widget : Window().findChildren<QWidget*>())
            if (const auto* Toast = Cast<UWaftMessageItemView>(Widget); Toast && Toast->isVisible())
                ByHeight[Toast->y()] = Toast->GetMessage();
        QStringList Texts;
        for (const auto& [Top, Text] : ByHeight)
            Texts << Text;
        return Texts;
    }

    bool HasToast(EWaftMessageType Type) const
    {
        return Toasts().contains(FindWaftMessageSetting(Type)->Message.ToString());
    }

    bool ShowsText(const QString& Text) const
    {
        return Find<UTextBlock>([&](UTextBlock& Block) { return Block.GetText().contains(Text); });
    }

    bool IsAsking(EViewConfirmType Type) const
    {
        return Find<UConfirmView>([&](UConfirmView& Confirm) { return Confirm.GetConfirmType() == Type; });
    }

    void Answer(EViewConfirmButtonType Button)
    {
        Step();
        Click(FindNamed("Confirm" + EnumName(Button)));
    }

    void ChooseFromFileMenu(const QString& ID)
    {
        Click(FindNamed("MainFile"));
        Click(FindNamed(ID));
    }

    void CloseWindow()
    {
        Window().close();
        Step(2);
    }

    // Makes the storey of that name the one drawn in the plan, through the list of the storey popup, which stays open.
    void ShowStorey(const QString& Name)
    {
        if (!Find<UHomeLayerView>([](UHomeLayerView& View) { return View.isVisible(); }))
            Click(FindNamed("HomeLayer"));
        ASSERT_TRUE(WaitUntil([this] { return FindNamed("HomeLayerList") != nullptr; }));
        Click(FindNamed("HomeLayerList"));
        const auto Option = [&](UTextBlock& Text) { return Text.GetText() == Name && Text.isVisible(); };
        ASSERT_TRUE(WaitUntil([&] { return Find<UTextBlock>(Option) != nullptr; }));
        Click(Find<UTextBlock>(Option));
    }

    void WaitForLogin()
    {
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("BTNLogin"); }));
        Step();
    }
};
