#include "Service/Http/PanoramaPage.h"

#include "Platform/Core/Paths.h"

#include <QFile>
#include <QRegularExpression>

#include <httplib.h>

namespace PanoramaPage {
namespace {

constexpr int StatusOk = 200;
constexpr int StatusNotFound = 404;
constexpr std::string_view PagePrefix = "Panorama/";
constexpr std::string_view ViewerPrefix = "Viewer/";

// The page's own files: the gallery and its pictures lie in the object store's folder of the id.
std::string Page(const std::string& Id)
{
    return "<!doctype html>\n"
           "<html lang=\"zh-CN\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>全景图</title>\n"
           "<link rel=\"stylesheet\" href=\"/Viewer/panoramaViewer.css\">\n"
           "</head>\n"
           "<body>\n"
           "<h1 id=\"title\"></h1>\n"
           "<div id=\"viewer\" data-files=\"/Panoramas/" +
           Id +
           "/\"></div>\n"
           "<nav id=\"cuts\" hidden></nav>\n"
           "<script src=\"/Viewer/panoramaViewer.js\"></script>\n"
           "</body>\n"
           "</html>\n";
}

bool IsPanoramaId(const QString& Id)
{
    static const QRegularExpression Pattern(R"(\A\w{1,64}\z)");
    return Pattern.match(Id).hasMatch();
}

void NotFound(httplib::Response& Response)
{
    Response.status = StatusNotFound;
    Response.set_content("Not found", "text/plain; charset=utf-8");
}

} // namespace

std::string AddressOf(std::string_view PanoramaId)
{
    return std::string(PagePrefix) + std::string(PanoramaId);
}

bool Serve(std::string_view Path, httplib::Response& Response)
{
    if (Path.starts_with(PagePrefix)) {
        const QString Id = QString::fromUtf8(Path.substr(PagePrefix.size()));
        if (!IsPanoramaId(Id))
            NotFound(Response);
        else
            Response.set_content(Page(Id.toStdString()), "text/html; charset=utf-8");
        return true;
    }
    if (!Path.starts_with(ViewerPrefix))
        return false;
    const std::string_view Name = Path.substr(ViewerPrefix.size());
    const char* Type = Name == "panoramaViewer.js"    ? "text/javascript; charset=utf-8"
                       : Name == "panoramaViewer.css" ? "text/css; charset=utf-8"
                                                      : nullptr;
    QFile File(Paths::ShippedDir() + "/Viewer/" + QString::fromUtf8(Name));
    if (!Type || !File.open(QIODevice::ReadOnly)) {
        NotFound(Response);
        return true;
    }
    const QByteArray Bytes = File.readAll();
    Response.status = StatusOk;
    Response.set_content(Bytes.toStdString(), Type);
    return true;
}

} // namespace PanoramaPage
