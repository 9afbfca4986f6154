#include "Module/Script/ScriptFormPost.h"

#include "Platform/Core/Tasks.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Script/ScriptApi.h"

namespace {

// A panorama's picture over a slow line.
constexpr std::chrono::minutes Timeout{10};

} // namespace

void UScriptFormPost::Describe(ScriptApi& Api)
{
    using Self = UScriptFormPost;
    Api.Class<Self>()
        .Constructible()
        .Function("AddText", &Self::AddText, "Name", "Value")
        .Function("AddFile", &Self::AddFile, "Name", "FileName", "ContentType", "Bytes")
        .Function("Send", &Self::Send, "Url")
        .Delegate("OnDone", &Self::OnDone, "Status", "Reply");
}

UScriptFormPost::UScriptFormPost() : Client(std::make_unique<HttpClient>(1)) {}

UScriptFormPost::~UScriptFormPost() = default;

void UScriptFormPost::AddText(const QString& Name, const QString& Value)
{
    Parts.push_back(NetFormPart::Create(Name, Value));
}

void UScriptFormPost::AddFile(const QString& Name, const QString& FileName, const QString& ContentType,
                              const QByteArray& Bytes)
{
    Parts.push_back(NetFormPart::Create(Name, "filename=\"" + Http::Escape(FileName, {}) + '"', ContentType, Bytes));
}

bool UScriptFormPost::Send(const QString& Url)
{
    const QString Boundary = NetForm::NewBoundary();
    std::optional<QByteArray> Body = NetForm::BuildBody(Parts, Boundary);
    if (!Body)
        return false;
    FHttpRequest Request{.Url = Url, .bPost = true, .Body = std::move(*Body), .Timeout = Timeout};
    Request.Headers["Content-Type"] = NetForm::ContentType(Boundary);
    return Client->Start(std::move(Request), [this, Owner = WeakOwner(shared_from_this())](FHttpResponse Reply) {
        Tasks::RunNextFrame(Owner, [this, Reply = std::move(Reply)] {
            OnDone.ExecuteIfBound(Reply.bComplete ? Reply.Status : 0, QString::fromUtf8(Reply.Body));
        });
    });
}
