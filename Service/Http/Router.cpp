#include "Service/Http/Router.h"

#include "Platform/Signing/UrlSigning.h"
#include "Service/Actions/ActionTable.h"
#include "Service/Http/PanoramaPage.h"
#include "Service/Http/RequestBody.h"
#include "Service/Remote/RemoteHost.h"
#include "Service/Store/Accounts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <httplib.h>

namespace {

constexpr int StatusOk = 200;
constexpr std::size_t ChunkBytes = 256 << 10;
constexpr std::size_t MinDrainBytes = 1 << 20;
constexpr const char* OriginalTypeHeader = "Original-Content-Type";

const FServiceError MissingFileError{EServiceError::NotFound, "文件不存在"};

const std::map<QString, const char*> MediaTypeBySuffix{{"png", "image/png"},
                                                       {"jpg", "image/jpeg"},
                                                       {"webp", "image/webp"},
                                                       {"bmp", "image/bmp"},
                                                       {"json", "application/json"}};

// As it travelled, without the query and the leading slashes.
std::string_view EscapedPath(const httplib::Request& Request)
{
    const std::string_view Path = std::string_view(Request.target).substr(0, Request.target.find('?'));
    return Path.substr(std::min(Path.find_first_not_of('/'), Path.size()));
}

bool IsWebAction(const httplib::Request& Request)
{
    return EscapedPath(Request).starts_with("Velora-");
}

void SendJson(httplib::Response& Response, int Status, const Json& Value)
{
    Response.status = Status;
    Response.body = Value.dump(-1, ' ', false, Json::error_handler_t::replace);
    Response.set_header("Content-Type", "application/json");
}

// An action reports in its envelope alone. On the other routes the code is also the HTTP status.
void SendEnvelope(const httplib::Request& Request, httplib::Response& Response, const Json& Envelope)
{
    const int Code = Envelope["err_code"];
    SendJson(Response, Code == 0 || IsWebAction(Request) ? StatusOk : Code, Envelope);
}

// The application sends the whole Set-Cookie text back, attributes included.
std::string ReadLoginCookie(const httplib::Request& Request)
{
    static const QRegularExpression Cookie(R"((?:\A|;)\s*VeloraLogin=(\w+))");
    return Cookie.match(QString::fromStdString(Request.get_header_value("Cookie"))).captured(1).toStdString();
}

std::string MakeLoginCookie(const httplib::Request& Request, const std::string& Token)
{
    return "VeloraLogin=" + Token + "; Path=/; HttpOnly; SameSite=Strict" + (Request.ssl ? "; Secure" : "");
}

// What exceeds the limit is read and dropped, since a client that is still sending would miss the reply. But only so
// much, since a client may claim and send any length.
std::optional<FServiceError> ReadBody(const httplib::ContentReader& Reader, std::size_t Limit, std::string& Body)
{
    const std::size_t DrainLimit = Limit + std::max(Limit, MinDrainBytes);
    std::size_t Received = 0;
    const bool bComplete = Reader([&](const char* Bytes, std::size_t Size) {
        Received += Size;
        if (Received <= Limit)
            Body.append(Bytes, Size);
        return Received <= DrainLimit;
    });
    if (Received > Limit)
        return FServiceError{EServiceError::TooLarge, "请求内容过大"};
    if (!bComplete)
        return FServiceError{EServiceError::BadRequest, "请求不完整"};
    return std::nullopt;
}

void StreamFile(httplib::Response& Response, const std::shared_ptr<QFile>& File, const char* MediaType)
{
    Response.status = StatusOk;
    // To the library a length of 0 means an unknown one.
    if (File->size() == 0)
        return Response.set_content("", MediaType);
    Response.set_content_provider(File->size(), MediaType,
                                  [File](std::size_t, std::size_t Left, httplib::DataSink& Sink) {
                                      const QByteArray Chunk = File->read(std::min(Left, ChunkBytes));
                                      return !Chunk.isEmpty() && Sink.write(Chunk.data(), Chunk.size());
                                  });
}

} // namespace

Router::Router(Database& Records, FRouterSettings Settings)
    : Records(Records), Settings(std::move(Settings)), Files(this->Settings.DataDir)
{
}

void Router::Get(const httplib::Request& Request, httplib::Response& Response) const
{
    if (IsWebAction(Request))
        RunAction(Request, Response, nullptr);
    else if (!PanoramaPage::Serve(EscapedPath(Request), Response))
        SendFile(Request, Response);
}

void Router::Post(const httplib::Request& Request, httplib::Response& Response,
                  const httplib::ContentReader& Reader) const
{
    if (Settings.Remote && EscapedPath(Request) == "create")
        return CreateRemoteSession(Response, Reader);
    RunAction(Request, Response, &Reader);
}

// The reply is the bare port, which is all that its caller reads.
void Router::CreateRemoteSession(httplib::Response& Response, const httplib::ContentReader& Reader) const
{
    constexpr std::size_t MostBodyBytes = 4 << 10;
    constexpr int StatusBadRequest = 400;
    constexpr int StatusUnavailable = 503;
    std::string Body;
    const std::optional<Json> Request =
        ReadBody(Reader, MostBodyBytes, Body) ? std::nullopt : JsonUtil::ParseObject(QString::fromStdString(Body));
    const Json* UserKey = Request ? JsonUtil::Find(*Request, "uid") : nullptr;
    if (!UserKey || !UserKey->is_string() || !RemoteHost::IsValidKey(UserKey->get<std::string>())) {
        Response.status = StatusBadRequest;
        return Response.set_content("A user key of letters and digits is needed", "text/plain; charset=utf-8");
    }
    const std::optional<int> Port = Settings.Remote->Create(UserKey->get<std::string>());
    Response.status = Port ? StatusOk : StatusUnavailable;
    Response.set_content(Port ? std::to_string(*Port) : "No ports are free", "text/plain; charset=utf-8");
}

void Router::Prepare(httplib::Request& Request)
{
    // It would parse forms itself.
    Request.headers.erase(OriginalTypeHeader);
    Request.headers.emplace(OriginalTypeHeader, Request.get_header_value("Content-Type"));
    Request.headers.erase("Content-Type");
    // It would compress documents that are compressed already, and unpack a body to any size.
    Request.headers.erase("Accept-Encoding");
    Request.headers.erase("Content-Encoding");
    // It would not check a range against the length of a file.
    Request.ranges.clear();
    // It would wait for the connection to close.
    if (!Request.has_header("Content-Length") && !Request.has_header("Transfer-Encoding"))
        Request.set_header("Content-Length", "0");
}

void Router::ExplainError(httplib::Response& Response)
{
    if (Response.body.empty())
        SendJson(Response, Response.status, FServiceError{EServiceError::BadRequest, "无法处理该请求"}.ToEnvelope());
}

void Router::RunAction(const httplib::Request& Request, httplib::Response& Response,
                       const httplib::ContentReader* Reader) const
{
    const std::string BaseUrl = (Request.ssl ? "https://" : "http://") + Request.get_header_value("Host") + '/';
    FCallContext Context{Records, Files, Settings.bCreatesAccounts, BaseUrl, ReadLoginCookie(Request)};
    const FAction* Action = FindAction(EscapedPath(Request));
    const std::optional<FServiceError> Refusal = Admit(Action, Request, Context);

    std::string Body;
    const auto BodyError = Reader ? ReadBody(*Reader, Refusal ? 0 : Action->MaxBodyBytes, Body) : std::nullopt;
    if (const std::optional<FServiceError> Error = Refusal ? Refusal : BodyError)
        return SendEnvelope(Request, Response, Error->ToEnvelope());
    std::optional<ParameterMap> Parameters = ParseRequestBody(Request.get_header_value(OriginalTypeHeader), Body);
    if (!Parameters)
        return SendEnvelope(Request, Response, FServiceError{EServiceError::BadRequest, "请求格式错误"}.ToEnvelope());

    ActionCall Call(Context, Action->Access, std::move(*Parameters));
    Action->Run(Call);
    SendEnvelope(Request, Response, Call.Finish());
    if (!Call.HasFailed() && Call.LoginToken != Context.LoginToken)
        Response.set_header("Set-Cookie", MakeLoginCookie(Request, Call.LoginToken));
}

std::optional<FServiceError> Router::Admit(const FAction* Action, const httplib::Request& Request,
                                           FCallContext& Context) const
{
    if (!Action || Action->Method != Request.method)
        return FServiceError{EServiceError::NotFound, "未知的操作"};

    Transaction Db(Records, EDatabaseAccess::Read);
    Context.UserId = Accounts::FindSignedInUser(Db, Context.LoginToken);
    if (Db.HasFailed())
        return StorageError;
    if (!Context.UserId && Action->Callers == EActionCallers::SignedIn)
        return FServiceError{EServiceError::SignedOut, "登录已失效，请重新登录"};
    return std::nullopt;
}

void Router::SendFile(const httplib::Request& Request, httplib::Response& Response) const
{
    const QString Escaped = QString::fromUtf8(EscapedPath(Request));
    const QFileInfo Info(
        Files.Locate(QString::fromUtf8(QByteArray::fromPercentEncoding(Escaped.toUtf8()))).value_or(""));
    const QString Suffix = Info.suffix().toLower();

    const QString AuthKey = QString::fromStdString(Request.get_param_value("auth_key"));
    if ((Suffix == "pak" || Suffix == "uasset") &&
        !UrlSigning::IsValidAuthKey(AuthKey, Escaped, Settings.UrlSigningKey, QDateTime::currentSecsSinceEpoch()))
        return SendEnvelope(Request, Response,
                            FServiceError{EServiceError::Forbidden, "下载签名无效或已过期"}.ToEnvelope());

    const auto File = std::make_shared<QFile>(Info.filePath());
    if (!Info.isFile() || !File->open(QIODevice::ReadOnly))
        return SendEnvelope(Request, Response, MissingFileError.ToEnvelope());
    const auto MediaType = MediaTypeBySuffix.find(Suffix);
    StreamFile(Response, File, MediaType == MediaTypeBySuffix.end() ? "application/octet-stream" : MediaType->second);
}
