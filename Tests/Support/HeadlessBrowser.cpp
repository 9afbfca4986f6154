#include "Tests/Support/HeadlessBrowser.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <httplib.h>

HeadlessBrowser::HeadlessBrowser() = default;

HeadlessBrowser::~HeadlessBrowser()
{
    Page.reset();
    Process.kill();
    Process.waitForFinished();
}

QString HeadlessBrowser::Program()
{
    return QStandardPaths::findExecutable("chromium");
}

bool HeadlessBrowser::Open(const QString& Address)
{
    Process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    Process.setStandardErrorFile(QProcess::nullDevice());
    Process.start(Program(), {"--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                              "--remote-debugging-port=0", "--user-data-dir=" + Profile.path(),
                              "--autoplay-policy=no-user-gesture-required", "--window-size=800,600", Address});
    if (!Process.waitForStarted())
        return false;
    // The browser writes its port there once it listens.
    QFile PortFile(Profile.filePath("DevToolsActivePort"));
    int Port = 0;
    for (int Wait = 0; Wait < 400 && Port == 0; ++Wait) {
        if (PortFile.open(QIODevice::ReadOnly))
            Port = PortFile.readLine().trimmed().toInt();
        PortFile.close();
        if (Port == 0)
            QThread::msleep(25);
    }
    httplib::Client Http("127.0.0.1", Port);
    for (int Wait = 0; Port && Wait < 200; ++Wait) {
        if (const httplib::Result Targets = Http.Get("/json/list"))
            for (const Json& Target : Json::parse(Targets->body, nullptr, false))
                if (Target.value("type", "") == "page") {
                    Page = std::make_unique<TextSocket>();
                    return Page->Open(Target.value("webSocketDebuggerUrl", ""));
                }
        QThread::msleep(25);
    }
    return false;
}

Json HeadlessBrowser::Evaluate(const std::string& Expression)
{
    if (!Page)
        return Json();
    const int Id = ++LastId;
    Page->Send(Json{
        {"id", Id}, {"method", "Runtime.evaluate"}, {"params", {{"expression", Expression}, {"returnByValue", true}}}}
                   .dump());
    while (const std::optional<std::string> Reply = Page->Next()) {
        const Json Message = Json::parse(*Reply, nullptr, false);
        if (Message.is_object() && Message.value("id", 0) == Id && Message.contains("result"))
            return Message["result"]["result"].value("value", Json());
    }
    return Json();
}

std::optional<QColor> HeadlessBrowser::MeanVideoColour(const std::string& ElementId, const QRectF& Part)
{
    const QString Script = QString(R"((() => {
        const v = document.getElementById("%1");
        if (!v || v.readyState < 2 || !v.videoWidth) return null;
        const c = document.createElement("canvas");
        c.width = 16; c.height = 16;
        const g = c.getContext("2d");
        const [w, h] = [v.videoWidth, v.videoHeight];
        g.drawImage(v, %2 * w, %3 * h, %4 * w, %5 * h, 0, 0, 16, 16);
        const d = g.getImageData(0, 0, 16, 16).data;
        const m = [0, 0, 0];
        for (let i = 0; i < d.length; i += 4) for (let k = 0; k < 3; ++k) m[k] += d[i + k] / 256;
        return m.map(Math.round);
    })())")
                               .arg(QString::fromStdString(ElementId))
                               .arg(Part.x())
                               .arg(Part.y())
                               .arg(Part.width())
                               .arg(Part.height());
    const Json Mean = Evaluate(Script.toStdString());
    if (!Mean.is_array() || Mean.size() != 3)
        return std::nullopt;
    return QColor(Mean[0].get<int>(), Mean[1].get<int>(), Mean[2].get<int>());
}
