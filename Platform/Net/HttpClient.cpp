#include "Platform/Net/HttpClient.h"

#include "Platform/Core/Config.h"
#include "Platform/Net/HttpTransfer.h"

#include <curl/curl.h>

HttpClient::HttpClient(std::size_t InMaxRunning)
    : MaxRunning(InMaxRunning), CertificateFile(Config::GetValue("CertificateFile"))
{
    [[maybe_unused]] static const CURLcode Initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    Multi = curl_multi_init();
    Thread = std::jthread([this](const std::stop_token& Stop) { Run(Stop); });
}

HttpClient::~HttpClient()
{
    Thread.request_stop();
    curl_multi_wakeup(Multi);
    Thread.join();
    curl_multi_cleanup(Multi);
}

bool HttpClient::Start(FHttpRequest Request, Completion OnDone)
{
    if (!Http::IsWholeAddress(Request.Url))
        return false;
    const std::scoped_lock Lock(QueueLock);
    Queue.push_back({std::move(Request), std::move(OnDone)});
    curl_multi_wakeup(Multi);
    return true;
}

void HttpClient::Run(const std::stop_token& Stop)
{
    // Traffic, libcurl's own timers and a wake-up all end the wait sooner.
    constexpr int IdleWaitMs = 60'000;
    while (!Stop.stop_requested()) {
        BeginQueued();
        int StillRunning = 0;
        curl_multi_perform(Multi, &StillRunning);
        if (!FinishEnded())
            curl_multi_poll(Multi, nullptr, 0, IdleWaitMs, nullptr);
    }
    for (const auto& [Handle, Abandoned] : Running)
        curl_multi_remove_handle(Multi, Handle);
    Running.clear();
}

std::optional<HttpClient::FQueued> HttpClient::TakeQueued()
{
    const std::scoped_lock Lock(QueueLock);
    if (Queue.empty() || Running.size() >= MaxRunning)
        return std::nullopt;
    FQueued Next = std::move(Queue.front());
    Queue.pop_front();
    return Next;
}

void HttpClient::BeginQueued()
{
    while (std::optional<FQueued> Next = TakeQueued()) {
        auto Transfer = std::make_unique<HttpTransfer>(std::move(Next->Request), CertificateFile);
        void* const Handle = Transfer->GetHandle();
        if (Handle && curl_multi_add_handle(Multi, Handle) == CURLM_OK)
            Running[Handle] = {std::move(Transfer), std::move(Next->OnDone)};
        else
            Next->OnDone({});
    }
}

bool HttpClient::FinishEnded()
{
    bool bAnyEnded = false;
    int MessagesLeft = 0;
    while (const CURLMsg* Message = curl_multi_info_read(Multi, &MessagesLeft)) {
        const CURLcode Result = Message->data.result;
        const FRunning Ended = std::move(Running.extract(Message->easy_handle).mapped());
        curl_multi_remove_handle(Multi, Ended.Transfer->GetHandle());
        Ended.OnDone(Ended.Transfer->Finish(Result));
        bAnyEnded = true;
    }
    return bAnyEnded;
}
