#pragma once

#include "ModuleBase/Center/CenterModule.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

// A signed-in user centre against the scripted server, with the calls its tests share.
struct CenterFixture : ServiceFixture {
    CenterFixture()
    {
        World->SpawnActor<AActor>()->CreateComponent<UCenterModule>()->RegisterComponent();
        SignIn();
    }

    static UCenterModule& Center() { return *UCenterModule::Get(); }

    // Lets the scripted server give this reply to the request now waiting, and waits for its answer.
    NetResponse Answer(const Json& Reply, NetCallback& OnCall)
    {
        Server.Reply = ScriptedServer::Http(Reply.dump().c_str());
        return Await(OnCall);
    }

    Json LastBody() const { return JsonUtil::ParseUtf8(Server.Requests.back().Body).value_or(Json()); }
};
