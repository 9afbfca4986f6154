#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Tasks.h"

#include <QDeadlineTimer>

#include <thread>

ServiceFixture::ServiceFixture()
{
    Config::SaveObject("Settings", {{"ServerBaseUrl", Server.GetUrl() + "api"}});
    Net.emplace();
    User.emplace();
    ReloadLevel();
}

ServiceFixture::~ServiceFixture()
{
    World->EndPlay();
}

void ServiceFixture::ReloadLevel()
{
    if (World)
        World->EndPlay();
    World = std::make_unique<UWorld>();
    World->BeginPlay();
    auto* GameMode = World->SpawnActor<AActor>();
    GameMode->CreateComponent<UDelayCallModule>()->RegisterComponent();
    GameMode->CreateComponent<USettingModule>()->RegisterComponent();
    USettingModule::Get()->Init();
    Net->RestartPolls();
}

void ServiceFixture::Advance(float Seconds)
{
    constexpr float TickSeconds = 0.125F;
    for (float Passed = 0; Passed < Seconds; Passed += TickSeconds)
        World->Tick(TickSeconds);
}

void ServiceFixture::WaitUntil(const std::function<bool()>& Condition)
{
    const QDeadlineTimer Deadline(std::chrono::minutes(1));
    while (!Condition()) {
        ASSERT_FALSE(Deadline.hasExpired()) << "The awaited condition never held";
        QCoreApplication::processEvents();
        Tasks::RunPosted();
        std::this_thread::yield();
    }
}

NetResponse ServiceFixture::Await(NetCallback& OnCall)
{
    const auto Reply = std::make_shared<std::optional<NetResponse>>();
    OnCall.Bind(this, [Reply](const NetResponse& Delivered) {
        EXPECT_FALSE(Reply->has_value()) << "Delivered twice";
        *Reply = Delivered;
    });
    WaitUntil([&] { return Reply->has_value(); });
    return Reply->value_or(NetResponse());
}

void ServiceFixture::SignIn(const QString& Name)
{
    const Json Body{{"userInfo", {{"user_id", "7"}, {"user_name", Name}}}, {"shopInfo", Json::object()}};
    Server.Reply = ScriptedServer::Http(Body.dump().c_str(), 200, "Set-Cookie: sid=1; Path=/; HttpOnly\r\n");
    ASSERT_EQ(Await(User->Login(Name, "secret")).ErrCode, 0);
    Server.Reply = ScriptedServer::Http("{}");
}
