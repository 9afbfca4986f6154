#pragma once

#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/World/World.h"
#include "Tests/Support/Printers.h"
#include "Tests/Support/ServiceFixture/ScriptedServer.h"

#include <gmock/gmock.h>

// The service objects of a run and a level with its settings module, talking to a scripted server.
class ServiceFixture : public testing::Test, public Trackable {
protected:
    ServiceFixture();
    ~ServiceFixture() override;

    void ReloadLevel();
    // Lets time pass on the level's clock, and no reply arrive.
    void Advance(float Seconds);
    // Serves and delivers until the condition holds, with the level's clock standing still.
    void WaitUntil(const std::function<bool()>& Condition);
    // Binds the completion of a request, and gives its reply.
    NetResponse Await(NetCallback& OnCall);
    void SignIn(const QString& Name = "alice");

    ScriptedServer Server;
    SaveHelper Saves;
    std::optional<NetHelper> Net;
    std::optional<UserHelper> User;
    std::unique_ptr<UWorld> World;
};
