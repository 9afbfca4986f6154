#include "Plugins/PanoramicCaptureExtend/EquirectangularToPersperctive.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Plugins/PanoramicCaptureExtend/CubeFaceBlend.h"
#include "Plugins/PanoramicCaptureExtend/EquirectToPerspective.h"

#include <QDebug>
#include <QFile>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

void UEquirectangularToPersperctive::SphereToPerspective(int height, int width, float theta, float phi, float fov)
{
    SphereToPerspective(Config::GetValue("PanoramaCheckSource"), Config::GetValue("PanoramaCheckResult"), height, width,
                        theta, phi, fov);
}

bool UEquirectangularToPersperctive::SphereToPerspective(const QString& Source, const QString& Result, int Height,
                                                         int Width, float Theta, float Phi, float Fov)
{
    const int Side = std::max(Height, Width);
    QFile File(Source);
    if (Side <= 0 || !File.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "The panorama to check cannot be read:" << Source;
        return false;
    }
    const QByteArray Bytes = File.readAll();
    try {
        cv::Mat Sphere = cv::imdecode(std::vector<uchar>(Bytes.begin(), Bytes.end()), cv::IMREAD_UNCHANGED);
        if (Sphere.empty())
            return false;
        if (Sphere.channels() == 3)
            cv::cvtColor(Sphere, Sphere, cv::COLOR_BGR2BGRA);
        // A narrow view needs no crop: the square is drawn at its size.
        const int Drawn = Fov <= 90 ? Side : CubeFaceBlend::CaptureSize(Side, Fov);
        FEquirectToPerspective Projector;
        Projector.OutputRows = Projector.OutputColumns = Drawn;
        Projector.InputRows = Sphere.rows;
        Projector.InputColumns = Sphere.cols;
        Projector.Fov = Fov;
        Projector.Setup();
        Projector.Yaw = Theta;
        Projector.Pitch = Phi;
        cv::Mat View;
        Projector.Project(Sphere, View);
        const int Offset = (Drawn - Side) / 2;
        std::vector<uchar> Encoded;
        if (!cv::imencode(".png", View(cv::Rect(Offset, Offset, Side, Side)), Encoded))
            return false;
        return Files::Write(Result, QByteArrayView(Encoded.data(), static_cast<qsizetype>(Encoded.size())));
    } catch (const cv::Exception& Error) {
        qWarning().noquote() << "The panorama check failed:" << Error.what();
        return false;
    }
}
