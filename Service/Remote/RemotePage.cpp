#include "Service/Remote/RemotePage.h"

#include "Platform/Core/Paths.h"

#include <QFile>

namespace RemotePage {
namespace {

constexpr int StatusOk = 200;
constexpr int StatusNotFound = 404;

const char* const Page = R"(<!doctype html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>远程查看</title>
<link rel="stylesheet" href="/Viewer/remoteViewer.css">
</head>
<body>
<video id="picture" autoplay muted playsinline></video>
<p id="status" role="status">正在连接…</p>
<script src="/Viewer/remoteViewer.js"></script>
</body>
</html>
)";

FReply FileOfViewer(const std::string& Name, const char* MediaType)
{
    QFile File(Paths::ShippedDir() + "/Viewer/" + QString::fromStdString(Name));
    if (!File.open(QIODevice::ReadOnly))
        return {StatusNotFound, "Not found", "text/plain; charset=utf-8"};
    return {StatusOk, File.readAll().toStdString(), MediaType};
}

} // namespace

FReply Answer(const std::string& Target)
{
    const std::string Path = Target.substr(0, Target.find('?'));
    if (Path == "/" || Path == "/2/" || Path == "/2")
        return {StatusOk, Page, "text/html; charset=utf-8"};
    if (Path == "/Viewer/remoteViewer.js")
        return FileOfViewer("remoteViewer.js", "text/javascript; charset=utf-8");
    if (Path == "/Viewer/remoteViewer.css")
        return FileOfViewer("remoteViewer.css", "text/css; charset=utf-8");
    return {StatusNotFound, "Not found", "text/plain; charset=utf-8"};
}

} // namespace RemotePage
